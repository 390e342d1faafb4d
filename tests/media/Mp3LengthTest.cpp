#include "media/Mp3Length.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "../platform/TempFolder.h"
#include "sim/SilentMp3.h"

namespace vantro::media {
namespace {

using platform::testutil::TempFolder;

constexpr double kMillisecond = 0.001;
constexpr std::size_t kFrame = sim::kSilentFrameSize;
const sim::Id3v1Text kTag{"Title", "Artist", "Album", "1999", "Comment"};

std::string id3v1Only() {
  return sim::makeSilentMp3(0, kTag).substr(kFrame);
}

// An ID3v2.3 tag whose body is a text frame and some zero padding.
std::string id3v2Tag() {
  std::string body =
      std::string("TIT2") + '\0' + '\0' + '\0' + '\x06' + '\0' + '\0' + '\0' + "Title";
  body.append(100, '\0');
  std::string tag = std::string("ID3") + '\x03' + '\0' + '\0';
  const auto size = static_cast<std::uint32_t>(body.size());  // syncsafe: 7 bits a byte
  for (int shift : {21, 14, 7, 0}) tag += static_cast<char>((size >> shift) & 0x7F);
  return tag + body;
}

std::string apeTag() {
  auto le32 = [](std::uint32_t value) {
    std::string bytes;
    for (int byte = 0; byte < 4; ++byte) bytes += static_cast<char>((value >> (8 * byte)) & 0xFF);
    return bytes;
  };
  const std::string item = le32(5) + le32(0) + "Title" + '\0' + "Hello";
  auto block = [&](std::uint32_t flags) {
    return "APETAGEX" + le32(2000) + le32(static_cast<std::uint32_t>(item.size() + 32)) + le32(1) +
           le32(flags) + std::string(8, '\0');
  };
  // Header, the item, footer; bit 31 says a header is present, bit 29 marks the header itself.
  return block(0xA0000000u) + item + block(0x80000000u);
}

std::string lyrics3Tag() {
  const std::string lyrics = "LYRICSBEGININD0000210";
  std::string size = std::to_string(lyrics.size());
  size.insert(0, 6 - size.size(), '0');
  return lyrics + size + "LYRICS200";
}

// A LAME-style Info frame of the silent frames' format announcing `frames` audio frames and the
// encoder's delay and padding in samples.
std::string infoFrame(std::uint32_t frames, unsigned delay, unsigned padding) {
  std::string frame = sim::makeSilentMp3(0);
  auto be32 = [](std::uint32_t value) {
    std::string bytes;
    for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
  };
  std::string info = "Info" + be32(0x0F) + be32(frames) +
                     be32(static_cast<std::uint32_t>((frames + 1) * kFrame)) +
                     std::string(100, '\0') + be32(0);
  info += "LAME3.100";
  info.append(1 + 1 + 8 + 1 + 1, '\0');  // revision, lowpass, replay gain, flags, bitrate
  const std::uint32_t delayPadding = (delay << 12) | padding;
  for (int shift : {16, 8, 0}) info += static_cast<char>((delayPadding >> shift) & 0xFF);
  frame.replace(4 + 17, info.size(), info);  // after the header and mono side information
  return frame;
}

double samples(double count) {
  return count / sim::kSilentSampleRate;
}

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
  for (double seconds : {0.0, 0.04, 1.0, 2.5, 61.0, 300.0}) {
    cases.push_back(
        {"silent", [=] { return sim::makeSilentMp3(seconds); }, sim::silentMp3Duration(seconds)});
    cases.push_back({"silent_id3v1", [=] { return sim::makeSilentMp3(seconds, kTag); },
                     sim::silentMp3Duration(seconds)});
  }
  cases.push_back({"id3v2_before", [] { return id3v2Tag() + sim::makeSilentMp3(3); },
                   sim::silentMp3Duration(3)});
  cases.push_back({"ape_and_id3v1_after",
                   [] { return sim::makeSilentMp3(3) + apeTag() + id3v1Only(); },
                   sim::silentMp3Duration(3)});
  cases.push_back({"lyrics3_and_id3v1_after",
                   [] { return sim::makeSilentMp3(3) + lyrics3Tag() + id3v1Only(); },
                   sim::silentMp3Duration(3)});
  // Gapless: ten frames of 1152 samples less the encoder's delay and padding.
  cases.push_back({"info_frame_gapless",
                   [] { return infoFrame(10, 576, 1000) + sim::makeSilentMp3(0.25); },
                   samples(10 * 1152 - 576 - 1000)});
  cases.push_back({"info_frame_gapless_id3v1",
                   [] { return infoFrame(10, 576, 1000) + sim::makeSilentMp3(0.25, kTag); },
                   samples(10 * 1152 - 576 - 1000)});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, PlayableMp3, testing::ValuesIn(playables()),
                         [](const testing::TestParamInfo<Playable>& param) {
                           return std::string(param.param.name) + "_" + std::to_string(param.index);
                         });

struct Unplayable {
  const char* name;
  // Makes the path to read inside the folder.
  std::function<std::filesystem::path(const TempFolder&)> path;
};

std::function<std::filesystem::path(const TempFolder&)> file(std::function<std::string()> bytes) {
  return [bytes](const TempFolder& folder) {
    folder.put("song.mp3", bytes());
    return folder / "song.mp3";
  };
}

std::string randomBytes(std::size_t size) {
  std::mt19937 random(20240601);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string cutInLastFrame(std::optional<sim::Id3v1Text> tag) {
  std::string mp3 = sim::makeSilentMp3(1);
  mp3.resize(mp3.size() - kFrame / 2);
  if (tag) mp3 += id3v1Only();
  return mp3;
}

std::string spliced(std::string_view between) {
  const std::string mp3 = sim::makeSilentMp3(1);
  return mp3.substr(0, 5 * kFrame) + std::string(between) + mp3.substr(5 * kFrame);
}

class UnplayableMp3 : public testing::TestWithParam<Unplayable> {};

TEST_P(UnplayableMp3, IsRefused) {
  TempFolder folder;
  EXPECT_EQ(readMp3Duration(GetParam().path(folder)), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableMp3,
    testing::Values(
        Unplayable{"missing", [](const TempFolder& f) { return f / "missing.mp3"; }},
        Unplayable{"empty_path", [](const TempFolder&) { return std::filesystem::path(); }},
        Unplayable{"folder",
                   [](const TempFolder& f) {
                     std::filesystem::create_directory(f / "album.mp3");
                     return f / "album.mp3";
                   }},
        // Opening a FIFO for reading would block until a writer came.
        Unplayable{"fifo",
                   [](const TempFolder& f) {
                     ::mkfifo((f / "pipe.mp3").c_str(), 0600);
                     return f / "pipe.mp3";
                   }},
        Unplayable{"empty_file", file([] { return std::string(); })},
        Unplayable{"text", file([] { return std::string(2000, 'a') + "\nnot music\n"; })},
        Unplayable{"random_bytes", file([] { return randomBytes(20000); })},
        Unplayable{"cut_in_last_frame", file([] { return cutInLastFrame(std::nullopt); })},
        Unplayable{"cut_in_last_frame_id3v1", file([] { return cutInLastFrame(kTag); })},
        Unplayable{"cut_after_last_header",
                   file([] { return sim::makeSilentMp3(1) + sim::makeSilentMp3(0).substr(0, 4); })},
        Unplayable{"garbage_between_frames", file([] { return spliced("garbage!"); })},
        Unplayable{"one_zero_byte_between_frames",
                   file([] { return spliced(std::string(1, '\0')); })},
        // A frame header with the forbidden bitrate index 15.
        Unplayable{"broken_frame_between_frames", file([] {
                     return spliced(std::string("\xFF\xFB\xF0\xC4", 4) + std::string(413, '\0'));
                   })},
        Unplayable{"only_id3v1", file([] { return id3v1Only(); })},
        Unplayable{"only_id3v2", file([] { return id3v2Tag(); })},
        // An Info frame announcing five frames ahead of ten: not one song.
        Unplayable{"audio_after_announced_end",
                   file([] { return infoFrame(5, 576, 0) + sim::makeSilentMp3(0.25); })}),
    [](const testing::TestParamInfo<Unplayable>& param) { return std::string(param.param.name); });

TEST(Mp3Length, RefusesAFileItCannotRead) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TempFolder folder;
  ASSERT_TRUE(sim::writeSilentMp3(folder / "locked.mp3", 1));
  std::filesystem::permissions(folder / "locked.mp3", std::filesystem::perms::none);
  EXPECT_EQ(readMp3Duration(folder / "locked.mp3"), std::nullopt);
}

// The real player reads lengths on its own thread while the loop's thread loads songs.
TEST(Mp3Length, ReadsFromManyThreadsAtOnce) {
  TempFolder folder;
  const std::vector<double> lengths = {1, 2, 3, 4};
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    ASSERT_TRUE(sim::writeSilentMp3(folder / (std::to_string(i) + ".mp3"), lengths[i]));
  }
  std::vector<std::future<bool>> readers;
  for (int thread = 0; thread < 8; ++thread) {
    readers.push_back(std::async(std::launch::async, [&, thread] {
      for (int round = 0; round < 20; ++round) {
        const std::size_t i = static_cast<std::size_t>(thread + round) % lengths.size();
        const auto length = readMp3Duration(folder / (std::to_string(i) + ".mp3"));
        if (!length || std::abs(*length - sim::silentMp3Duration(lengths[i])) > kMillisecond) {
          return false;
        }
      }
      return true;
    }));
  }
  for (auto& reader : readers) EXPECT_TRUE(reader.get());
}

}  // namespace
}  // namespace vantro::media
