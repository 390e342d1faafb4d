#include "core/Limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "core/Settings.h"

namespace vantro::core {
namespace {

TEST(Limits, ASecondsBoundIsAPositiveFiniteDecimalOrTheDefault) {
  struct Case {
    std::string text;
    double seconds;
  };
  // Blanks around the number are dropped, but an exponent, a hex prefix or a trailing letter
  // rejects the whole text: "5s" gives 30, not 5. Four hundred nines exceed the largest double, so
  // they count as not finite.
  const std::vector<Case> cases = {
      {"10", 10},       {" 2.5 ", 2.5},
      {"0.01", 0.01},   {"", 30},
      {"0", 30},        {"-5", 30},
      {"inf", 30},      {"nan", 30},
      {"infinity", 30}, {"1e3", 30},
      {"0x10", 30},     {"ten", 30},
      {"5s", 30},       {std::string(400, '9'), 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readSecondsLimit(c.text, 30), c.seconds) << '"' << c.text << '"';
  }
}

TEST(Limits, ACountBoundIsAWholeNumberFromOneToAMillionOrTheDefault) {
  struct Case {
    std::string text;
    int count;
  };
  // "2.0" is whole and gives 2, while "2.5" is not rounded. 1000001 falls back to 7 instead of
  // being clamped to the million.
  const std::vector<Case> cases = {
      {"5", 5},
      {" 200 ", 200},
      {"1000000", 1000000},
      {"2.0", 2},
      {"", 7},
      {"0", 7},
      {"-3", 7},
      {"2.5", 7},
      {"1e3", 7},
      {"1000001", 7},
      {"inf", 7},
      {"ten", 7},
      {std::string(40, '9'), 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readCountLimit(c.text, 7), c.count) << '"' << c.text << '"';
  }
}

TEST(Limits, AreReadFromTheLimitsSectionOfTheSettings) {
  platform::testutil::TempFolder home;
  const Settings settings(home.path());
  EXPECT_EQ(Limits::read(settings).sendChatSeconds, 30.0);
  home.put("dIr3.ini", "[limits]\r\nSENDCHAT=12\r\n");
  EXPECT_EQ(Limits::read(settings).sendChatSeconds, 12.0);
  home.put("dIr3.ini", "[limits]\r\nsendchat=nan\r\n");
  EXPECT_EQ(Limits::read(settings).sendChatSeconds, 30.0);

  const client::ClientBounds defaults;
  EXPECT_EQ(Limits::read(settings).client.windowSeconds, defaults.windowSeconds);
  home.put("dIr3.ini", "[LIMITS]\r\nWindow=4.5\r\nroomattempts=3\r\nswitchpasses=0\r\n");
  const Limits read = Limits::read(settings);
  EXPECT_EQ(read.client.windowSeconds, 4.5);
  EXPECT_EQ(read.client.roomAttempts, 3);
  EXPECT_EQ(read.client.switchPasses, defaults.switchPasses);

  const Limits terminalDefaults;
  home.put("dIr3.ini", "[limits]\r\nscrollback=200\r\nhistory=many\r\n");
  EXPECT_EQ(Limits::read(settings).scrollbackLines, 200);
  EXPECT_EQ(Limits::read(settings).historyLines, terminalDefaults.historyLines);
  home.put("dIr3.ini", "[limits]\r\npaste=80\r\npastewait=0\r\n");
  EXPECT_EQ(Limits::read(settings).pasteCharacters, 80);
  EXPECT_EQ(Limits::read(settings).pasteSeconds, terminalDefaults.pasteSeconds);
}

}  // namespace
}  // namespace vantro::core
