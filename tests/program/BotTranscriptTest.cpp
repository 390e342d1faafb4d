// The whole bot on scenarios run in-process, judged by its complete transcript: a line the bot
// must ignore shows as the line alone, with nothing after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "BotRun.h"
#include "platform/Files.h"
#include "scenario/ScenarioRunner.h"

namespace vantro::program {
namespace {

// --- dispatch ---

struct DispatchCase {
  const char* name;
  std::string world;
  std::string action;
  std::string transcript;
};

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, RunsOnlyTheUsersLineWithTheExactPrefixAndWord) {
  const DispatchCase& c = GetParam();
  const BotRun run = runBot(c.world + "start\n" + c.action + "\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, c.transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Dispatch,
    ::testing::Values(
        DispatchCase{"UsersCommand", std::string(kDotPrefix), "at 1 send .font?",
                     "1.050 Me: .font?\n1.100 Me: " + plainReply(" current font []") + "\n"},
        DispatchCase{"SameLineFromAMember", std::string(kDotPrefix), "at 1 say Bob .font?",
                     "1.000 Bob: .font?\n"},
        DispatchCase{"LeadingBlank", std::string(kDotPrefix), "at 1 send \" .font?\"",
                     "1.050 Me:  .font?\n"},
        DispatchCase{"UpperCaseWord", std::string(kDotPrefix), "at 1 send .FONT?",
                     "1.050 Me: .FONT?\n"},
        DispatchCase{"WordRunOnIntoText", std::string(kDotPrefix), "at 1 send .font?abc",
                     "1.050 Me: .font?abc\n"},
        DispatchCase{"EmptyPrefixWithoutSettings", "", "at 1 send font?",
                     "1.050 Me: font?\n1.100 Me: " + plainReply(" current font []") + "\n"},
        // The argument starts at a fixed position that assumes a one-character prefix.
        DispatchCase{"TwoCharacterPrefixCutsTheArgument", "ini dIr3.ini trig tig !!\n",
                     "at 1 send \"!!font Arial\"",
                     "1.050 Me: !!font Arial\n1.100 Me: <font face=><font color=#><font "
                     "color=#> </font><font face=t Arial> new text font set [t Arial]\n"}),
    caseName<DispatchCase>);

// --- the handle query without a handle ---

TEST(HandleQuery, EmptyHandleDrawsOneOfFourScoldingsAndAllOfThemOccur) {
  const std::vector<std::string> scoldings = {" error: [Me] doesnt have a handle",
                                              " error: no handle set ",
                                              " set your lame handle first", " set a handle dork"};
  std::set<std::string> seen;
  for (int seed = 1; seed <= 64; ++seed) {
    const BotRun run = runBot(std::string(kDotPrefix) + "seed " + std::to_string(seed) +
                              "\nstart\nat 1 send .handle?\nrun 3\n");
    ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
    bool known = false;
    for (const std::string& scolding : scoldings) {
      if (run.transcript == "1.050 Me: .handle?\n1.100 Me: " + plainReply(scolding) + "\n") {
        seen.insert(scolding);
        known = true;
      }
    }
    EXPECT_TRUE(known) << "seed " << seed << ":\n" << run.transcript;
  }
  EXPECT_EQ(seen.size(), scoldings.size());
}

// --- ignoring people in the room ---

// What x says to the person it ignored, and when it finds nobody, as the room shows them.
const std::vector<std::string> kIgnoreTaunts = {
    " shut the fuck up",
    " go back under your bridge, troll",
    " welcome to lamerville",
    " open up for the sock",
    " let play hide'n seek you hide first",
    " nobody asked you, clown",
    " if i want to hear an asshole i would have farted"};
const std::vector<std::string> kNobodyToIgnore = {" is this bish even in the room...?",
                                                  " damn lamer was not found", " lamer not found"};

// The transcript with each reply line's drawn ending written as {taunt} or {nobody}, so a case
// can be compared whole whatever the draw.
std::string drawsNamed(const std::string& transcript) {
  std::string named;
  std::size_t from = 0;
  while (from < transcript.size()) {
    std::size_t end = transcript.find('\n', from);
    if (end == std::string::npos) end = transcript.size();
    std::string line = transcript.substr(from, end - from);
    auto name = [&line](const std::vector<std::string>& endings, const std::string& placeholder) {
      for (const std::string& ending : endings) {
        if (line.ends_with("]" + ending)) {
          line = line.substr(0, line.size() - ending.size()) + placeholder;
          return;
        }
      }
    };
    name(kIgnoreTaunts, "{taunt}");
    name(kNobodyToIgnore, "{nobody}");
    named += line + "\n";
    from = end + 1;
  }
  return named;
}

std::string ignoreEvents(const std::string& at, const std::string& person, const char* state) {
  const std::string quoted = "\"" + person + "\"";
  return at + " # member-window " + quoted + " opened\n" + at + " # member-window " + quoted +
         " closed\n" + at + " # ignore " + quoted + " " + state + "\n";
}

struct IgnoreCase {
  const char* name;
  std::string people;  // member directives
  std::string line;    // sent at 1
  std::string after;   // the transcript after the line itself
};

class IgnoreCommands : public ::testing::TestWithParam<IgnoreCase> {};

TEST_P(IgnoreCommands, WorkTheFirstPersonHoldingThePartialName) {
  const IgnoreCase& c = GetParam();
  const BotRun run =
      runBot(std::string(kDotPrefix) + c.people + "start\nat 1 send \"" + c.line + "\"\nrun 5\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(drawsNamed(run.transcript), "1.050 Me: " + c.line + "\n" + c.after);
}

const std::string kAnnAndBob = "member Ann\nmember bob\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, IgnoreCommands,
    ::testing::Values(
        IgnoreCase{"XWithFourCharacters", kAnnAndBob, ".x b", ""},
        IgnoreCase{
            "XWithFiveCharacters", kAnnAndBob, ".x bo",
            ignoreEvents("1.050", "bob", "on") + "2.600 Me: " + plainReply("[bob]{taunt}") + "\n"},
        IgnoreCase{
            "XWithoutRegardToCaseOrBlanks", kAnnAndBob, ".x   BOB  ",
            ignoreEvents("1.050", "bob", "on") + "2.600 Me: " + plainReply("[bob]{taunt}") + "\n"},
        IgnoreCase{"XOnTwoMatchesTakesTheFirst", "member Alicia\nmember Alice\n", ".x alic",
                   ignoreEvents("1.050", "Alicia", "on") +
                       "2.600 Me: " + plainReply("[Alicia]{taunt}") + "\n"},
        IgnoreCase{"XOnBobWithBobbyBeforeBob", "member bobby\nmember bob\n", ".x bob",
                   ignoreEvents("1.050", "bobby", "on") +
                       "2.600 Me: " + plainReply("[bobby]{taunt}") + "\n"},
        // Blanks only: the empty name is held by everybody, so the first person is taken.
        IgnoreCase{
            "XWithBlanksOnly", kAnnAndBob, ".x   ",
            ignoreEvents("1.050", "Ann", "on") + "2.600 Me: " + plainReply("[Ann]{taunt}") + "\n"},
        IgnoreCase{"XNeverPicksTheUser", kAnnAndBob, ".x me",
                   "1.100 Me: " + plainReply("[me]{nobody}") + "\n"},
        IgnoreCase{"XOnNobody", kAnnAndBob, ".x zed",
                   "1.100 Me: " + plainReply("[zed]{nobody}") + "\n"},
        IgnoreCase{"UnxWithFourCharacters", "member Ann\nmember bob\nignored bob\n", ".unx", ""},
        IgnoreCase{"UnxOnNobodyAnswersAtOnce", kAnnAndBob, ".unx zed",
                   "1.100 Me: " + plainReply("[zed] not found") + "\n"},
        IgnoreCase{"UnxOnAnIgnoredPerson", "member Ann\nmember bob\nignored bob\n", ".unx BO",
                   ignoreEvents("1.050", "bob", "off") +
                       "2.600 Me: " + plainReply("[bob]got unxed on good behavior") + "\n"}),
    caseName<IgnoreCase>);

TEST(IgnoreCommands, XThenUnxHidesThePersonsLinesAndShowsThemAgain) {
  const BotRun run = runBot(std::string(kDotPrefix) + kAnnAndBob +
                            "start\nat 1 send \".x bob\"\nat 3 say bob hidden\nat 3.5 say Ann "
                            "shown\nat 4 send \".unx bob\"\nat 6 say bob back\nrun 7\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(drawsNamed(run.transcript),
            "1.050 Me: .x bob\n" + ignoreEvents("1.050", "bob", "on") +
                "2.600 Me: " + plainReply("[bob]{taunt}") +
                "\n3.500 Ann: shown\n4.050 Me: .unx bob\n" + ignoreEvents("4.050", "bob", "off") +
                "5.600 Me: " + plainReply("[bob]got unxed on good behavior") +
                "\n6.000 bob: back\n");
}

// Every taunt and every "not found" line comes up, each drawn with the clock as its seed.
TEST(IgnoreCommands, SeedsDrawEachOfTheSevenTauntsAndTheThreeNotFoundLines) {
  std::set<std::string> taunts;
  std::set<std::string> nobodies;
  for (int seed = 1; seed <= 64; ++seed) {
    const BotRun run =
        runBot(std::string(kDotPrefix) + kAnnAndBob + "seed " + std::to_string(seed) +
               "\nstart\nat 1 send \".x zed\"\nat 3 send \".x bob\"\nrun 5\n");
    ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
    const std::string head = "1.050 Me: .x zed\n1.100 Me: " + plainReply("[zed]");
    const std::string middle = "\n3.050 Me: .x bob\n" + ignoreEvents("3.050", "bob", "on") +
                               "4.600 Me: " + plainReply("[bob]");
    bool known = false;
    for (const std::string& nobody : kNobodyToIgnore) {
      for (const std::string& taunt : kIgnoreTaunts) {
        if (run.transcript == head + nobody + middle + taunt + "\n") {
          nobodies.insert(nobody);
          taunts.insert(taunt);
          known = true;
        }
      }
    }
    EXPECT_TRUE(known) << "seed " << seed << ":\n" << run.transcript;
  }
  EXPECT_EQ(taunts.size(), kIgnoreTaunts.size());
  EXPECT_EQ(nobodies.size(), kNobodyToIgnore.size());
}

// --- where the settings go ---

struct StoredSetting {
  const char* word;
  std::string ini;     // dIr3.ini after the command
  std::string mirror;  // dIr3.dat after the command
};

class SettingFiles : public ::testing::TestWithParam<StoredSetting> {};

TEST_P(SettingFiles, CommandWritesUpperCasedKeyAndMirrorKey) {
  const StoredSetting& s = GetParam();
  const BotRun run =
      runBot(std::string(kDotPrefix) + "start\nat 1 send \"." + s.word + " Value\"\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.file("dIr3.ini"), s.ini);
  EXPECT_EQ(run.file("dIr3.dat"), s.mirror);
}

std::string iniAfterDotPrefix(std::string_view section, std::string_view key) {
  return "[trig]\r\ntig=.\r\n[" + std::string(section) + "]\r\n" + std::string(key) + "= Value\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SettingFiles,
    ::testing::Values(
        StoredSetting{"font", iniAfterDotPrefix("font", "FOO"), "[font]\r\nFOO1= Value\r\n"},
        StoredSetting{"afont", iniAfterDotPrefix("afont", "GOO"), "[afont]\r\nGOO1= Value\r\n"},
        StoredSetting{"acolor", iniAfterDotPrefix("acolor", "KOO"), "[acolor]\r\nKOO1= Value\r\n"},
        StoredSetting{"fcolor", iniAfterDotPrefix("fcolor", "KAA"), "[fcolor]\r\nKAA1= Value\r\n"},
        StoredSetting{"ascii", iniAfterDotPrefix("ascii", "DEE"), "[ascii]\r\nDEE1= Value\r\n"},
        StoredSetting{"handle", iniAfterDotPrefix("handle", "SET"), "[handle]\r\nSET1= Value\r\n"},
        // The prefix replaces the key it was read from.
        StoredSetting{"trig", "[trig]\r\nTIG= Value\r\n", "[trigger]\r\nTIG1= Value\r\n"}),
    [](const ::testing::TestParamInfo<StoredSetting>& row) { return std::string(row.param.word); });

// --- replies ---

TEST(TextColour, ReplyKeepsTheBlankUntilTheColoursAreReadBack) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "start\nat 1 send \".fcolor 00ff00\"\nat 2 send \".font X\"\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            "1.050 Me: .fcolor 00ff00\n"
            "1.100 Me: <font face=><font color=#><font color=# 00ff00> </font><font face=> font "
            "color set [ 00ff00]\n"
            "2.050 Me: .font X\n"
            "2.100 Me: <font face=><font color=#><font color=#00ff00> </font><font face= X> new "
            "text font set [ X]\n");
}

TEST(Exit, SaysGoodbyeEndsAndAnswersNothingAfterwards) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "start\nat 1 send .exit\nat 2 send .font?\nat 3 say Bob hello\n"
                            "run 4\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            "1.050 Me: .exit\n1.100 Me: " + plainReply(" vantro player \u00b2\u00b7\u00ba ") +
                "\n"
                "1.150 Me: <font face=>         unloaded by \n"
                "1.150 # exit\n"
                "2.050 Me: .font?\n"
                "3.000 Bob: hello\n");
}

