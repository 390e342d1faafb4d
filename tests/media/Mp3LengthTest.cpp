#include "media/Mp3Length.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "Mp3Bytes.h"
#include "media/Mp3Decoder.h"
#include "sim/SilentMp3.h"

namespace vantro::media {
namespace {

using namespace testutil;
using platform::testutil::TempFolder;

// Far below the length of one frame (1152 samples at 44100 Hz are about 26 ms), so a count that is
// off by a single frame fails.
constexpr double kMillisecond = 0.001;
const sim::Id3v1Text kTag{"Title", "Artist", "Album", "1999", "Comment"};

// Turns a count of samples per channel into seconds at the silent generator's default rate, for
// lengths that are not whole frames.
double samples(double count) {
  return count / sim::kSilentSampleRate;
}

// One intact file: how to build its bytes, and the length in seconds that must be read from it.
struct Playable {
  const char* name;
  std::function<std::string()> bytes;
  double seconds;
};

class PlayableMp3 : public testing::TestWithParam<Playable> {};

TEST_P(PlayableMp3, ReadsItsExactLength) {
  TempFolder folder;
  folder.put("song.mp3", GetParam().bytes());
  const std::optional<double> length = readMp3Duration(folder / "song.mp3");
  ASSERT_TRUE(length.has_value());
  EXPECT_NEAR(*length, GetParam().seconds, kMillisecond);
}

std::vector<Playable> playables() {
  std::vector<Playable> cases;
  // 0 s makes a file of a single frame.
  for (double seconds : {0.0, 0.04, 1.0, 2.5, 61.0, 300.0}) {
    // The expected length comes from silentMp3Duration because the audio is made of whole frames:
    // asking for 1 s yields 38 frames, 43776 samples, or about 0.993 s. The lambda copies
    // `seconds`, since the loop variable is gone by the time the test calls it.
    cases.push_back(
        {"silent", [=] { return sim::makeSilentMp3(seconds); }, sim::silentMp3Duration(seconds)});
    cases.push_back({"silent_id3v1", [=] { return sim::makeSilentMp3(seconds, kTag); },
                     sim::silentMp3Duration(seconds)});
  }
  // 48000 and 32000 Hz are MPEG-1 rates with 1152 samples a frame; the other three are MPEG-2
  // rates with 576. A reader that assumed 1152 throughout would double the length of those three.
  for (long rate : {48000L, 32000L, 22050L, 24000L, 16000L}) {
    cases.push_back({"other_rate", [=] { return sim::makeSilentMp3(3, std::nullopt, rate); },
                     sim::silentMp3Duration(3, rate)});
  }
  // Here and in the next two cases the tags add bytes but no audio, so the length must equal that
  // of the bare three seconds.
  cases.push_back({"id3v2_before", [] { return id3v2Tag() + sim::makeSilentMp3(3); },
                   sim::silentMp3Duration(3)});
  cases.push_back({"ape_and_id3v1_after",
                   [] { return sim::makeSilentMp3(3) + apeTag() + id3v1Tag(); },
                   sim::silentMp3Duration(3)});
  cases.push_back({"lyrics3_and_id3v1_after",
                   [] { return sim::makeSilentMp3(3) + lyrics3Tag() + id3v1Tag(); },
                   sim::silentMp3Duration(3)});
  // Gapless: ten frames of 1152 samples less the encoder's delay and padding.
  cases.push_back({"info_frame_gapless",
                   [] { return infoFrame(10, 576, 1000) + sim::makeSilentMp3(0.25); },
                   samples(10 * 1152 - 576 - 1000)});
  cases.push_back({"info_frame_gapless_id3v1",
                   [] { return infoFrame(10, 576, 1000) + sim::makeSilentMp3(0.25, kTag); },
                   samples(10 * 1152 - 576 - 1000)});
  cases.push_back({"xing_frame_gapless",
                   [] { return infoFrame(10, 576, 1000, "Xing") + sim::makeSilentMp3(0.25); },
                   samples(10 * 1152 - 576 - 1000)});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, PlayableMp3, testing::ValuesIn(playables()),
                         [](const testing::TestParamInfo<Playable>& param) {
                           // The index keeps test names unique, which GoogleTest requires:
                           // "silent" alone appears once for each length in the list.
                           return std::string(param.param.name) + "_" + std::to_string(param.index);
                         });

// What the real player's decoder outputs for a file, read to its very end: samples per channel
// and the rate, or nullopt when it does not open.
struct Decoded {
  std::int64_t samples;
  long rate;
};

// Gives the reference the length reader is measured against, by counting what the decoder delivers
// instead of asking it for a length.
std::optional<Decoded> decodeWholly(const std::filesystem::path& file) {
  const std::unique_ptr<Mp3Decoder> decoder = Mp3Decoder::open(file);
  if (!decoder) return std::nullopt;
  // A read of 4096 counts samples per channel, so the buffer needs that many for each channel.
  std::vector<std::int16_t> buffer(4096 * Mp3Decoder::kChannels);
  Decoded decoded{0, decoder->rate()};
  // A read of 0 marks the end and stops the loop; shorter reads before it are simply added up.
  while (const std::size_t got = decoder->read(buffer.data(), 4096)) {
    decoded.samples += static_cast<std::int64_t>(got);
  }
  return decoded;
}

// Damaged files the decoder still plays: each is accepted, its length is exactly what the
// decoder outputs, and that is the audio the damage left.
struct Damaged {
  const char* name;
  std::function<std::string()> bytes;
  std::int64_t samples;  // what the decoder outputs
};

class DamagedMp3 : public testing::TestWithParam<Damaged> {};

TEST_P(DamagedMp3, IsAcceptedWithTheLengthTheDecoderPlays) {
  TempFolder folder;
  folder.put("song.mp3", GetParam().bytes());
  const std::optional<double> length = readMp3Duration(folder / "song.mp3");
  const std::optional<Decoded> decoded = decodeWholly(folder / "song.mp3");
  ASSERT_TRUE(length.has_value());
  ASSERT_TRUE(decoded.has_value());
  // Pinning the count as well as comparing the two readers catches the case where both are wrong
  // in the same way.
  EXPECT_EQ(decoded->samples, GetParam().samples);
  // There is no tolerance in time here: a length that differs by even one sample fails.
  EXPECT_DOUBLE_EQ(*length,
                   static_cast<double>(decoded->samples) / static_cast<double>(decoded->rate));
}

// Three seconds are 115 frames of 1152 samples, one second 38.
const std::string kThree = sim::makeSilentMp3(3);
const std::string kOne = sim::makeSilentMp3(1);
// 132480 samples, about 3.004 s. Losing the last frame leaves 131328, however few of its bytes are
// missing.
constexpr std::int64_t kThreeSamples = 115 * 1152;
constexpr std::int64_t kOneSamples = 38 * 1152;

// Expected counts are worked out from the frames that survive. Stopping at an announced end of
// five frames gives 5760 - 576 - 529 = 4655 samples. When ten frames are announced but the last is
// cut, nine play untrimmed, which gives 10368.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedMp3,
    testing::Values(
        // A cut last frame is dropped; the frames before it play.
        Damaged{"cut_in_last_frame", [] { return cut(kThree, kFrame / 2); }, kThreeSamples - 1152},
        Damaged{"cut_one_byte_short", [] { return cut(kThree, 1); }, kThreeSamples - 1152},
        Damaged{"cut_in_last_frame_id3v1", [] { return cut(kThree, kFrame / 2) + id3v1Tag(); },
                kThreeSamples - 1152},
        Damaged{"cut_after_next_header", [] { return kThree + sim::makeSilentMp3(0).substr(0, 4); },
                kThreeSamples},
        Damaged{"cut_other_rate",
                [] { return cut(sim::makeSilentMp3(3, std::nullopt, 22050), 100); },
                static_cast<std::int64_t>(sim::silentMp3FrameCount(3, 22050) - 1) * 576},
        Damaged{"zero_padding_after", [] { return kThree + std::string(100, '\0'); },
                kThreeSamples},
        Damaged{"long_zero_padding_after", [] { return kThree + std::string(5000, '\0'); },
                kThreeSamples},
        Damaged{"zero_padding_then_id3v1",
                [] { return kThree + std::string(1000, '\0') + id3v1Tag(); }, kThreeSamples},
        Damaged{"zero_padding_before", [] { return std::string(500, '\0') + kThree; },
                kThreeSamples},
        Damaged{"junk_before", [] { return "junkjunk" + kThree; }, kThreeSamples},
        Damaged{"junk_between_frames", [] { return insertedAfterFrame(kOne, 5, "garbage!"); },
                kOneSamples},
        Damaged{"one_zero_byte_between_frames",
                [] { return insertedAfterFrame(kOne, 5, std::string(1, '\0')); }, kOneSamples},
        Damaged{"random_bytes_between_frames",
                [] { return insertedAfterFrame(kOne, 5, randomBytes(100, 3)); }, kOneSamples},
        // A frame header with the forbidden bit rate index 15.
        Damaged{"broken_frame_between_frames",
                [] {
                  // The third byte, 0xF0, carries index 15 in its top four bits. That index stands
                  // for no bit rate, so the header gives no frame size to step over, and the next
                  // good frame has to be found by searching. With the zeros the block is 417
                  // bytes, as long as an unpadded 128 kbit/s frame at 44100 Hz.
                  return insertedAfterFrame(
                      kOne, 5, std::string("\xFF\xFB\xF0\xC4", 4) + std::string(413, '\0'));
                },
                kOneSamples},
        Damaged{"id3v2_cut_id3v1", [] { return id3v2Tag() + cut(kThree, 10) + id3v1Tag(); },
                kThreeSamples - 1152},
        Damaged{"ape_lyrics3_id3v1_after_a_cut",
                [] { return cut(kThree, 10) + apeTag() + lyrics3Tag() + id3v1Tag(); },
                kThreeSamples - 1152},
        // The decoder stops at the end an Info frame announces: five frames, less the delay (the
        // encoder's 576 and the decoder's own 529).
        Damaged{"audio_after_announced_end",
                [] { return infoFrame(5, 576, 0) + sim::makeSilentMp3(0.25); },
                5 * 1152 - 576 - 529},
        // Fewer frames than announced: the decoder drops the gapless trim and plays them all.
        Damaged{"fewer_frames_than_announced",
                [] { return infoFrame(20, 576, 1000) + sim::makeSilentMp3(0.25); }, 10 * 1152},
        Damaged{"info_frame_song_cut",
                [] { return cut(infoFrame(10, 576, 1000) + sim::makeSilentMp3(0.25), 300); },
                9 * 1152}),
    [](const testing::TestParamInfo<Damaged>& param) { return std::string(param.param.name); });

// A case supplies a path instead of bytes, because some have no file at all and others need a
// folder or a pipe.
struct Unplayable {
  const char* name;
  // Makes the path to read inside the folder.
  std::function<std::filesystem::path(const TempFolder&)> path;
};

// Adapts a maker of bytes to the path form: the returned function writes song.mp3 and gives its
// path. It holds `bytes` by copy, as it runs long after this call has returned.
std::function<std::filesystem::path(const TempFolder&)> file(std::function<std::string()> bytes) {
  return [bytes](const TempFolder& folder) {
    folder.put("song.mp3", bytes());
    return folder / "song.mp3";
  };
}

class UnplayableMp3 : public testing::TestWithParam<Unplayable> {};

TEST_P(UnplayableMp3, IsRefused) {
  TempFolder folder;
  const std::filesystem::path path = GetParam().path(folder);
  // Both readers must refuse, so that a file is never given a length and then fails to open for
  // playing.
  EXPECT_EQ(readMp3Duration(path), std::nullopt);
  EXPECT_EQ(Mp3Decoder::open(path), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableMp3,
    testing::Values(
        Unplayable{"missing", [](const TempFolder& f) { return f / "missing.mp3"; }},
        Unplayable{"empty_path", [](const TempFolder&) { return std::filesystem::path(); }},
        Unplayable{"folder",
                   [](const TempFolder& f) {
                     // The folder's name ends in .mp3, so a check of the extension alone would let
                     // it through.
                     std::filesystem::create_directory(f / "album.mp3");
                     return f / "album.mp3";
                   }},
        // Opening a FIFO for reading would block until a writer came.
        Unplayable{"fifo",
                   [](const TempFolder& f) {
                     ::mkfifo((f / "pipe.mp3").c_str(), 0600);
                     // Nothing ever writes to the pipe, so a blocking open would hang the test
                     // rather than fail it.
                     return f / "pipe.mp3";
                   }},
        Unplayable{"empty_file", file([] { return std::string(); })},
        Unplayable{"text", file([] { return std::string(2000, 'a') + "\nnot music\n"; })},
        // Noise may hold something shaped like a frame header; the decoder does not take it.
        Unplayable{"random_bytes", file([] { return randomBytes(20000); })},
        Unplayable{"random_bytes_other_seed", file([] { return randomBytes(8192, 7); })},
        Unplayable{"only_id3v1", file([] { return id3v1Tag(); })},
        Unplayable{"only_id3v2", file([] { return id3v2Tag(); })},
        Unplayable{"only_tags", file([] { return id3v2Tag() + apeTag() + id3v1Tag(); })},
        Unplayable{"one_frame_cut_short", file([] { return cut(sim::makeSilentMp3(0), 10); })},
        Unplayable{"header_then_text",
                   file([] { return kOne.substr(0, 100) + "then words, not music\n"; })}),
    [](const testing::TestParamInfo<Unplayable>& param) { return std::string(param.param.name); });

TEST(Mp3Length, RefusesAFileItCannotRead) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TempFolder folder;
  ASSERT_TRUE(sim::writeSilentMp3(folder / "locked.mp3", 1));
  // The file is a valid song, so the missing read permission is what must make the length
  // unavailable.
  std::filesystem::permissions(folder / "locked.mp3", std::filesystem::perms::none);
  EXPECT_EQ(readMp3Duration(folder / "locked.mp3"), std::nullopt);
}

// The scenario players read lengths while other threads decode.
TEST(Mp3Length, ReadsFromManyThreadsAtOnce) {
  TempFolder folder;
  const std::vector<double> lengths = {1, 2, 3, 4};
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    ASSERT_TRUE(sim::writeSilentMp3(folder / (std::to_string(i) + ".mp3"), lengths[i]));
  }
  std::vector<std::future<bool>> readers;
  for (int thread = 0; thread < 8; ++thread) {
    // The async policy forces real threads; the default may put the work off until get() and run
    // it serially. `thread` is copied because the loop goes on changing it, while the folder and
    // the lengths are shared by reference and outlive the readers.
    readers.push_back(std::async(std::launch::async, [&, thread] {
      for (int round = 0; round < 20; ++round) {
        // Threads start at different files and move on each round: thread 3 in round 2 reads file
        // 1, which lasts about 2 s. Threads 0 and 4 follow the same sequence, so one file can also
        // be read by two at once.
        const std::size_t i = static_cast<std::size_t>(thread + round) % lengths.size();
        const auto length = readMp3Duration(folder / (std::to_string(i) + ".mp3"));
        if (!length || std::abs(*length - sim::silentMp3Duration(lengths[i])) > kMillisecond) {
          return false;
        }
      }
      return true;
    }));
  }
  // get() waits for its thread, and failures come back as values to be asserted here on the test's
  // own thread.
  for (auto& reader : readers) EXPECT_TRUE(reader.get());
}

