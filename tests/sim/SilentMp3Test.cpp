/*
 * Checks the bytes of generated silent MP3 files against frame sizes, frame headers and tag
 * offsets written out here by hand. Two parameterised suites cover the length and the sample rate:
 * each builds a file in memory, checks its total size first, then walks it frame by frame,
 * expecting a four-byte header followed by zeros. The tag tests use a one-frame file, so the tag
 * starts at a known offset. The last suite writes real files in a temporary folder of its own and
 * compares them with the in-memory result, or expects false where the in-memory functions would
 * throw.
 */
#include "sim/SilentMp3.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace vantro::sim {
namespace {

// The view takes its length from the literal's terminating NUL, so this works because none of the
// four header bytes is zero.
constexpr std::string_view kHeader = "\xFF\xFB\x90\xC4";

struct Length {
  // The length asked for, which may be zero or negative; the expected result is still one frame.
  double seconds;
  std::size_t frames;
};

class SilentMp3Length : public testing::TestWithParam<Length> {};

TEST_P(SilentMp3Length, HasRoundedFrameCountOfSilentFrames) {
  const std::size_t frames = GetParam().frames;
  const std::string mp3 = makeSilentMp3(GetParam().seconds);
  // This has to stop the test on failure: with a shorter file, substr in the loop below would
  // throw once its start lay past the end.
  ASSERT_EQ(mp3.size(), frames * 417);
  // The duration is that of the whole frames, not the length asked for: 1 s becomes 38 frames, or
  // about 0.9927 s.
  EXPECT_DOUBLE_EQ(silentMp3Duration(GetParam().seconds),
                   static_cast<double>(frames) * 1152.0 / 44100.0);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const std::string_view bytes = std::string_view(mp3).substr(frame * 417, 417);
    ASSERT_EQ(bytes.substr(0, 4), kHeader) << "frame " << frame;
    // npos means that no byte from offset 4 to the end of the frame differs from zero.
    ASSERT_EQ(bytes.find_first_not_of('\0', 4), std::string_view::npos) << "frame " << frame;
  }
}

// One frame lasts 1152 / 44100 = 0.026122... seconds.
INSTANTIATE_TEST_SUITE_P(Lengths, SilentMp3Length,
                         testing::Values(Length{0, 1}, Length{0.01, 1}, Length{-3, 1},
                                         Length{0.04, 2}, Length{1, 38}, Length{2.5, 96},
                                         Length{60, 2297}));

struct RateFormat {
  long rate;
  std::string_view header;
  // Whole bytes per frame. The division is cut, not rounded: 144 * 128000 / 44100 is 417.96 and
  // gives 417.
  std::size_t frameSize;
  std::size_t samplesPerFrame;
};

class SilentMp3Rate : public testing::TestWithParam<RateFormat> {};

TEST_P(SilentMp3Rate, MakesFramesOfThatRatesFormat) {
  const RateFormat& expected = GetParam();
  const SilentMp3Format format = silentMp3Format(expected.rate);
  EXPECT_EQ(format.sampleRate, expected.rate);
  EXPECT_EQ(format.frameSize, expected.frameSize);
  EXPECT_EQ(format.samplesPerFrame, expected.samplesPerFrame);

  // Two seconds fall between whole frames at these rates, so the rounding shows: 44100 Hz gives
  // 76.56 and 77 frames, 48000 Hz gives 83.33 and 83.
  const std::size_t frames = silentMp3FrameCount(2, expected.rate);
  EXPECT_EQ(frames,
            static_cast<std::size_t>(std::round(2.0 * static_cast<double>(expected.rate) /
                                                static_cast<double>(expected.samplesPerFrame))));
  EXPECT_DOUBLE_EQ(
      silentMp3Duration(2, expected.rate),
      static_cast<double>(frames * expected.samplesPerFrame) / static_cast<double>(expected.rate));
  // The rate must reach both the header and the frame size, and the tag must add exactly 128 bytes
  // whatever the frame size is.
  const std::string mp3 = makeSilentMp3(2, Id3v1Text{"T", "A", "", "", ""}, expected.rate);
  ASSERT_EQ(mp3.size(), frames * expected.frameSize + 128);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const std::string_view bytes =
        std::string_view(mp3).substr(frame * expected.frameSize, expected.frameSize);
    ASSERT_EQ(bytes.substr(0, 4), expected.header) << "frame " << frame;
    ASSERT_EQ(bytes.find_first_not_of('\0', 4), std::string_view::npos) << "frame " << frame;
  }
  // The tag follows the last frame directly, so a wrong frame count or size would move it away
  // from this offset.
  EXPECT_EQ(mp3.substr(frames * expected.frameSize, 3), "TAG");
}

