// The counts idle mode keeps as text: the current idling in the bot window's labels, and the
// all-time totals in idle.ini, each advanced by one minute per idle tick.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../support/TempFolder.h"
#include "core/Form1.h"
#include "core/Settings.h"
#include "idle/IdleCounters.h"
#include "idle/IdleNumbers.h"
#include "idle/IdleTotals.h"
#include "platform/Files.h"

namespace vantro::idle {
namespace {

using platform::testutil::TempFolder;

// Text counts as a whole or not at all: "12abc" gives 0, not 12, though blanks around a number are
// accepted, so " 7 " gives 7. The largest count taken is 2147483647; one more already reads as 0.
TEST(IdleCount, WholeNumbersWithinRangeCountAndAnythingElseIsZero) {
  struct Case {
    const char* text;
    long long count;
  };
  for (const Case& c :
       {Case{"0", 0}, Case{"59", 59}, Case{" 7 ", 7}, Case{"2147483647", 2147483647}, Case{"", 0},
        Case{"abc", 0}, Case{"12abc", 0}, Case{"2.5", 0}, Case{"-3", 0}, Case{"2147483648", 0},
        Case{"1e3", 0}, Case{"99999999999999999999999999", 0}}) {
    EXPECT_EQ(idleCount(c.text), c.count) << '"' << c.text << '"';
  }
  EXPECT_EQ(idleCountPlusOne("2147483647"), "2147483648") << "one past the largest, no overflow";
  // The text the line above produced is itself out of range, so it counts as 0 and the next step
  // gives 1: a count that passes the limit starts over.
  EXPECT_EQ(idleCountPlusOne("2147483648"), "1");
}

// --- the current idling --------------------------------------------------------------------------

struct CounterCase {
  // Becomes the suffix of the test's name, so it has to be unique in the list and made of letters,
  // digits or underscores.
  const char* name;
  const char* minutes;
  const char* hours;
  const char* days;
  std::string after;  // the counter line after one more minute
};

class AddIdleMinuteTest : public ::testing::TestWithParam<CounterCase> {};

// The captions are both input and result, so one call on prepared labels shows the whole carry.
// With 59, 23 and 6 the minute fills the hour, the hour fills the day, and the line reads 0, 0 and
// 7.
TEST_P(AddIdleMinuteTest, RollsMinutesIntoHoursAndHoursIntoDays) {
  core::Form1 form;
  form.lblmin.Caption = GetParam().minutes;
  form.lblhr.Caption = GetParam().hours;
  form.lblday.Caption = GetParam().days;
  AddIdleMinute(form);
  EXPECT_EQ(CounterLine(form), GetParam().after);
}

// MidHour guards the carry's condition: 23 hours stay 23 while the minutes only go from 30 to 31.
INSTANTIATE_TEST_SUITE_P(
    Counters, AddIdleMinuteTest,
    ::testing::Values(CounterCase{"FirstMinute", "0", "0", "0", "1 /min. 0 /hr. 0 /day."},
                      CounterCase{"HourFull", "59", "3", "0", "0 /min. 4 /hr. 0 /day."},
                      CounterCase{"DayFull", "59", "23", "6", "0 /min. 0 /hr. 7 /day."},
                      CounterCase{"MidHour", "30", "23", "0", "31 /min. 23 /hr. 0 /day."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(IdleCounters, SixtyTicksMakeAnHour) {
  core::Form1 form;
  EXPECT_EQ(CounterLine(form), "0 /min. 0 /hr. 0 /day.");
  // The first 59 ticks only raise the minutes; the sixtieth sets them back to 0 and adds the hour.
  // The reset below therefore has a value other than zero to clear.
  for (int tick = 0; tick < 60; ++tick) AddIdleMinute(form);
  EXPECT_EQ(form.lblmin.Caption, "0");
  EXPECT_EQ(form.lblhr.Caption, "1");
  ResetIdleCounters(form);
  EXPECT_EQ(CounterLine(form), "0 /min. 0 /hr. 0 /day.");
}

// --- the all-time totals -------------------------------------------------------------------------

struct TotalsCase {
  const char* name;
  std::optional<std::string> before;  // idle.ini; nullopt: no file
  // The whole file, compared byte for byte: CRLF line ends, key order and the capital key names
  // all count.
  std::string after;
  std::string bragged;  // the totals line after the tick
};

class AddMinuteToTotalsTest : public ::testing::TestWithParam<TotalsCase> {};

// The file and the totals line are checked separately because they can differ: the file keeps text
// such as HR=x, while the line shows the count that text is worth, 0.
TEST_P(AddMinuteToTotalsTest, WritesTheTotalsBack) {
  TempFolder home;
  // Put in place before the settings are made on the same folder, so the result does not depend on
  // when they first read it.
  if (GetParam().before) home.put(kIdleFile, *GetParam().before);
  const core::Settings settings(home.path());
  AddMinuteToTotals(settings);
  EXPECT_EQ(platform::readWholeFile(home / kIdleFile), GetParam().after);
  EXPECT_EQ(TotalsLine(settings), GetParam().bragged);
}

// Keys are found in either case and written back in capitals. In HugeValuesRollingOver the hours
// count as 0 and the carry makes them 1; the day keeps its text 1e300, as 1 hour fills no day. In
// HugeMinutes the minutes go from 0 to 1, so nothing is carried and 23 and -4 stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Totals, AddMinuteToTotalsTest,
    ::testing::Values(
        // Hours and days are written back as read: missing ones as empty values.
        TotalsCase{"NoFile", std::nullopt, "[idle]\r\nMIN=1\r\nHR=\r\nDAY=\r\n",
                   "1 /min. 0 /hr. 0 /day."},
        TotalsCase{"Counting", "[idle]\r\nMIN=5\r\nHR=2\r\nDAY=1\r\n",
                   "[idle]\r\nMIN=6\r\nHR=2\r\nDAY=1\r\n", "6 /min. 2 /hr. 1 /day."},
        TotalsCase{"HourFull", "[idle]\r\nmin=59\r\nhr=4\r\nday=1\r\n",
                   "[idle]\r\nMIN=0\r\nHR=5\r\nDAY=1\r\n", "0 /min. 5 /hr. 1 /day."},
        TotalsCase{"DayFull", "[idle]\r\nmin=59\r\nhr=23\r\nday=9\r\n",
                   "[idle]\r\nMIN=0\r\nHR=0\r\nDAY=10\r\n", "0 /min. 0 /hr. 10 /day."},
        // Garbage and huge values count as 0; one that does not roll over stays as it was.
        TotalsCase{"Garbage", "[idle]\r\nmin=lots\r\nhr=x\r\nday=99999999999999999999\r\n",
                   "[idle]\r\nMIN=1\r\nHR=x\r\nDAY=99999999999999999999\r\n",
                   "1 /min. 0 /hr. 0 /day."},
        TotalsCase{"HugeValuesRollingOver",
                   "[idle]\r\nmin=59\r\nhr=99999999999999999999\r\nday=1e300\r\n",
                   "[idle]\r\nMIN=0\r\nHR=1\r\nDAY=1e300\r\n", "0 /min. 1 /hr. 0 /day."},
        TotalsCase{"HugeMinutes", "[idle]\r\nmin=2147483648\r\nhr=23\r\nday=-4\r\n",
                   "[idle]\r\nMIN=1\r\nHR=23\r\nDAY=-4\r\n", "1 /min. 23 /hr. 0 /day."}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantro::idle
