#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../support/BotOnSimClient.h"
#include "core/Bot.h"
#include "platform/ProgramExit.h"
#include "sim/SimClient.h"

namespace vantro::core {
namespace {

using namespace platform;
using Runs = std::vector<std::string>;

// A bot on the simulated client, with recording handlers bound to a few words of each table.
class IntakeTest : public testing_support::BotOnSimClient {
 protected:
  explicit IntakeTest(const std::string& screenName = "Me") {
    boxes.answer = MessageBoxAnswer::Yes;
    client.setScreenName(screenName);
    client.addRoom("Lobby");
    client.addMember("Bob", "Lobby");
    client.start();
    for (const char* word : {"play", "p", "pause"}) record(bot.table1, word);
    for (const char* word : {"stop", "n"}) record(bot.table2, word);
    bot.form.Label24.Caption = ".";
  }

  // Each run is recorded as "word|argument".
  void record(CommandTable& table, const std::string& word) {
    // The word is copied into the handler because the parameter is a reference that may be gone
    // when the command runs. The fatal check leaves only this function, which is possible because
    // it returns void.
    ASSERT_TRUE(table.bind(word, [this, word](const CommandLine& line) {
      runs.push_back(word + "|" + line.argument(word));
    }));
  }

  Runs runs;
};

TEST_F(IntakeTest, RunsTheUsersOwnPrefixedCommandsOnly) {
  struct Case {
    std::string prefix;
    std::string sender;
    std::string text;
    Runs expected;
  };
  // The prefix decides where the argument is cut as well as what matches: "!!play abc" runs with
  // "y abc", as the cut is always at character 6 for "play". Blanks in front, other capitals and
  // letters added to the word each stop a line from running.
  const std::vector<Case> cases = {
      {".", "Me", ".play abc", {"play| abc"}},
      {".", "Me", ".p", {"p|"}},
      {".", "Me", ".pause", {"pause|"}},
      {".", "Me", ".play", {"play|"}},
      {".", "Me", ".play  two  blanks ", {"play|  two  blanks "}},
      {".", "Bob", ".play abc", {}},
      {".", "", ".play abc", {}},
      {".", "Me", " .play abc", {}},
      {".", "Me", ".Play abc", {}},
      {".", "Me", ".PLAY", {}},
      {".", "Me", ".playabc", {}},
      {".", "Me", ". play", {}},
      {".", "Me", "play abc", {}},
      {".", "Me", "!play abc", {}},
      {".", "Me", ".stop", {}},  // a word of the other table
      {".", "Me", "", {}},
      {".", "Me", ".", {}},
      {"", "Me", "play abc", {"play|abc"}},
      {"", "Me", ".play abc", {}},
      {"", "Me", " play", {}},
      {"!!", "Me", "!!play abc", {"play|y abc"}},
      {"!!", "Me", "!play abc", {}},
      {"!!", "Me", ".play abc", {}},
  };
  for (const Case& c : cases) {
    runs.clear();
    bot.form.Label24.Caption = c.prefix;
    bot.intake(bot.table1, c.sender, c.text);
    EXPECT_EQ(runs, c.expected) << "prefix \"" << c.prefix << "\" " << c.sender << ": " << c.text;
  }
}

TEST_F(IntakeTest, EachTableRunsItsOwnWords) {
  bot.intake(bot.table2, "Me", ".stop now");
  bot.intake(bot.table2, "Me", ".play");
  bot.intake(bot.table2, "Me", ".n");
  EXPECT_EQ(runs, (Runs{"stop| now", "n|"}));
}

TEST_F(IntakeTest, AnUnboundWordRunsNothing) {
  // "exit" and "razz" are words of their tables, but the fixture binds no recorder to them.
  bot.intake(bot.table1, "Me", ".exit");
  bot.intake(bot.table2, "Me", ".razz Bob");
  EXPECT_TRUE(runs.empty());
}

TEST_F(IntakeTest, AFailingCommandIsSkipped) {
  ASSERT_TRUE(bot.table1.bind(
      "play", [](const CommandLine&) { throw std::runtime_error("no such song"); }));
  // A second kind of failure, thrown by the standard library: for ".p abc" the index is 6 + 10 =
  // 16, far beyond the five characters of "short", so at() throws std::out_of_range.
  ASSERT_TRUE(bot.table1.bind("p", [](const CommandLine& line) {
    static_cast<void>(std::string("short").at(line.text().size() + 10));
  }));
  EXPECT_NO_THROW(bot.intake(bot.table1, "Me", ".play abc"));
  EXPECT_NO_THROW(bot.intake(bot.table1, "Me", ".p abc"));
  // The failures before it must not keep a later command from running.
  bot.intake(bot.table1, "Me", ".pause");
  EXPECT_EQ(runs, (Runs{"pause|"}));
}

TEST_F(IntakeTest, EndingTheProgramIsNoFailureAndPassesThrough) {
  ASSERT_TRUE(bot.table1.bind("play", [this](const CommandLine&) { bot.endProgram(); }));
  // Intake swallows the errors of commands, so ProgramExit has to be let through apart from them,
  // or a command could not end the program.
  EXPECT_THROW(bot.intake(bot.table1, "Me", ".play"), ProgramExit);
}

TEST_F(IntakeTest, ACommandMayRebindItsOwnWordWhileItRuns) {
  // 64 characters are more than common std::string implementations hold inside the object, so the
  // text lives on the heap and would be lost if rebinding destroyed the running handler.
  const std::string kept(64, 'k');
  ASSERT_TRUE(bot.table1.bind("play", [this, kept](const CommandLine&) {
    bot.table1.bind("play", [this](const CommandLine&) { runs.push_back("second"); });
    // Still running the first handler: its own state must be intact.
    runs.push_back("first " + kept);
  }));
  bot.intake(bot.table1, "Me", ".play");
  bot.intake(bot.table1, "Me", ".play");
  EXPECT_EQ(runs, (Runs{"first " + kept, "second"}));
}

TEST_F(IntakeTest, HandlesVeryLongLinesAndControlCharacters) {
  const std::string tail(100'000 - 6, 'z');
  bot.intake(bot.table1, "Me", ".play " + tail);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], "play| " + tail);

