#include "program/DemoSongs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/DecodedMp3.h"
#include "../support/TempFolder.h"
#include "media/Mp3Length.h"
#include "platform/Files.h"
#include "platform/IniProfile.h"
#include "program/ProgramDirectory.h"
#include "windows/Id3v1.h"

namespace vantro::program {
namespace {

namespace fs = std::filesystem;
using media::testutil::DecodedMp3;
using media::testutil::decodeMp3;
using platform::testutil::TempFolder;

// Root mean square of the samples from `from` to `to` seconds.
double rmsBetween(const DecodedMp3& decoded, double from, double to) {
  const auto first = static_cast<std::size_t>(from * static_cast<double>(decoded.rate));
  const auto last = std::min(decoded.samples.size(),
                             static_cast<std::size_t>(to * static_cast<double>(decoded.rate)));
  double sum = 0;
  for (std::size_t i = first; i < last; ++i) {
    sum += static_cast<double>(decoded.samples[i]) * decoded.samples[i];
  }
  return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0;
}

class DemoSongsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    prepared_ = prepareDemoProgramDirectory(home());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static fs::path home() { return folder_->path() / "home"; }
  static fs::path music() { return home() / "music"; }

  static TempFolder* folder_;
  static bool prepared_;
};

TempFolder* DemoSongsTest::folder_ = nullptr;
bool DemoSongsTest::prepared_ = false;

TEST_F(DemoSongsTest, AFreshProgramDirectoryGetsTheSongsAndPointsTheJukeboxAtThem) {
  ASSERT_TRUE(prepared_);
  std::vector<std::string> names;
  for (const program::DemoSong& song : demoSongs()) names.push_back(song.fileName());
  EXPECT_EQ(names,
            (std::vector<std::string>{"Demo Band - First Light.mp3", "Demo Band - Second Wind.mp3",
                                      "The Examples - Third Time.mp3"}));
  EXPECT_EQ(platform::listFolderFiles(music()), names);
  EXPECT_EQ(platform::GetPrivateProfileString("dIr3dir", "dir", "", 255, home() / "dIr3.ini"),
            music().string());
}

// Each song plays for its length, tagged with its artist and title, and is heard all through.
TEST_F(DemoSongsTest, EverySongIsATuneOfItsLengthThatCanBeHeard) {
  ASSERT_TRUE(prepared_);
  std::vector<std::vector<std::int16_t>> heard;
  for (const program::DemoSong& song : demoSongs()) {
    SCOPED_TRACE(song.fileName());
    const fs::path file = music() / song.fileName();
    EXPECT_GE(song.seconds(), 5.0);
    EXPECT_LE(song.seconds(), 20.0);

    const std::optional<double> length = media::readMp3Duration(file);
    ASSERT_TRUE(length.has_value());
    EXPECT_NEAR(*length, song.seconds(), 0.001);

    const std::optional<DecodedMp3> decoded = decodeMp3(file);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->rate, 44100);
    EXPECT_NEAR(decoded->seconds(), song.seconds(), 0.001);
    // Well above silence (0) as a whole, and no second of it silent.
    EXPECT_GT(decoded->rms(), 2000.0);
    for (double second = 0; second + 1 <= song.seconds(); ++second) {
      EXPECT_GT(rmsBetween(*decoded, second, second + 1), 1000.0) << "second " << second;
    }
    heard.push_back(decoded->samples);

    const std::optional<std::string> tag = windows::id3v1::readTagBytes(file);
    ASSERT_TRUE(tag.has_value());
    const auto fields = windows::id3v1::decodeTag(*tag);
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->artist, song.artist);
    EXPECT_EQ(fields->title, song.title);
  }
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_NE(heard[0], heard[1]);
  EXPECT_NE(heard[1], heard[2]);
  EXPECT_NE(heard[0], heard[2]);
}

TEST_F(DemoSongsTest, AProgramDirectoryWithSettingsGetsNoSongs) {
  TempFolder other;
  other.put("dIr3.ini", "[trig]\r\nTIG=!\r\n");
  ASSERT_TRUE(prepareDemoProgramDirectory(other.path()));
  EXPECT_FALSE(fs::exists(other / "music"));
  EXPECT_EQ(other.get("dIr3.ini"), "[trig]\r\nTIG=!\r\n");
}

}  // namespace
}  // namespace vantro::program
