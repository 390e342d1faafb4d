// The taunts, sup and the message commands on the simulated client, judged by the whole transcript
// after start-up and by dIr3.ini and dIr3.dat afterwards.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

#include "BotRun.h"
#include "scenario/ScenarioRunner.h"

namespace vantro::program {
namespace {

using testing_support::reply;
using testing_support::sent;

// --- the three taunts ---

struct TauntWord {
  const char* word;
  const char* section;  // of its message in dIr3.ini
  const char* key;
  // The line for a person found, with the handle "DJ"; and for a target nobody has.
  std::string (*found)(const std::string& person, const std::string& message);
  std::string (*notFound)(const std::string& target);
};

const TauntWord kStfu{"stfu", "stfu", "stf",
                      [](const std::string& person, const std::string& message) {
                        return "[" + person + "] " + message;
                      },
                      [](const std::string& target) { return "[" + target + "] not found"; }};
// Two blanks between the verb and the bracket, and a blank before "lamer".
const TauntWord kSlap{"slap", "slap", "slp",
                      [](const std::string& person, const std::string& message) {
                        return "DJ slaps  [" + person + "] " + message;
                      },
                      [](const std::string& target) { return target + " lamer not found"; }};
// One blank before the bracket, none before "lamer".
const TauntWord kRazz{"razz", "razz", "raz",
                      [](const std::string& person, const std::string& message) {
                        return "DJ razzes [" + person + "] " + message;
                      },
                      [](const std::string& target) { return target + "lamer not found"; }};

struct TauntCase {
  const char* name;
  std::string after;    // the text after the word on the typed line
  std::string person;   // the one taunted; empty: nobody found
  std::string target;   // what the not-found line names
  std::string message;  // the stored message, "-" for none
};

class Taunt : public ::testing::TestWithParam<std::tuple<TauntWord, TauntCase>> {};

// Ann, bob123, Bob and the user Me sit in the room, in that order.
TEST_P(Taunt, TauntsTheFirstPersonHoldingTheTargetOrSaysNobody) {
  const auto& [taunt, c] = GetParam();
  const std::string line = "." + std::string(taunt.word) + c.after;
  const std::string message = c.message == "-" ? ""
                                               : "ini dIr3.ini " + std::string(taunt.section) +
                                                     " " + taunt.key + " \"" + c.message + "\"\n";
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "ini dIr3.ini handle set DJ\nmember Ann\nmember bob123\nmember Bob\n" +
                            message + "start\nat 1 send \"" + line + "\"\nrun 4\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::string stored = c.message == "-" ? "" : c.message;
  // A person found is taunted after 0.8 and 0.7 s; nobody found is said at once.
  const std::string answer = c.person.empty() ? reply("1.100", taunt.notFound(c.target))
                                              : reply("2.600", taunt.found(c.person, stored));
  EXPECT_EQ(run.transcript, sent("1.050", line) + answer);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Taunt,
    ::testing::Combine(
        ::testing::Values(kStfu, kSlap, kRazz),
        ::testing::Values(
            TauntCase{"WholeName", " Ann", "Ann", "", "get a room"},
            TauntCase{"PartOfANameInCapitals", " BO", "bob123", "", "get a room"},
            TauntCase{"BlanksAroundTheTarget", "   bob  ", "bob123", "", "get a room"},
            // Nothing after the word: everyone holds the empty target, the first person is taken.
            TauntCase{"NoTarget", "", "Ann", "", "get a room"},
            TauntCase{"OnlyABlank", " ", "Ann", "", "get a room"},
            // The first in the room's order wins over a name that equals the target.
            TauntCase{"FirstInTheRoomsOrder", " bob", "bob123", "", "get a room"},
            TauntCase{"Nobody", " zed", "", "zed", "get a room"},
            // The user is not among the room's people.
            TauntCase{"TheUserIsNeverTaunted", " me", "", "me", "get a room"},
            TauntCase{"TargetTrimmedInTheNotFoundLine", "  zed  ", "", "zed", "get a room"},
            // A message never set: the line ends with the bracket and its blank.
            TauntCase{"MessageNeverSet", " Ann", "Ann", "", "-"})),
    [](const ::testing::TestParamInfo<std::tuple<TauntWord, TauntCase>>& row) {
      return std::string(std::get<0>(row.param).word) + "_" + std::get<1>(row.param).name;
    });

// A taunt line of four characters or fewer holds no target: nothing at all happens.
TEST(Taunts, WithoutAPrefixTheBareWordDoesNothing) {
  const BotRun run = runBot(
      "member Ann\nstart\nat 1 send stfu\nat 2 send slap\nat 3 send razz\nat 4 send \"stfu \"\n"
      "run 7\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  // "stfu " is five characters: its target starts past the end of the line, so it is empty.
  EXPECT_EQ(run.transcript, sent("1.050", "stfu") + sent("2.050", "slap") + sent("3.050", "razz") +
                                sent("4.050", "stfu ") + reply("5.600", "[Ann] "));
}

// The message is read from dIr3.ini when the taunt is made: the stored value has lost the blank
// that separated it from the command word.
TEST(Taunts, MessageSetFromTheRoomIsReadBackFromTheFile) {
  const BotRun run = runBot(
      std::string(kDotPrefix) +
      "member Ann\nstart\nat 1 send \".stfumsg  hush now\"\nat 2 send \".stfu ann\"\nrun 5\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".stfumsg  hush now") +
                                reply("1.100", " new stfu msg [  hush now]") +
                                sent("2.050", ".stfu ann") + reply("3.600", "[Ann] hush now"));
}

// --- sup ---

TEST(Sup, KeepsTheLeadingBlankOfTheNameAndReadsItsMessage) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "ini dIr3.ini supmsg sup \"whats good\"\nstart\n"
                            "at 1 send \".sup Ann\"\nat 2 send .sup\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".sup Ann") + reply("1.100", "hey [ Ann] whats good") +
                                sent("2.050", ".sup") + reply("2.100", "hey [] whats good"));
}

// --- the message commands ---

struct MessageCase {
  const char* word;
  const char* reply;  // before "[" + value + "]"
  const char* ini;    // dIr3.ini afterwards, after the prefix's section
  const char* dat;    // dIr3.dat afterwards
};

class MessageCommand : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageCommand, WritesDir3IniThenItsMirrorAndReplies) {
  const MessageCase& c = GetParam();
  const std::string line = "." + std::string(c.word) + " be nice";
  const BotRun run = runBot(std::string(kDotPrefix) + "start\nat 1 send \"" + line + "\"\nrun 2\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            sent("1.050", line) + reply("1.100", std::string(c.reply) + "[ be nice]"));
  EXPECT_EQ(run.file("dIr3.ini"), "[trig]\r\ntig=.\r\n" + std::string(c.ini));
  EXPECT_EQ(run.file("dIr3.dat"), c.dat);
}

INSTANTIATE_TEST_SUITE_P(
    Words, MessageCommand,
    ::testing::Values(MessageCase{"stfumsg", " new stfu msg ", "[stfu]\r\nSTF= be nice\r\n",
                                  "[stfumsg]\r\nSTF1= be nice\r\n"},
                      MessageCase{"slapmsg", " new slap msg ", "[slap]\r\nSLP= be nice\r\n",
                                  "[slapmsg]\r\nSLP1= be nice\r\n"},
                      MessageCase{"razzmsg", " new razz msg ", "[razz]\r\nRAZ= be nice\r\n",
                                  "[razzmsg]\r\nRAZ1= be nice\r\n"},
                      MessageCase{"supmsg", " new supmsg ", "[supmsg]\r\nSUP= be nice\r\n",
                                  "[supmsg]\r\nSUP1= be nice\r\n"},
                      MessageCase{"prmsg", " new pr msg ", "[pre]\r\nPR= be nice\r\n",
                                  "[prmsg]\r\nPRE1= be nice\r\n"}),
    [](const ::testing::TestParamInfo<MessageCase>& row) { return std::string(row.param.word); });

// A line break typed into a message cannot break dIr3.ini.
TEST(MessageCommands, LineBreakInAMessageStaysInsideItsValue) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "member Ann\nstart\nat 1 send \".slapmsg a\\r\\n[trig]\\r\\ntig=!\"\n"
                            "at 2 send .trig?\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_NE(run.transcript.find(reply("2.100", " current trig [.]")), std::string::npos)
      << run.transcript;
  EXPECT_EQ(run.file("dIr3.ini"), "[trig]\r\ntig=.\r\n[slap]\r\nSLP= a  [trig]  tig=!\r\n");
}

}  // namespace
}  // namespace vantro::program