// --- bad input ---

TEST(BadInput, HundredThousandCharacterLineIsAnsweredWhole) {
  const std::string value = " " + std::string(99'994, 'x');
  const std::string line = ".font" + value;
  ASSERT_EQ(line.size(), 100'000u);
  const BotRun run = runBot(std::string(kDotPrefix) + "start\nat 1 send \"" + line + "\"\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::string expected =
      "1.050 Me: " + line +
      "\n1.100 Me: <font face=><font color=#><font color=#> </font><font face=" + value +
      "> new text font set [" + value + "]\n";
  // Compared without printing: a failure would fill the log with x's.
  EXPECT_EQ(run.transcript.size(), expected.size());
  EXPECT_TRUE(run.transcript == expected) << run.transcript.substr(0, 200);
}

TEST(BadInput, ControlCharactersStayInsideTheirLine) {
  // Tab and CR travel as scenario escapes, byte 1 as itself.
  const std::string value =
      " a\tb\rc\x01"
      "d";
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "start\nat 1 send \".font a\\tb\\rc\x01"
                            "d\"\n"
                            "at 2 say Bob \"x\\ty\\rz\x01\"\nat 3 send .font?\nrun 4\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::string style =
      "<font face=><font color=#><font color=#> </font><font face=" + value + ">";
  EXPECT_EQ(run.transcript, "1.050 Me: .font" + value + "\n1.100 Me: " + style +
                                " new text font set [" + value +
                                "]\n"
                                "2.000 Bob: x\ty\rz\x01\n"
                                "3.050 Me: .font?\n3.100 Me: " +
                                style + " current font [" + value + "]\n");
  // The stored value cannot add a line to the settings file.
  EXPECT_EQ(run.file("dIr3.ini"),
            "[trig]\r\ntig=.\r\n[font]\r\nFOO= a\tb c\x01"
            "d\r\n");
}

// A settings file the bot cannot use: the values read as empty, and the style commands still
// change the live style and answer; the save that failed is said.
struct BrokenSettings {
  const char* name;
  std::string world;
  std::function<void(const fs::path& home)> breakIt;
  std::string action;
  std::string transcript;
  std::optional<std::string> iniAfter;  // nullopt: not a readable file
  std::string mirrorAfter;              // the mirror is written all the same
};

class UnusableSettings : public ::testing::TestWithParam<BrokenSettings> {};

TEST_P(UnusableSettings, StyleCommandStillChangesTheLabelAndReplies) {
  const BrokenSettings& c = GetParam();
  const BotRun run = runBot(c.world + "start\n" + c.action + "\nrun 3\n", c.breakIt);
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, c.transcript);
  EXPECT_EQ(run.file("dIr3.ini"), c.iniAfter);
  EXPECT_EQ(run.file("dIr3.dat"), c.mirrorAfter);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsFile, UnusableSettings,
    ::testing::Values(
        // Nothing can be read, so there is no prefix either.
        BrokenSettings{"IniIsAFolder", "",
                       [](const fs::path& home) { fs::create_directory(home / "dIr3.ini"); },
                       "at 1 send \"font Arial\"\nat 2 send font?",
                       "1.050 Me: font Arial\n"
                       "1.050 # could not save dIr3.ini\n"
                       "1.100 Me: <font face=><font color=#><font color=#> </font><font "
                       "face=Arial> new text font set [Arial]\n"
                       "2.050 Me: font?\n"
                       "2.100 Me: <font face=><font color=#><font color=#> </font><font "
                       "face=Arial> current font [Arial]\n",
                       std::nullopt, "[font]\r\nFOO1=Arial\r\n"},
        BrokenSettings{"IniIsReadOnly", std::string(kDotPrefix) + "ini dIr3.ini font foo Arial\n",
                       [](const fs::path& home) { platform::setReadOnly(home / "dIr3.ini", true); },
                       "at 1 send \".font Verdana\"\nat 2 send .font?",
                       "1.050 Me: .font Verdana\n"
                       "1.050 # could not save dIr3.ini\n"
                       "1.100 Me: <font face=><font color=#><font color=#> </font><font face= "
                       "Verdana> new text font set [ Verdana]\n"
                       "2.050 Me: .font?\n"
                       "2.100 Me: <font face=><font color=#><font color=#> </font><font face= "
                       "Verdana> current font [ Verdana]\n",
                       "[trig]\r\ntig=.\r\n[font]\r\nfoo=Arial\r\n",
                       "[font]\r\nFOO1= Verdana\r\n"}),
    caseName<BrokenSettings>);

// --- the program's own lines ---

// Whatever the prefix, a line the program typed never runs as a command: with "<" every styled
// reply would otherwise be a font command whose reply is a longer font command, for ever.
class OwnReplies : public ::testing::TestWithParam<const char*> {};

TEST_P(OwnReplies, NeverRunAsCommandsAndTheUsersLinesStillDo) {
  const std::string prefix = GetParam();
  const BotRun run = runBot("ini dIr3.ini trig tig \"" + prefix + "\"\nstart\nat 1 send \"" +
                            prefix + "font?\"\nrun 10\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            "1.050 Me: " + prefix + "font?\n1.100 Me: " + plainReply(" current font []") + "\n");
}

INSTANTIATE_TEST_SUITE_P(Prefixes, OwnReplies, ::testing::Values("<", "<f", "</", "<font", "", "."),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                           return "Prefix" + std::to_string(row.index);
                         });

TEST(OwnReplies, SettingThePrefixThatStartsEveryReplyLeavesTheRoomQuietAndTheFilesSmall) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "start\nat 1 send \".trig <\"\nat 9 send \"<font Arial\"\n"
                            "run 20\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.050 Me: .trig <\n1.100 Me: " + plainReply(" new trigger [  < ]") +
                                "\n9.050 Me: <font Arial\n"
                                "9.100 Me: <font face=><font color=#><font color=#> </font><font "
                                "face= Arial> new text font set [ Arial]\n");
  EXPECT_EQ(run.file("dIr3.ini"), "[trig]\r\nTIG= <\r\n[font]\r\nFOO= Arial\r\n");
  EXPECT_EQ(run.file("dIr3.dat"), "[trigger]\r\nTIG1= <\r\n[font]\r\nFOO1= Arial\r\n");
}

