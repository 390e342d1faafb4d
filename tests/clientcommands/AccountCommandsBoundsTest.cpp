// The account and navigation commands run straight through their command tables on the simulated
// client, in virtual time, where the client misbehaves: no welcome window, a menu without the
// letter asked for, answers of 100,000 characters or not UTF-8, a dialog that never closes. Each
// ends within its bound with a clear outcome. Whole transcripts are in tests/program.
#include "clientcommands/AccountCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/BotOnSimClient.h"
#include "core/Bot.h"
#include "core/ChatOutput.h"
#include "platform/MessageBoxes.h"
#include "platform/Random.h"
#include "sim/SimClient.h"

namespace vantro::clientcommands {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

constexpr double kBound = 5.0;

class AccountCommandsTest : public testing_support::BotOnSimClient {
 protected:
  AccountCommandsTest() {
    client.setScreenName("Me");
    client.addRoom("Lobby");
    client.world().account().signOnMember("Bob", "Den");
  }

  void start() {
    client.start();
    noteEvents();
    noteShownLines(Shown::TextOnly);
    bot.form.Label24.Caption = ".";
    bot.client.setBounds({.windowSeconds = kBound});
    bot.Chat4.BeginWatch();
    clientcommands::bindAccountCommands(bot);
  }

  // Runs the command of the user's line, whoever the client says is signed on.
  void run(const std::string& line) {
    const std::string word = line.substr(0, line.find(' '));
    const core::CommandHandler* handler = bot.table1.match(".", word);
    if (handler == nullptr) handler = bot.table2.match(".", word);
    ASSERT_NE(handler, nullptr) << word;
    ASSERT_TRUE(*handler) << word << " is not bound";
    (*handler)(core::CommandLine(line));
  }

  std::string styled(const std::string& text) { return core::StyledLine(bot.form, text); }

  // A dialog of the client whose button does nothing, so it never closes.
  void showStuckDialog() {
    const HWND dialog = windows.createWindow("#32770", "America Online", 0, client.processId());
    windows.createWindow("Button", "OK", dialog, client.processId());
  }
};

TEST_F(AccountCommandsTest, WelcomeWindowCommandsAnswerEvenWithoutAWelcomeWindow) {
  start();
  windows.DestroyWindow(client.welcomeWindow());
  run(".hdwl");
  run(".shwl");
  EXPECT_EQ(shown, (Lines{styled(" welcome window [hidden]"), styled(" welcome window [shown]")}));
  EXPECT_TRUE(events.empty());
}

TEST_F(AccountCommandsTest, AMailMenuWithoutTheLetterOpensNothingAndCountsNone) {
  start();
  client.world().account().setMailCount(sim::Mailbox::New, 5);
  // A mail menu that has no entry R.
  client.windows().toolbar()->attachMenu(3, {{'W', "Write Mail", {}}});
  run(".nmail");
  EXPECT_EQ(shown, Lines{styled("viewing [0] new mail")});
  EXPECT_LT(loop.now(), 1.5);
  EXPECT_TRUE(events.empty());
  EXPECT_NE(windows.FindWindowA("#32768", nullptr), 0u) << "the menu is left open";
}

// --- answers the bot cannot expect -------------------------------------------------------------

struct AnswerCase {
  const char* name;
  std::string answer;
  std::string shown;  // as the client shows it
};

class OddAnswers : public AccountCommandsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(OddAnswers, LocateRepliesTheAnswerWhole) {
  client.world().account().setLocateText("Bob", GetParam().answer);
  start();
  run(".loc Bob");
  EXPECT_EQ(shown, Lines{styled(GetParam().shown)});
  EXPECT_LT(loop.now(), 1.0);
  EXPECT_EQ(bot.client.FindClientChild("Locate Member Online"), 0u) << "closed again";
}

TEST_P(OddAnswers, ProfileIsOpenedAndClosedWithoutAWord) {
  client.world().account().setProfile("Bob", GetParam().answer);
  start();
  run(".pro Bob");
  EXPECT_TRUE(shown.empty());
  EXPECT_LT(loop.now(), 2.0);
  EXPECT_EQ(bot.client.FindClientChild("Member Profile"), 0u);
  EXPECT_EQ(bot.client.FindClientChild("Get a Member's Profile"), 0u);
  EXPECT_TRUE(bot.Chat4.watching());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OddAnswers,
    ::testing::Values(AnswerCase{"HundredThousandCharacters", std::string(100'000, 'z'),
                                 std::string(100'000, 'z')},
                      // Not UTF-8: the client's code page reads the byte as a letter.
                      AnswerCase{"NotUtf8", "caf\xe9 \xff", "caf\u00e9 \u00ff"}),
    [](const ::testing::TestParamInfo<AnswerCase>& row) { return std::string(row.param.name); });

// --- a dialog that never closes ----------------------------------------------------------------

struct StuckCase {
  const char* name;
  std::string line;
  Lines replies;
};

class StuckDialog : public AccountCommandsTest, public ::testing::WithParamInterface<StuckCase> {};

// The dialog is taken for the client's answer, or waited out; either way the command ends.
TEST_P(StuckDialog, EndsWithinItsBound) {
  start();
  showStuckDialog();
  run(GetParam().line);
  Lines expected;
  for (const std::string& text : GetParam().replies) expected.push_back(styled(text));
  EXPECT_EQ(shown, expected);
  EXPECT_LT(loop.now(), 3 * kBound);
  EXPECT_TRUE(bot.Chat4.watching());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, StuckDialog,
    ::testing::Values(StuckCase{"Locate", ".loc Bob", {"[ Bob] is not signed on"}},
                      StuckCase{"Directory", ".membdir jazz", {}},
                      StuckCase{"Profile", ".pro Bob", {"[ Bob] has no profile"}},
                      StuckCase{"Buddy", ".buddy Ann", {" [ Ann] added to buddylist"}},
                      StuckCase{"Ghost", ".ghst", {" is now [ghosting]"}},
                      StuckCase{"InstantMessage", ".im Bob, hi", {" message sent to [ Bob]"}}),
    [](const ::testing::TestParamInfo<StuckCase>& row) { return std::string(row.param.name); });

// --- windows that never come --------------------------------------------------------------------

TEST_F(AccountCommandsTest, CommandsWhoseWindowsNeverComeEndSilentlyAtTheBound) {
  start();
  for (const char* keyword : {"buddylist", "aol://3548: Bob", "aol://9293: Bob",
                              "aol://9293:$IM_ON", "aol://4950:0000010000|all: jazz"}) {
    client.world().account().setUnanswered(keyword);
  }
  for (const char* line : {".buddy Ann", ".loc Bob", ".im Bob, hi", ".membdir jazz", ".imon"}) {
    const double before = loop.now();
    run(line);
    EXPECT_NEAR(loop.now() - before, kBound, 1.0) << line;
  }
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace vantro::clientcommands
