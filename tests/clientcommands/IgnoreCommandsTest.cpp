// The x and unx commands on the simulated client, run straight through the second command table
// in virtual time: what they leave in List4, how long they take, and what they work when the room
// is not what it was a moment before. Whole transcripts are in tests/program and tests/scenarios.
#include "clientcommands/IgnoreCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/BotOnSimClient.h"
#include "core/Bot.h"
#include "platform/MessageBoxes.h"
#include "platform/Random.h"
#include "sim/SimClient.h"

namespace vantro::clientcommands {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

class IgnoreCommandsTest : public testing_support::BotOnSimClient {
 protected:
  IgnoreCommandsTest() {
    client.setScreenName("Me");
    client.addRoom("Lobby");
    client.addMember("Ann", "Lobby");
    client.addMember("bob", "Lobby");
    client.start();
    noteEvents();
    noteShownLines();
    bot.form.Label24.Caption = ".";
    clientcommands::bindIgnoreCommands(bot);
  }

  // The user's line run through the second table, as the chat monitor would hand it over.
  void userTypes(const std::string& line) { bot.intake(bot.table2, "Me", line); }
};

struct ShortLineCase {
  const char* name;
  std::string line;
  Lines list4;  // List4 afterwards; it held "stale" before
};

class ShortLines : public IgnoreCommandsTest,
                   public ::testing::WithParamInterface<ShortLineCase> {};

// x empties List4 before it looks at the line's length, unx only once it goes on.
TEST_P(ShortLines, DoNothingAtAllButXEmptiesList4) {
  const ShortLineCase& c = GetParam();
  bot.form.List4.AddItem("stale");
  userTypes(c.line);
  EXPECT_EQ(bot.form.List4.items(), c.list4);
  EXPECT_DOUBLE_EQ(loop.now(), 0.0);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, ShortLines,
                         ::testing::Values(ShortLineCase{"XAlone", ".x", {}},
                                           ShortLineCase{"XFourCharacters", ".x b", {}},
                                           // Four characters, though six bytes.
                                           ShortLineCase{"XAccentedLetter", ".x \u00e9", {}},
                                           ShortLineCase{"UnxAlone", ".unx", {"stale"}}),
                         [](const ::testing::TestParamInfo<ShortLineCase>& row) {
                           return std::string(row.param.name);
                         });

TEST_F(IgnoreCommandsTest, WithoutAChatRoomXAnswersNobodyAndUnxDoesNotWait) {
  windows.SendMessageA(client.room()->window(), WM_CLOSE, 0, 0);
  ASSERT_EQ(client.room(), nullptr);
  userTypes(".x bob");
  // Only the pause after the "not found" line, which goes nowhere; nobody's window opened.
  EXPECT_DOUBLE_EQ(loop.now(), 0.5);
  EXPECT_EQ(bot.form.List4.ListCount(), 0);
  userTypes(".unx bob");
  EXPECT_DOUBLE_EQ(loop.now(), 0.5);
  EXPECT_TRUE(events.empty());
}

TEST_F(IgnoreCommandsTest, XKeepsTheRoomsPeopleInList4AndTakesOneAndAHalfSeconds) {
  userTypes(".x  BOB ");
  EXPECT_EQ(bot.form.List4.items(), (Lines{"Ann", "bob"}));
  EXPECT_TRUE(client.isIgnored("bob"));
  // The reply is typed after the two waits and shown once the client takes it.
  EXPECT_NEAR(loop.now(), 1.5 + sim::SimClient::kDefaultLatency, 1e-9);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown.front().starts_with("Me: <font face=>")) << shown.front();
  EXPECT_NE(shown.front().find(">[bob] "), std::string::npos) << shown.front();
}

// The name x answers with is the one found in List4; the switch worked is that of the first
// person in the room holding it when the room is read again. A bobby who comes in before bob
// between the two reads is the one ignored.
TEST_F(IgnoreCommandsTest, XWorksTheRoomAsItIsWhenItIgnoresAndNamesWhomItFound) {
  const HWND people = windows.FindWindowExA(client.room()->window(), 0, "_AOL_Listbox", nullptr);
  int counts = 0;
  const int watch = windows.addObserver([&](HWND window, UINT message, WPARAM, LPARAM) {
    // The first count is the copy into List4, the second the ignore's own look at the room.
    if (window != people || message != LB_GETCOUNT || ++counts != 2) return;
    client.memberLeaves("bob");
    client.memberJoins("bobby");
    client.memberJoins("bob");
  });
  userTypes(".x bob");
  windows.removeObserver(watch);
  EXPECT_EQ(bot.form.List4.items(), (Lines{"Ann", "bob"}));
  EXPECT_TRUE(client.isIgnored("bobby"));
  EXPECT_FALSE(client.isIgnored("bob"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown.front().find(">[bob] "), std::string::npos) << shown.front();
}

// x leaves the person ignored and unx leaves him heard, whatever he was before, and each answers
// as always: working the switch again must not turn it back.
struct OutcomeCase {
  const char* name;
  bool ignoredBefore;
  std::string line;
  bool ignoredAfter;
  std::string answer;  // part of the reply
};

class Outcome : public IgnoreCommandsTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcome, IsWhatTheCommandSaysWhateverThePersonWasBefore) {
  const OutcomeCase& c = GetParam();
  client.setIgnored("bob", c.ignoredBefore);
  userTypes(c.line);
  EXPECT_EQ(client.isIgnored("bob"), c.ignoredAfter);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown.front().find(c.answer), std::string::npos) << shown.front();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Outcome,
    ::testing::Values(OutcomeCase{"XIgnores", false, ".x bob", true, ">[bob] "},
                      OutcomeCase{"XAgainKeepsIgnored", true, ".x bob", true, ">[bob] "},
                      OutcomeCase{"UnxLetsGo", true, ".unx bob", false, "[bob]got unxed"},
                      OutcomeCase{"UnxOfSomeoneHeardIgnoresNobody", false, ".unx bob", false,
                                  "[bob]got unxed"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantro::clientcommands