TEST(OwnReplies, AStoredPrefixThatStartsEveryReplyDoesNotStartALoopAtStartUp) {
  const BotRun run = runBot("ini dIr3.ini trig tig <\nstart\nrun 10\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "");
}

// --- characters, not bytes ---

INSTANTIATE_TEST_SUITE_P(
    Characters, Dispatch,
    ::testing::Values(
        DispatchCase{"BulletPrefix", "ini dIr3.ini trig tig \u2022\n",
                     "at 1 send \"\u2022font Verdana\"",
                     "1.050 Me: \u2022font Verdana\n1.100 Me: <font face=><font color=#><font "
                     "color=#> </font><font face= Verdana> new text font set [ Verdana]\n"},
        DispatchCase{"SectionSignPrefix", "ini dIr3.ini trig tig \u00a7\n",
                     "at 1 send \"\u00a7handle J\u00f6rg\"",
                     "1.050 Me: \u00a7handle J\u00f6rg\n1.100 Me: " +
                         plainReply(" handle set to [ J\u00f6rg]") + "\n"}),
    caseName<DispatchCase>);

// --- numbers typed in the room ---

constexpr std::string_view kThreeTunes =
    "ini dIr3.ini trig tig .\nini dIr3.ini dIr3dir dir $MUSIC\n"
    "mp3 \"A - Tune One.mp3\" 4\nmp3 \"B - Tune Two.mp3\" 4\nmp3 \"C - Tune Three.mp3\" 4\n";

// What the transcript shows from `line` on.
std::string from(const std::string& transcript, const std::string& line) {
  const std::size_t at = transcript.find(line);
  return at == std::string::npos ? "(no " + line + ")\n" + transcript : transcript.substr(at);
}

struct IndexCase {
  const char* name;
  std::string command;  // typed at 6, once the three matches are listed
  std::string after;    // the transcript from that line on
};

class SelectionIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(SelectionIndex, IsCheckedAgainstTheListAndSelectsOnlyAWholeNumberOfIt) {
  const IndexCase& c = GetParam();
  const BotRun run =
      runBot(std::string(kThreeTunes) + "start\nat 1 send \".play tune\"\nat 6 send \"" +
             c.command + "\"\nrun 6.5\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(from(run.transcript, "6.050 Me: "), "6.050 Me: " + c.command + "\n" + c.after);
}

const std::string kSelectsNothing =
    "6.100 Me: " + plainReply(" playing selection [] Artist: []") + "\n";
const std::string kLimitIsThree =
    "6.100 Me: " + plainReply(" \u00b7 index must be 3 or lower") + "\n";
const std::string kNotANumber = "6.100 Me: " + plainReply("  index must be a number morron") + "\n";

INSTANTIATE_TEST_SUITE_P(
    Indexes, SelectionIndex,
    ::testing::Values(
        IndexCase{"Two", ".p 2",
                  "6.050 # load \"$MUSIC/C - Tune Three.mp3\"\n6.050 # play \"$MUSIC/C - Tune "
                  "Three.mp3\"\n6.100 Me: " +
                      plainReply(" playing selection [Tune Three] Artist: [C]") + "\n"},
        IndexCase{"BlanksAround", ".p  1 ",
                  "6.050 # load \"$MUSIC/B - Tune Two.mp3\"\n6.050 # play \"$MUSIC/B - Tune "
                  "Two.mp3\"\n6.100 Me: " +
                      plainReply(" playing selection [Tune Two] Artist: [B]") + "\n"},
        IndexCase{"WholeWithPoint", ".p 1.0",
                  "6.050 # load \"$MUSIC/B - Tune Two.mp3\"\n6.050 # play \"$MUSIC/B - Tune "
                  "Two.mp3\"\n6.100 Me: " +
                      plainReply(" playing selection [Tune Two] Artist: [B]") + "\n"},
        IndexCase{"EqualToTheCount", ".p 3", kSelectsNothing},
        IndexCase{"NumberThenLetter", ".p 1x", kSelectsNothing},
        IndexCase{"QuestionMark", ".p ?", kSelectsNothing},
        IndexCase{"Fraction", ".p 1.5", kSelectsNothing},
        IndexCase{"Hexadecimal", ".p 0x1", kSelectsNothing},
        IndexCase{"Exponent", ".p 1e0", kSelectsNothing},
        IndexCase{"Negative", ".p -1", kSelectsNothing},
        IndexCase{"AboveTheCount", ".p 4", kLimitIsThree},
        IndexCase{"Huge", ".p 99999999999999999999", kLimitIsThree},
        IndexCase{"HugeFraction", ".p 4.5", kLimitIsThree},
        IndexCase{"Digits400", ".p " + std::string(400, '9'), kLimitIsThree},
        IndexCase{"Infinity", ".p inf", kNotANumber},
        IndexCase{"NotANumber", ".p nan", kNotANumber}, IndexCase{"Nothing", ".p", kNotANumber},
        IndexCase{"LengthOfTheFirst", ".l 0",
                  "6.050 # load \"$MUSIC/A - Tune One.mp3\"\n6.050 # stop \"$MUSIC/A - Tune "
                  "One.mp3\"\n6.100 Me: " +
                      plainReply(" length of [Tune One] Artist: [A] is 0:4") + "\n"},
        IndexCase{"LengthAboveTheCount", ".l 7", kLimitIsThree}),
    caseName<IndexCase>);

struct VolumeCase {
  const char* name;
  std::string level;
  std::string reply;
  std::string event;  // "" when the volume must not change
};

class VolumeLevel : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeLevel, IsAPlainDecimalWithinThePlayersRange) {
  const VolumeCase& c = GetParam();
  const BotRun run =
      runBot(std::string(kDotPrefix) + "start\nat 1 send \".vol" + c.level + "\"\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::string shown = run.transcript.substr(run.transcript.find('\n') + 1);
  EXPECT_NE(shown.find("Me: " + plainReply(c.reply) + "\n"), std::string::npos) << shown;
  if (c.event.empty()) {
    EXPECT_EQ(shown.find("# volume"), std::string::npos) << shown;
  } else {
    EXPECT_NE(shown.find("# volume " + c.event + "\n"), std::string::npos) << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, VolumeLevel,
    ::testing::Values(VolumeCase{"Loudest", " 100", " volume set: 100%", "0"},
                      VolumeCase{"Silent", " 0", " volume set: 0%", "-2500"},
                      VolumeCase{"HalfToEven", " 50.5", " volume set: 50.5%", "-1238"},
                      VolumeCase{"Quietest", " -300", " volume set: -300%", "-10000"},
                      VolumeCase{"BelowTheQuietest", " -301", " error: type in a number 1-100", ""},
                      VolumeCase{"AboveTheMaximum", " 101", " hey dork [100] is the max volume",
                                 ""},
                      VolumeCase{"Infinity", " inf", " error: type in a number 1-100", ""},
                      VolumeCase{"InfinityWord", " infinity", " error: type in a number 1-100", ""},
                      VolumeCase{"NotANumber", " nan", " error: type in a number 1-100", ""},
                      VolumeCase{"MinusInfinity", " -inf", " error: type in a number 1-100", ""},
                      VolumeCase{"HugeExponent", " 1e999", " error: type in a number 1-100", ""},
                      VolumeCase{"Exponent", " 1e2", " error: type in a number 1-100", ""},
                      VolumeCase{"Letters", " abc", " error: type in a number 1-100", ""},
                      VolumeCase{"Nothing", "", " error: type in a number 1-100", ""},
                      VolumeCase{"HugeNegative", " -" + std::string(400, '9'),
                                 " error: type in a number 1-100", ""}),
    caseName<VolumeCase>);

// --- the MP3 folder ---

TEST(SetFolder, ARelativeFolderIsStoredAbsolute) {
  const fs::path before = fs::current_path();
  const BotRun run =
      runBot(std::string(kDotPrefix) +
                 "mp3 \"A - One.mp3\" 4\nstart\nat 1 send \".setdir music\"\nrun 3\n",
             [](const fs::path& home) { fs::current_path(home.parent_path()); });
  fs::current_path(before);
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::string music = (run.folders.home().parent_path() / "music").string();
  EXPECT_EQ(run.transcript,
            "1.050 Me: .setdir music\n1.100 Me: " + plainReply(" dir set [music]") + "\n");
  EXPECT_EQ(run.file("dIr3.ini"), "[trig]\r\ntig=.\r\n[Dir3dir]\r\nDIR=" + music + "\r\n");
  EXPECT_EQ(run.file("dIr3.dat"), "[Dir3dir]\r\nDIR1=" + music + "\r\n");
}

// --- room tools ---

constexpr std::string_view kRoomWorld =
    "ini dIr3.ini trig tig .\nini dIr3.ini handle set DJ\nini dIr3.ini pre pr \"says hi to\"\n"
    "room Lobby\n";

TEST(RoomTools, ExamineListAndCountTheRoomAsItWasSeen) {
  const BotRun run = runBot(std::string(kRoomWorld) +
                            "member Bob\nmember Ann Den\nmember Cy Den\nmember Dee Den\nstart\n"
                            "at 1 send .cxrm\nat 2 send \".exrm Den\"\nat 8 join Eve\n"
                            "at 9 send .sxrm\nat 14 send .cxrm\nrun 15\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            "1.050 Me: .cxrm\n"
            "1.100 Me: " +
                plainReply(" there [0] peepz in pr []") +
                "\n"
                "2.050 Me: .exrm Den\n"
                "2.100 Me: <font color=#><font color=#>DJ going to exam pr [ Den]\n"
                "2.100 # keyword \"aol://2719:2-2- Den\"\n"
                "2.100 # keyword \"aol://2719:2-2- Den\"\n"
                "2.300 # room \"Den\" entered\n"
                "4.450 # keyword \"aol://2719:2-2-Lobby\"\n"
                "4.450 # keyword \"aol://2719:2-2-Lobby\"\n"
                "4.650 # room \"Lobby\" entered\n"
                "5.600 Me: " +
                plainReply("DJ returned to [Lobby]") +
                "\n"
                "9.050 Me: .sxrm\n"
                "9.100 Me: " +
                plainReply(" scrolling peepz in pr [ Den]") +
                "\n"
                // 0.75 s after each entry line.
                "9.150 Me: " +
                plainReply("Ann \u00b7 [0]") +
                "\n"
                "9.950 Me: " +
                plainReply("Cy \u00b7 [1]") +
                "\n"
                "10.750 Me: " +
                plainReply("Dee \u00b7 [2]") +
                "\n"
                // Counted as seen, not as the room is now.
                "14.050 Me: .cxrm\n"
                "14.100 Me: " +
                plainReply(" there [3] peepz in pr [ Den]") + "\n");
  EXPECT_EQ(run.transcript.find("Eve"), std::string::npos);
}

struct WayBackCase {
  const char* name;
  int refusals;
  bool full;
};

class ExamineWayBack : public ::testing::TestWithParam<WayBackCase> {};

// The user closes the examined room's window, so on the way back no room answers while the home
// room refuses: exactly three attempts are reported as a full room.
TEST_P(ExamineWayBack, ThreeAttemptsAreAFullRoom) {
  const WayBackCase& c = GetParam();
  const BotRun run = runBot(std::string(kRoomWorld) + "member Ann Den\nrefuse Lobby " +
                            std::to_string(c.refusals) +
                            "\nstart\nat 1 send \".exrm Den\"\nat 3 close-room\nrun 10\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_NE(run.transcript.find(plainReply("DJ returned to [Lobby]")), std::string::npos)
      << run.transcript;
  EXPECT_EQ(run.transcript.find("<font color=#><font color=#> full\n") != std::string::npos, c.full)
      << run.transcript;
}

INSTANTIATE_TEST_SUITE_P(Attempts, ExamineWayBack,
                         ::testing::Values(WayBackCase{"One", 0, false},
                                           WayBackCase{"Two", 2, false},
                                           WayBackCase{"Three", 3, true},
                                           WayBackCase{"Four", 4, false}),
                         caseName<WayBackCase>);

TEST(RoomTools, BustTriesUntilTheRoomLetsTheUserIn) {
  struct Case {
    int refusals;
    std::string count;
  };
  for (const Case& c : {Case{0, " In [1] Try"}, Case{1, " In [1] Try"}, Case{2, " In [2] Tries"},
                        Case{5, " In [5] Tries"}}) {
    const BotRun run =
        runBot(std::string(kRoomWorld) + "refuse Full " + std::to_string(c.refusals) +
               "\nstart\nat 1 send \".bust Full\"\nrun 10\n");
    ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
    EXPECT_NE(run.transcript.find(plainReply("DJ busted into [ Full]") + "\n"), std::string::npos)
        << run.transcript;
    EXPECT_NE(run.transcript.find(plainReply(c.count) + "\n"), std::string::npos) << run.transcript;
  }
}

TEST(RoomTools, BustGivesUpSilentlyWhenTheAttemptsRunOut) {
  const BotRun run = runBot(std::string(kRoomWorld) +
                            "ini dIr3.ini limits roomattempts 3\nrefuse Full 50\nstart\n"
                            "at 1 send \".bust Full\"\nrun 20\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript.find("busted"), std::string::npos) << run.transcript;
  // The address typed once before the attempts, then once in each of the three.
  std::size_t keywords = 0;
  for (std::size_t at = run.transcript.find("# keyword"); at != std::string::npos;
       at = run.transcript.find("# keyword", at + 1)) {
    ++keywords;
  }
  EXPECT_EQ(keywords, 4u);
}

TEST(RoomTools, PrivateRoomGreetsTheRoomReachedInAnySpelling) {
  const BotRun run = runBot(std::string(kRoomWorld) +
                            "room \"The Den\"\nstart\nat 1 send \".pr the den\"\nrun 4\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            "1.050 Me: .pr the den\n"
            "1.050 # keyword \"aol://2719:2-2- THE DEN\"\n"
            "1.250 # room \"The Den\" entered\n"
            "3.100 Me: " +
                plainReply("DJ says hi to [The Den]") + "\n");
}

TEST(RoomTools, PrivateRoomSaysNothingWhenTheRoomOpensTooLate) {
  const BotRun run = runBot(std::string(kRoomWorld) +
                            "enter-delay 2.5\nstart\nat 1 send \".pr slowroom\"\nrun 8\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            "1.050 Me: .pr slowroom\n"
            "1.050 # keyword \"aol://2719:2-2- SLOWROOM\"\n"
            "3.550 # room \"SLOWROOM\" entered\n");
}

}  // namespace
}  // namespace vantro::program
