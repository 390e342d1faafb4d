#include "program/ColourContrast.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/TempFolder.h"
#include "platform/IniProfile.h"
#include "program/HtmlToRichText.h"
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

// A colour too close to the background is moved away from it just far enough to read, keeping its
// hue; one that reads already stays as it is.
TEST(ColourContrastTest, AColourTooCloseToTheBackgroundIsMadeReadable) {
  struct Case {
    const char* colour;
    Rgb background;
  };
  for (const Case& each : {Case{"FFFF00", kWhite}, Case{"33CCFF", kWhite}, Case{"FFCC00", kWhite},
                           Case{"000080", kBlack}, Case{"1E1E1E", kBlack}, Case{"808080", kWhite},
                           Case{"FFFFFF", kWhite}}) {
    const Rgb from = colour(each.colour);
    const Rgb to = readableOn(from, each.background);
    const double contrast = contrastRatio(to, each.background);
    EXPECT_GE(contrast, kReadableContrast) << each.colour;
    // Not further than needed: black on white would be 21.
    EXPECT_LT(contrast, kReadableContrast + 0.5) << each.colour;
  }
  const Rgb yellow = readableOn(colour("FFFF00"), kWhite);
  EXPECT_EQ(yellow.red, yellow.green);
  EXPECT_EQ(yellow.blue, 0);
  for (const char* readable : {"B75D09", "000000", "2F79BD"}) {
    EXPECT_EQ(hexText(readableOn(colour(readable), kWhite)), hexText(colour(readable)));
  }
  EXPECT_EQ(hexText(colour("0A0B1F")), "#0a0b1f");
}

// The desktop room's rich text takes the adapted colour; without a background, the colour given.
TEST(ColourContrastTest, TheRoomsRichTextReadsOnItsBackground) {
  const std::string line = "<font color=#FFFF00>hello</font>";
  EXPECT_NE(htmlToRichText(line).find("color:#FFFF00;"), std::string::npos);
  const std::string onWhite = htmlToRichText(line, kWhite);
  EXPECT_EQ(onWhite.find("color:#FFFF00;"), std::string::npos) << onWhite;
  const std::string shown = hexText(readableOn(colour("FFFF00"), kWhite));
  EXPECT_NE(onWhite.find("color:" + shown + ";"), std::string::npos) << onWhite;
  EXPECT_NE(onWhite.find(">hello</span>"), std::string::npos) << onWhite;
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
