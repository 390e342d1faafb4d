// What one idle tick tells the room for each setting of the three check boxes, sent through the
// simulated client in virtual time; and a command that changes the boxes in the middle of a tick.
#include "idle/IdleLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/BotOnSimClient.h"
#include "core/Bot.h"
#include "platform/MessageBoxes.h"
#include "platform/Random.h"
#include "sim/SimClient.h"

namespace vantro::idle {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

class IdleLinesTest : public testing_support::BotOnSimClient {
 protected:
  IdleLinesTest() {
    client.setScreenName("Me");
    client.start();
    noteShownLines(Shown::TextOnly);
    core::Form1& form = bot.form;
    form.Label4.Caption = "*";  // the ascii part marks the styled lines
    form.Label1.Caption = "DJ";
    form.Text5.Text = " brb";
    form.lblmin.Caption = "7";
    form.lblfile.Caption = "file a.mp3";
    form.lblper.Caption = "file 45";
    form.lblmins.Caption = "mn  3  ";
  }
  void setBoxes(int stats, int reason, int timer) {
    bot.form.stats.Value = stats;
    bot.form.reason.Value = reason;
    bot.form.timer.Value = timer;
  }
};

const std::string kStyle = "<font face=><font color=#>*<font color=#> </font><font face=>";
const std::string kCounters = "7 /min. 0 /hr. 0 /day.";
const std::string kUpload = "file a.mp3 file 45 mn  3  ";
const std::string kAway = "DJ.idle= brb";

struct BoxesCase {
  const char* name;
  int stats;
  int reason;
  int timer;
  Lines lines;
};

class IdleBoxes : public IdleLinesTest, public ::testing::WithParamInterface<BoxesCase> {};

TEST_P(IdleBoxes, SendTheLinesOfTheirRow) {
  const BoxesCase& c = GetParam();
  setBoxes(c.stats, c.reason, c.timer);
  SendIdleLines(bot);
  EXPECT_EQ(shown, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IdleBoxes,
    ::testing::Values(
        BoxesCase{"All", 1, 1, 1, {kStyle + kCounters, kStyle + kUpload, kStyle + kAway}},
        BoxesCase{"ReasonAndTime", 0, 1, 1, {kStyle + kAway, kCounters}},
        BoxesCase{"StatsAndTime", 1, 0, 1, {kStyle + kAway, kCounters, kUpload}},
        BoxesCase{"StatsAndReason", 1, 1, 0, {kStyle + kAway, kUpload}},
        BoxesCase{"TimeOnly", 0, 0, 1, {kStyle + kAway, kCounters}},
        BoxesCase{"ReasonOnly", 0, 1, 0, {kStyle + kAway}},
        BoxesCase{
            "StatsOnly", 1, 0, 0, {kStyle + kAway + "file a.mp3", "idling - file 45 mn  3  "}},
        BoxesCase{"None", 0, 0, 0, {}}),
    [](const auto& row) { return std::string(row.param.name); });

// The boxes are read again before each row: a change made while a row's lines are being sent
// makes a later row hold as well.
TEST_F(IdleLinesTest, ABoxChangedDuringATickMakesALaterRowHoldToo) {
  setBoxes(0, 1, 1);
  // `xtime` comes in while the first line waits for the client.
  loop.postDelayed(0.01, [this] { bot.form.timer.Value = 0; });
  SendIdleLines(bot);
  EXPECT_EQ(shown, (Lines{kStyle + kAway, kCounters, kStyle + kAway}));
}

}  // namespace
}  // namespace vantro::idle