// MPEG-1 at 128 kbit/s; MPEG-2 at 64 kbit/s. Frame size: 144 (MPEG-1) or 72 (MPEG-2) times the
// bit rate over the sample rate, rounded down.
INSTANTIATE_TEST_SUITE_P(Rates, SilentMp3Rate,
                         testing::Values(RateFormat{44100, "\xFF\xFB\x90\xC4", 417, 1152},
                                         RateFormat{48000, "\xFF\xFB\x94\xC4", 384, 1152},
                                         RateFormat{32000, "\xFF\xFB\x98\xC4", 576, 1152},
                                         RateFormat{22050, "\xFF\xF3\x80\xC4", 208, 576},
                                         RateFormat{24000, "\xFF\xF3\x84\xC4", 192, 576},
                                         RateFormat{16000, "\xFF\xF3\x88\xC4", 288, 576}),
                         [](const testing::TestParamInfo<RateFormat>& param) {
                           // Names each case by its rate instead of its index. GoogleTest needs
                           // these names to be unique and made of letters, digits and underscores,
                           // so two entries with the same rate would clash.
                           return std::to_string(param.param.rate);
                         });

// The in-memory functions throw for an unknown rate, while the one that writes a file reports the
// same refusal by returning false.
TEST(SilentMp3, RefusesARateWithoutAFormat) {
  EXPECT_THROW(silentMp3Format(44000), std::invalid_argument);
  EXPECT_THROW(makeSilentMp3(1, std::nullopt, 96000), std::invalid_argument);
  EXPECT_FALSE(writeSilentMp3(std::filesystem::temp_directory_path() / "vantro-no-such-rate.mp3", 1,
                              std::nullopt, 11025));
}

