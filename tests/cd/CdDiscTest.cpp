// Opening disc images of every kind the player reads, and refusing damaged ones before libcdio
// reads them: each kind goes to its own libcdio reader, so the track table and the sound are
// those of the image, and a file no reader should see never reaches one.
#include "cd/CdDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "DiscImage.h"
#include "cd/CDPlayer.h"

namespace vantro::cd {
namespace {

// The 25 bytes that crashed libcdio's Nero probe under any name: 13 × 0xFF, "NER5" and a
// 64-bit footer offset of 8, so the footer's first chunk length is 0xFF4E4552.
const std::string kDamagedNero = std::string(13, '\xFF') + "NER5" + std::string(7, '\0') + "\x08";

bool sectorIs(CdDisc& disc, std::int32_t sector, const DiscImage& image, std::size_t frame) {
  CdDisc::Sector read{};
  if (!disc.read(sector, read)) return false;
  return std::equal(read.begin(), read.end(), image.samples.begin() + frame * 2);
}

TEST(CdDiscTest, EveryImageKindOpensWithItsTracksAndSound) {
  platform::testutil::TempFolder folder;
  const std::vector<ToneTrack> tracks = {{440, 10}, {660, 5}};
  const DiscImage cue = writeDiscImage(folder.path(), "cue", tracks);
  const DiscImage toc = writeTocImage(folder.path(), "toc", tracks);
  const DiscImage nero = writeNeroImage(folder.path(), "nero", tracks);
  struct Case {
    std::string source;
    const DiscImage& image;
  };
  const std::vector<Case> cases = {
      {cue.cue.string(), cue},
      {cue.bin.string(), cue},  // a bin finds its cue sheet by name
      {toc.cue.string(), toc},
      {nero.cue.string(), nero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::unique_ptr<CdDisc> disc;
    ASSERT_NO_THROW(disc = CdDisc::open(c.source));
    EXPECT_FALSE(disc->inDrive());
    ASSERT_EQ(disc->tracks().size(), 2U);
    for (std::size_t t = 0; t < 2; ++t) {
      const CdDisc::Track& track = disc->tracks()[t];
      EXPECT_EQ(track.number, static_cast<int>(t + 1));
      EXPECT_TRUE(track.audio);
      EXPECT_TRUE(sectorIs(*disc, track.first, c.image, c.image.trackStarts[t]))
          << "track " << t + 1 << " does not start with its own sound";
    }
    const std::int32_t last = disc->tracks()[1].end - 1;
    EXPECT_TRUE(sectorIs(*disc, last, c.image, c.image.samples.size() / 2 - 588))
        << "the disc does not end with the image's last sector";
  }
}

// The damaged file under every name, and as the bin of a sound cue sheet: refused with a reason,
// never handed to a reader that would crash on it.
TEST(CdDiscTest, TheDamagedNeroFileIsRefusedUnderEveryName) {
  platform::testutil::TempFolder folder;
  folder.put("sound.cue",
             "FILE \"sound.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n");
  folder.put("sound.bin", kDamagedNero);
  struct Case {
    std::string name;
    std::string told;
  };
  const std::vector<Case> cases = {
      {"damaged.img", "is not a disc image (a .cue with its .bin, a .toc or a .nrg)"},
      {"damaged", "is not a disc image"},
      {"damaged.nrg", "a chunk header runs into the trailer"},
      {"damaged.NRG", "a chunk header runs into the trailer"},
      // Before damaged.cue is there.
      {"damaged.bin", "its sheet " + (folder / "damaged.cue").string() + " is missing"},
      {"damaged.cue", "a NUL byte"},
      {"damaged.toc", "a NUL byte"},
      {"sound.cue", "table of contents"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!std::filesystem::exists(folder / c.name)) folder.put(c.name, kDamagedNero);
    try {
      CdDisc::open((folder / c.name).string());
      ADD_FAILURE() << "opened";
    } catch (const CdFailed& failed) {
      EXPECT_NE(std::string(failed.what()).find(c.told), std::string::npos) << failed.what();
    }
  }
}

TEST(CdDiscTest, AFileThatIsNeitherADriveNorAnImageIsRefused) {
  platform::testutil::TempFolder folder;
  for (const std::string& source : {(folder / "nowhere.cue").string(), folder.path().string()}) {
    SCOPED_TRACE(source);
    EXPECT_THROW(CdDisc::open(source), CdFailed);
  }
}

}  // namespace
}  // namespace vantro::cd