  runs.clear();
  // The length is given because the text is counted, not ended by a zero; the zero byte is then
  // added as an eleventh character. The leading blank ends the word "play", and everything from it
  // on has to arrive unchanged.
  const std::string controls = std::string(" \x01\x02\x1b[0m\x7f\r\n", 10) + std::string(1, '\0');
  bot.intake(bot.table1, "Me", ".play" + controls);
  bot.intake(bot.table1, "Me", ".play\tabc");  // a tab does not end the word
  // The length 6 keeps the zero byte inside the text; without it the string would end at ".pl".
  bot.intake(bot.table1, "Me", std::string(".pl\0ay", 6));
  // Behind the prefix this leaves 99,999 dots, which is no word, and the line of blanks below has
  // no word at all.
  bot.intake(bot.table1, "Me", std::string(100'000, '.'));
  bot.intake(bot.table1, "Me", std::string(100'000, ' '));
  EXPECT_EQ(runs, (Runs{"play|" + controls}));
}

class IntakeNobodySignedOnTest : public IntakeTest {
 protected:
  IntakeNobodySignedOnTest() : IntakeTest("") {}
};

TEST_F(IntakeNobodySignedOnTest, RunsOnlyLinesFromAnEmptyScreenName) {
  // Fatal, because the rest of the test means nothing if somebody is signed on.
  ASSERT_EQ(bot.client.OwnScreenName(), "");
  bot.intake(bot.table1, "Me", ".play a");
  bot.intake(bot.table1, "Bob", ".play b");
  EXPECT_TRUE(runs.empty());
  // The sender is compared with the own screen name, which is "" too.
  bot.intake(bot.table1, "", ".play c");
  EXPECT_EQ(runs, (Runs{"play| c"}));
}

TEST_F(IntakeTest, TheProgramsOwnLinesNeverRunAsCommandsWhateverThePrefix) {
  // Bound so that a styled line, which starts with "<font", would be recorded if it were taken for
  // a command under the prefix "<".
  record(bot.table1, "font");
  boxes.answer = MessageBoxAnswer::Yes;
  // Needed before any line is sent: it connects the chat monitor to the tables, so that lines in
  // the room reach intake.
  bot.Form_Load();
  Runs heard;
  bot.Chat3.ChatMsg = [&heard](const std::string&, const std::string& text) {
    heard.push_back(text);
  };
  bot.Chat3.BeginWatch();
  for (const std::string prefix : {"<", "<f", "</", "<font", "", "."}) {
    SCOPED_TRACE("prefix \"" + prefix + "\"");
    // Both lists start empty for each prefix, so the count of three below covers this round's
    // lines alone.
    runs.clear();
    heard.clear();
    bot.form.Label24.Caption = prefix;
    // With "<" every styled reply starts with the font command; with "" a line of the
    // program's could be any command.
    bot.reply(" finished playing [x] Artist: [y]");
    bot.chat.SendChat("<font face=Arial>         unloaded by me");
    bot.chat.SendChat(prefix + "play tune");
    // Gives the room's lines time to be delivered; checked at once, an empty list would prove
    // nothing.
    loop.waitFor(2.0);
    EXPECT_TRUE(runs.empty());
    // The end-of-song watchers still hear every line of the program's.
    EXPECT_EQ(heard.size(), 3u);

    // The same words typed by the user are the user's, and run.
    client.userSends(prefix + "play tune");
    loop.waitFor(1.0);
    // The expected argument is computed because the cut moves with the prefix: "<" gives " tune",
    // an empty prefix gives "tune", and "<font" gives "play tune", since character 6 is then the
    // "p" of the word.
    EXPECT_EQ(runs, Runs{"play|" + CommandLine(prefix + "play tune").argument("play")});
  }
}

TEST_F(IntakeTest, LinesTheUserSendsReachBothTablesThroughTheChatMonitor) {
  // The settings file has to be in the home folder before Form_Load runs.
  home.put("dIr3.ini", "[trig]\r\ntig=.\r\n");
  boxes.answer = MessageBoxAnswer::Yes;
  bot.Form_Load();
  // Exactly one question is expected, and the scripted Yes answers it.
  ASSERT_EQ(boxes.asked, (std::vector<std::string>{"Are you Online???"}));
  ASSERT_EQ(bot.form.commandPrefix(), ".");

  client.userSends(".play some tune");
  loop.waitFor(1.0);
  client.memberSays("Bob", ".play not yours");
  loop.waitFor(1.0);
  client.userSends(".stop");
  loop.waitFor(1.0);
  client.userSends("just talking");
  loop.waitFor(1.0);
  // One entry comes from each table. Bob's line fails on the sender and the last line on the
  // missing prefix; ".stop" has nothing behind the word, so its argument is empty.
  EXPECT_EQ(runs, (Runs{"play| some tune", "stop|"}));
}

}  // namespace
}  // namespace vantro::core