TEST(SilentMp3, RejectsALengthThatIsNotFinite) {
  EXPECT_THROW(makeSilentMp3(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
  EXPECT_THROW(makeSilentMp3(std::numeric_limits<double>::infinity()), std::invalid_argument);
  // Finite, so it passes the check for NaN and infinity, but it would need about 3.8e301 frames,
  // far more than a size_t can count. Hence the different exception type.
  EXPECT_THROW(makeSilentMp3(1e300), std::length_error);
}

class SilentMp3Tag : public testing::Test {
 protected:
  // The 128 bytes after the frames of a one-frame file.
  static std::string tagOf(const Id3v1Text& text) {
    // Zero seconds still gives one frame, which puts the tag at offset 417.
    const std::string mp3 = makeSilentMp3(0, text);
    // EXPECT rather than ASSERT, because ASSERT macros return without a value and cannot be used
    // in a function that returns a string.
    EXPECT_EQ(mp3.size(), 417u + 128u);
    EXPECT_EQ(mp3.substr(0, 4), kHeader);
    return mp3.substr(417);
  }
  // Builds an expected field by padding with NUL. resize would also cut a longer text, so pass
  // text that fits.
  static std::string field(std::string_view text, std::size_t size) {
    std::string padded(text);
    padded.resize(size, '\0');
    return padded;
  }
};

// The offsets add up without gaps: 3 + 30 = 33, 63, 93, then 4 for the year gives 97, and 30 more
// gives 127, the last byte.
TEST_F(SilentMp3Tag, FieldsSitAtTheirOffsetsPaddedWithNul) {
  const std::string tag = tagOf({"Title", "Artist", "Album", "1999", "Comment"});
  ASSERT_EQ(tag.size(), 128u);
  EXPECT_EQ(tag.substr(0, 3), "TAG");
  EXPECT_EQ(tag.substr(3, 30), field("Title", 30));
  EXPECT_EQ(tag.substr(33, 30), field("Artist", 30));
  EXPECT_EQ(tag.substr(63, 30), field("Album", 30));
  EXPECT_EQ(tag.substr(93, 4), "1999");
  EXPECT_EQ(tag.substr(97, 30), field("Comment", 30));
  // The cast matters where char is signed: there the byte would read as -1 and never equal 0xFF.
  EXPECT_EQ(static_cast<unsigned char>(tag[127]), 0xFF);
}

TEST_F(SilentMp3Tag, LongFieldsAreCutToTheirSize) {
  // 26 letters and 5 digits, one character more than a field holds.
  const std::string thirtyOne = "abcdefghijklmnopqrstuvwxyz01234";
  const std::string tag = tagOf({thirtyOne, "", "", "19999", thirtyOne});
  EXPECT_EQ(tag.substr(3, 30), thirtyOne.substr(0, 30));
  EXPECT_EQ(tag.substr(33, 30), std::string(30, '\0'));
  EXPECT_EQ(tag.substr(93, 4), "1999");
  EXPECT_EQ(tag.substr(97, 30), thirtyOne.substr(0, 30));
  // An uncut comment would run over into this byte, which comes right after its field.
  EXPECT_EQ(static_cast<unsigned char>(tag[127]), 0xFF);
}

TEST_F(SilentMp3Tag, TextIsStoredAsWindows1252) {
  // 30 characters of UTF-8 that take more than 30 bytes must still fill the field exactly.
  const std::string tag = tagOf({"Café", "€uro", "", "", std::string(29, 'x') + "é"});
  // UTF-8 needs five bytes for this word, Windows-1252 four. The euro sign below shrinks from
  // three bytes to one.
  EXPECT_EQ(tag.substr(3, 30), field("Caf\xE9", 30));
  EXPECT_EQ(tag.substr(33, 30), field("\x80uro", 30));
  // The input is 31 bytes long. Cutting it to 30 before converting would split the last character,
  // so the conversion has to come first.
  EXPECT_EQ(tag.substr(97, 30), std::string(29, 'x') + "\xE9");
}

class WriteSilentMp3 : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    root_ = std::filesystem::temp_directory_path() /
            ("vantro-silentmp3-" + std::to_string(::getpid()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left. The folder is not created
    // here, so a test starts without it.
    std::filesystem::remove_all(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened reads as
  // an empty string.
  static std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path root_;
};

TEST_F(WriteSilentMp3, CreatesMissingFoldersAndWritesTheBytes) {
  const auto path = root_ / "a" / "b" / "song.mp3";
  const Id3v1Text tag{"T", "A", "", "", ""};
  ASSERT_TRUE(writeSilentMp3(path, 1, tag));
  EXPECT_EQ(readAll(path), makeSilentMp3(1, tag));
}

TEST_F(WriteSilentMp3, ReplacesAnExistingLongerFile) {
  const auto path = root_ / "song.mp3";
  // Five seconds make 191 frames, 79647 bytes. If the second write did not truncate the file, its
  // size would stay there instead of dropping to 417.
  ASSERT_TRUE(writeSilentMp3(path, 5));
  ASSERT_TRUE(writeSilentMp3(path, 0));
  EXPECT_EQ(std::filesystem::file_size(path), 417u);
}

TEST_F(WriteSilentMp3, FailsWithoutThrowing) {
  // The folder must exist here, both to hold the plain file and so that writing to root_ itself
  // fails because it is a folder.
  std::filesystem::create_directories(root_);
  std::ofstream(root_ / "file") << "x";
  EXPECT_FALSE(writeSilentMp3(root_ / "file" / "song.mp3", 1));  // a parent is a file
  EXPECT_FALSE(writeSilentMp3(root_, 1));                        // the path is a folder
  // The path is fine this time; it is the length that makeSilentMp3 refuses with an exception,
  // which must come back as false.
  EXPECT_FALSE(writeSilentMp3(root_ / "nan.mp3", std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
}  // namespace vantro::sim