// A decoder opened on a file keeps playing it after the file is replaced or removed; seeks land
// on the sample asked for.
TEST(Mp3Decoder, SeeksSampleExactlyAndClampsToTheSong) {
  TempFolder folder;
  ASSERT_TRUE(sim::writeSilentMp3(folder / "song.mp3", 2));
  const std::unique_ptr<Mp3Decoder> decoder = Mp3Decoder::open(folder / "song.mp3");
  ASSERT_NE(decoder, nullptr);
  EXPECT_EQ(decoder->rate(), 44100);
  const std::int64_t length = decoder->length();
  // Removed before the first read, so the seeks below have to work from what the decoder already
  // holds open.
  std::filesystem::remove(folder / "song.mp3");

  struct Seek {
    std::int64_t to;
    std::int64_t reached;
  };
  // 12345 lies 825 samples into a frame (10 * 1152 = 11520), so landing on a frame boundary would
  // not pass. Targets outside the song are clamped to its ends. Each round reads to the end, so
  // the next seek starts from a finished decoder.
  const Seek seeks[] = {{0, 0}, {12345, 12345}, {length, length}, {-5, 0}, {length + 99, length}};
  std::vector<std::int16_t> buffer(2048 * Mp3Decoder::kChannels);
  for (const Seek& seek : seeks) {
    SCOPED_TRACE(seek.to);
    EXPECT_EQ(decoder->seek(seek.to), seek.reached);
    std::int64_t rest = 0;
    while (const std::size_t got = decoder->read(buffer.data(), 2048)) {
      rest += static_cast<std::int64_t>(got);
    }
    // Counting what is left proves where playing really resumed, not just what seek() returned; at
    // the end of the song nothing may remain.
    EXPECT_EQ(rest, length - seek.reached);
  }
}

}  // namespace
}  // namespace vantro::media
