#include "program/ColourContrast.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/TempFolder.h"
#include "platform/IniProfile.h"
#include "program/ProgramDirectory.h"

namespace vantro::program {
namespace {

using platform::testutil::TempFolder;

Rgb colour(const char* hex) {
  const std::optional<Rgb> parsed = parseHexColour(hex);
  EXPECT_TRUE(parsed.has_value()) << hex;
  return parsed.value_or(Rgb{});
}

TEST(ColourContrastTest, TheRatioOfKnownPairs) {
  EXPECT_NEAR(contrastRatio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(kWhite, kBlack), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(kWhite, kWhite), 1.0, 1e-9);
  // The old demo colours on the room's white: what made them unreadable.
  EXPECT_NEAR(contrastRatio(colour("FFCC00"), kWhite), 1.5, 0.05);
  EXPECT_NEAR(contrastRatio(colour("33CCFF"), kWhite), 1.9, 0.05);
  // Mid grey, the textbook figure.
  EXPECT_NEAR(contrastRatio(colour("767676"), kWhite), 4.54, 0.01);
}

TEST(ColourContrastTest, OnlySixHexDigitsAreAColour) {
  EXPECT_TRUE(parseHexColour("a0B1c2").has_value());
  EXPECT_EQ(colour("0A0b10").green, 11);
  for (const char* bad : {"", "FFF", "#FFCC00", "FFCC0", "FFCC000", "GGCC00", " FFCC0"}) {
    EXPECT_FALSE(parseHexColour(bad).has_value()) << bad;
  }
}

// The reply colours a fresh program directory gets read on the desktop room's white and on a
// dark terminal (black, and the common near-black #1E1E1E).
TEST(ColourContrastTest, TheDemoReplyColoursReadOnWhiteAndOnDark) {
  TempFolder home;
  ASSERT_TRUE(prepareDemoProgramDirectory(home.path()));
  const Rgb nearBlack = colour("1E1E1E");
  for (const char* section : {"acolor", "fcolor"}) {
    const std::string key = std::string(section) == "acolor" ? "koo" : "kaa";
    const std::string hex =
        platform::GetPrivateProfileString(section, key, "", 255, home.path() / "dIr3.ini");
    const Rgb reply = colour(hex.c_str());
    EXPECT_GE(contrastRatio(reply, kWhite), kReadableContrast) << section << " " << hex;
    EXPECT_GE(contrastRatio(reply, kBlack), kReadableContrast) << section << " " << hex;
    EXPECT_GE(contrastRatio(reply, nearBlack), 3.5) << section << " " << hex;
  }
}

}  // namespace
}  // namespace vantro::program
