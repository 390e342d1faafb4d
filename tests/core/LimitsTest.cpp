#include "core/Limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/TempFolder.h"
#include "core/Settings.h"

namespace vantro::core {
namespace {

TEST(Limits, ASecondsBoundIsAPositiveFiniteDecimalOrTheDefault) {
  struct Case {
    std::string text;
    double seconds;
  };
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

TEST(Limits, AreReadFromTheLimitsSectionOfTheSettings) {
  platform::testutil::TempFolder home;
  const Settings settings(home.path());
  EXPECT_EQ(Limits::read(settings).sendChatSeconds, 30.0);
  home.put("dIr3.ini", "[limits]\r\nSENDCHAT=12\r\n");
  EXPECT_EQ(Limits::read(settings).sendChatSeconds, 12.0);
  home.put("dIr3.ini", "[limits]\r\nsendchat=nan\r\n");
  EXPECT_EQ(Limits::read(settings).sendChatSeconds, 30.0);
}

}  // namespace
}  // namespace vantro::core
