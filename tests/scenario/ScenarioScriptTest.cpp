#include "scenario/ScenarioScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../support/TestPaths.h"

namespace vantro::scenario {
namespace {

using Words = std::vector<std::string>;

const ScenarioPaths kPaths{"/music", "/home/prog"};

Script parseOk(std::string_view text, const ScenarioPaths& paths = kPaths) {
  auto result = parseScenario(text, paths);
  if (const auto* error = std::get_if<ParseError>(&result)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<Script>(std::move(result));
}

// ---- splitting a line into words ----

struct GoodLine {
  std::string line;
  Words words;
};

class SplitWordsGood : public testing::TestWithParam<GoodLine> {};

TEST_P(SplitWordsGood, GivesTheWords) {
  auto result = scenario::splitWords(GetParam().line);
  ASSERT_TRUE(std::holds_alternative<Words>(result))
      << std::get<scenario::WordsError>(result).message << " at "
      << std::get<scenario::WordsError>(result).offset;
  EXPECT_EQ(std::get<Words>(result), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitWordsGood,
    testing::Values(GoodLine{"", {}}, GoodLine{" \t ", {}}, GoodLine{"user Bob", {"user", "Bob"}},
                    GoodLine{"  a\t\tb  ", {"a", "b"}},
                    GoodLine{"say \"hello world\"", {"say", "hello world"}},
                    GoodLine{"x \"\"", {"x", ""}}, GoodLine{"\"\"", {""}},
                    GoodLine{"\"a\" \"b\"", {"a", "b"}},
                    GoodLine{R"(x "q\"b\\s\tt\rr\nn")", {"x", "q\"b\\s\tt\rr\nn"}},
                    GoodLine{R"(x "\\")", {"x", "\\"}},
                    // A backslash is only special inside quotes: Windows paths stay bare.
                    GoodLine{R"(mp3 C:\music\a.mp3)", {"mp3", R"(C:\music\a.mp3)"}},
                    GoodLine{"x \"#not a comment\"", {"x", "#not a comment"}},
                    GoodLine{"say Zoë \"é ü\"", {"say", "Zoë", "é ü"}}));

struct BadLine {
  std::string line;
  std::size_t offset;
  std::string message;
};

class SplitWordsBad : public testing::TestWithParam<BadLine> {};

TEST_P(SplitWordsBad, NamesTheOffsetAndFault) {
  auto result = scenario::splitWords(GetParam().line);
  ASSERT_TRUE(std::holds_alternative<scenario::WordsError>(result));
  const auto& error = std::get<scenario::WordsError>(result);
  EXPECT_EQ(error.offset, GetParam().offset);
  EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitWordsBad,
                         testing::Values(BadLine{"x \"abc", 2, "missing closing quote"},
                                         BadLine{R"(x "a\")", 2,
                                                 "missing closing quote"},  // the quote is escaped
                                         BadLine{R"(x "abc\)", 2, "missing closing quote"},
                                         BadLine{R"(x "a\qb")", 4, "unknown escape \\q"},
                                         BadLine{"x \"ab\"c", 6, "text after closing quote"},
                                         BadLine{"x \"a\"\"b\"", 5, "text after closing quote"},
                                         BadLine{"x a\"b", 3, "quote inside a word"},
                                         BadLine{"x ab\"", 4, "quote inside a word"}));

// ---- numbers ----

TEST(ParseSeconds, AcceptsDigitsWithAnOptionalFraction) {
  EXPECT_EQ(scenario::parseSeconds("0"), 0.0);
  EXPECT_EQ(scenario::parseSeconds("007"), 7.0);
  EXPECT_EQ(scenario::parseSeconds("2.5"), 2.5);
  EXPECT_EQ(scenario::parseSeconds("0.125"), 0.125);
  for (const char* bad :
       {"", ".", "1.", ".5", "1.2.3", "-1", "+1", " 1", "1 ", "1e3", "inf", "nan", "0x10", "1,5"}) {
    EXPECT_EQ(scenario::parseSeconds(bad), std::nullopt) << bad;
  }
}

TEST(ParseCount, AcceptsUnsignedIntegersThatFit) {
  EXPECT_EQ(scenario::parseCount("0"), 0u);
  EXPECT_EQ(scenario::parseCount("42"), 42u);
  EXPECT_EQ(scenario::parseCount("18446744073709551615"), 18446744073709551615u);
  for (const char* bad : {"", "18446744073709551616", "-1", "+1", "1.0", "1 ", "x"}) {
    EXPECT_EQ(scenario::parseCount(bad), std::nullopt) << bad;
  }
}

// ---- malformed files ----

struct BadScript {
  std::string text;
  int line;
  std::string message;
};

class ParseScenarioBad : public testing::TestWithParam<BadScript> {};

TEST_P(ParseScenarioBad, NamesTheLine) {
  auto result = scenario::parseScenario(GetParam().text, kPaths);
  ASSERT_TRUE(std::holds_alternative<scenario::ParseError>(result)) << GetParam().text;
  const auto& error = std::get<scenario::ParseError>(result);
  EXPECT_EQ(error.line, GetParam().line) << error.message;
  EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Words, ParseScenarioBad,
    testing::Values(BadScript{"start\nfoo\n", 2, "unknown directive \"foo\""},
                    BadScript{"room \"Lobby\nstart\n", 1, "missing closing quote at column 6"},
                    BadScript{"\n# note\nroom a\"b\nstart\n", 3, "quote inside a word"},
                    BadScript{"room Lobby\r\nuser \"a\\x\"\r\nstart\r\n", 2, "unknown escape \\x"},
                    BadScript{"\xEF\xBB\xBF"
                              "foo\nstart\n",
                              1, "unknown directive \"foo\""}));

INSTANTIATE_TEST_SUITE_P(
    ArgumentCounts, ParseScenarioBad,
    testing::Values(BadScript{"user\nstart\n", 1, "wrong number of words"},
                    BadScript{"user a b\nstart\n", 1, "wrong number of words"},
                    BadScript{"member\nstart\n", 1, "wrong number of words"},
                    BadScript{"member a b c\nstart\n", 1, "wrong number of words"},
                    BadScript{"mp3 a.mp3 3 Artist\nstart\n", 1,
                              "usage: mp3 PATH SECONDS [ARTIST TITLE]"},
                    BadScript{"mp3 a.mp3 3 A T extra\nstart\n", 1, "wrong number of words"},
                    BadScript{"start now\n", 1, "wrong number of words"},
                    BadScript{"start\nrun\n", 2, "wrong number of words"},
                    BadScript{"start\nexpect-file a\n", 2, "usage: expect-file NAME TEXT"},
                    BadScript{"ignored\nstart\n", 1, "usage: ignored NAME"},
                    BadScript{"start\nexpect-silent\n", 2, "usage: expect-silent SECONDS"},
                    BadScript{"start\nat 1 say Bob\n", 2, "usage: at T say NAME TEXT"},
                    BadScript{"start\nat 1\n", 2, "needs a time and a directive"},
                    BadScript{"cd-disc\nstart\n", 1, "usage: cd-disc SECONDS [SECONDS...]"},
                    BadScript{"cd-none 3\nstart\n", 1, "wrong number of words"}));

INSTANTIATE_TEST_SUITE_P(
    ArgumentKinds, ParseScenarioBad,
    testing::Values(BadScript{"seed x\nstart\n", 1, "whole number expected, not \"x\""},
                    BadScript{"seed -1\nstart\n", 1, "whole number"},
                    BadScript{"seed 99999999999999999999999\nstart\n", 1, "whole number"},
                    BadScript{"refuse Lobby two\nstart\n", 1, "whole number"},
                    BadScript{"latency 1.\nstart\n", 1, "number of seconds"},
                    BadScript{"latency -0.5\nstart\n", 1, "number of seconds"},
                    BadScript{"mp3 a.mp3 long\nstart\n", 1, "number of seconds"},
                    BadScript{"cd-disc 180 long 200\nstart\n", 1,
                              "number of seconds expected, not \"long\""},
                    BadScript{"online maybe\nstart\n", 1, "yes or no"},
                    BadScript{"online YES\nstart\n", 1, "yes or no"},
                    BadScript{"answer Delete maybe\nstart\n", 1, "yes, no, ok or cancel"},
                    BadScript{"start\nrun soon\n", 2, "number of seconds"},
                    BadScript{"enter-delay soon\nstart\n", 1, "number of seconds"},
                    BadScript{"start\nexpect-silent -2\n", 2, "number of seconds"},
                    BadScript{"start\nat x say Bob hi\n", 2, "time \"x\" is not a number"},
                    BadScript{"start\nat 1 transfer-end up\n", 2, "upload or download expected"},
                    BadScript{"start\nat 1 transfer-percent upload half\n", 2, "whole number"},
                    BadScript{"start\nat 1 transfer-time Upload soon\n", 2,
                              "upload or download expected, not \"Upload\""}));

INSTANTIATE_TEST_SUITE_P(
    Ordering, ParseScenarioBad,
    testing::Values(BadScript{"", 1, "missing \"start\""},
                    BadScript{"room Lobby\nuser Bob\n", 2, "missing \"start\""},
                    BadScript{"start\nroom Lobby\n", 2, "\"room\" after start"},
                    BadScript{"expect x\nstart\n", 1, "\"expect\" before start"},
                    BadScript{"at 1 say Bob hi\nstart\n", 1, "\"say\" before start"},
                    BadScript{"start\nstart\n", 2, "second \"start\""},
                    BadScript{"start\nat 1 start\n", 2, "second \"start\""},
                    BadScript{"start\nsay Bob hi\n", 2, "\"say\" needs a time"},
                    BadScript{"start\nat 1 expect x\n", 2, "\"expect\" is not written \"at T\""},
                    BadScript{"at 1 room Lobby\nstart\n", 1, "\"room\" is not written \"at T\""},
                    BadScript{"start\nat 1 expect-silent 2\n", 2, "is not written \"at T\""},
                    BadScript{"start\nenter-delay 1\n", 2, "\"enter-delay\" after start"},
                    BadScript{"start\nignored Bob\n", 2, "\"ignored\" after start"},
                    BadScript{"start\nat 5 send a\nat 4.5 send b\n", 3,
                              "time goes backwards (4.5 after 5)"},
                    BadScript{"start\nrun 5\nat 4 send b\n", 3, "time goes backwards"},
                    BadScript{"start\nat 5 send a\nrun 4\n", 3, "time goes backwards"},
                    BadScript{"start\nrun 5\nexpect x\nrun 2\n", 4, "time goes backwards"}));

// ---- good files ----

TEST(ParseScenario, SplitsAFullScriptIntoWorldAndTimeline) {
  // CR LF line ends, comments (indented too), blank lines and no newline at the end.
  const Script script = parseOk(
      "# greeting scenario\r\n"
      "user Bob\r\n"
      "online yes\r\n"
      "\r\n"
      "room Lobby\r\n"
      "member \"Ann Lee\" Lobby\r\n"
      "  # the jukebox\r\n"
      "mp3 $MUSIC/a.mp3 2.5 \"The Band\" Song\r\n"
      "answer \"Delete \" no\r\n"
      "start\r\n"
      "at 1 say \"Ann Lee\" \"!play a\"\r\n"
      "run 3\r\n"
      "expect \"Now playing: Song\"");

  ASSERT_EQ(script.world.size(), 6u);
  EXPECT_EQ(script.world[0].name, "user");
  EXPECT_EQ(script.world[0].line, 2);
  EXPECT_EQ(script.world[0].args, Words{"Bob"});
  EXPECT_EQ(script.world[2].name, "room");
  EXPECT_EQ(script.world[2].line, 5);
  EXPECT_EQ(script.world[3].args, (Words{"Ann Lee", "Lobby"}));
  EXPECT_EQ(script.world[4].args, (Words{"/music/a.mp3", "2.5", "The Band", "Song"}));
  EXPECT_EQ(script.world[4].at, std::nullopt);
  EXPECT_EQ(script.world[5].args, (Words{"Delete ", "no"}));

  ASSERT_EQ(script.timeline.size(), 3u);
  EXPECT_EQ(script.timeline[0].name, "say");
  EXPECT_EQ(script.timeline[0].line, 11);
  EXPECT_EQ(script.timeline[0].at, 1.0);
  EXPECT_EQ(script.timeline[0].args, (Words{"Ann Lee", "!play a"}));
  EXPECT_EQ(script.timeline[1].name, "run");
  EXPECT_EQ(script.timeline[1].at, 3.0);
  EXPECT_EQ(script.timeline[1].args, Words{"3"});
  EXPECT_EQ(script.timeline[2].name, "expect");
  EXPECT_EQ(script.timeline[2].line, 13);
  EXPECT_EQ(script.timeline[2].at, std::nullopt);
  EXPECT_EQ(script.timeline[2].args, Words{"Now playing: Song"});
}

TEST(ParseScenario, OptionalArgumentsAreAllOrNothing) {
  const Script script =
      parseOk("member Ann\nmember Ann Lobby\nmp3 a.mp3 1\nmp3 b.mp3 1 Artist Title\nstart\n");
  ASSERT_EQ(script.world.size(), 4u);
  EXPECT_EQ(script.world[0].args.size(), 1u);
  EXPECT_EQ(script.world[1].args.size(), 2u);
  EXPECT_EQ(script.world[2].args.size(), 2u);
  EXPECT_EQ(script.world[3].args.size(), 4u);
}

TEST(ParseScenario, AcceptsEveryReplyAndEqualTimes) {
  const Script script = parseOk(
      "answer a yes\nanswer b no\nanswer c ok\nanswer d cancel\nstart\n"
      "at 2 send x\nat 2.0 type y\nrun 2\nat 2 join Ann\nrun 10.25\nat 10.25 leave Ann\n");
  EXPECT_EQ(script.world.size(), 4u);
  ASSERT_EQ(script.timeline.size(), 6u);
  EXPECT_EQ(script.timeline[5].at, 10.25);
  EXPECT_EQ(script.timeline[5].args, Words{"Ann"});
}

TEST(ParseScenario, TransferDirectivesTakeTheirKindFirst) {
  const Script script = parseOk(
      "start\nat 1 upload \"A B.mp3\"\nat 2 transfer-percent upload 40\n"
      "at 3 transfer-time download \"About 3 minutes remaining.\"\nat 4 transfer-end download\n");
  ASSERT_EQ(script.timeline.size(), 4u);
  EXPECT_EQ(script.timeline[0].args, (std::vector<std::string>{"A B.mp3"}));
  EXPECT_EQ(script.timeline[1].args, (std::vector<std::string>{"upload", "40"}));
  EXPECT_EQ(script.timeline[2].args,
            (std::vector<std::string>{"download", "About 3 minutes remaining."}));
  EXPECT_EQ(script.timeline[3].args, (std::vector<std::string>{"download"}));
}

TEST(ParseScenario, AnEmptyTimelineIsAllowed) {
  const Script script = parseOk("start");
  EXPECT_TRUE(script.world.empty());
  EXPECT_TRUE(script.timeline.empty());
}

TEST(ParseScenario, ReplacesPathsInEveryArgumentAfterUnquoting) {
  const Script script = parseOk(
      "file \"$HOME/notes x.txt\" \"music in $MUSIC, home in $HOME\"\n"
      "ini $HOME/a.ini \"$MUSIC\" key $MUSIC$HOME\n"
      "start\n"
      "expect-file $HOME/b.txt \\$HOME\n");
  ASSERT_EQ(script.world.size(), 2u);
  EXPECT_EQ(script.world[0].args,
            (Words{"/home/prog/notes x.txt", "music in /music, home in /home/prog"}));
  EXPECT_EQ(script.world[1].args, (Words{"/home/prog/a.ini", "/music", "key", "/music/home/prog"}));
  // Outside quotes a backslash is an ordinary character.
  EXPECT_EQ(script.timeline[0].args, (Words{"/home/prog/b.txt", "\\/home/prog"}));
}

TEST(ExpandPaths, DoesNotRescanWhatItInserted) {
  const ScenarioPaths paths{"/m/$HOME", "/h/$MUSIC"};
  EXPECT_EQ(scenario::expandPaths("$MUSIC|$HOME", paths), "/m/$HOME|/h/$MUSIC");
  EXPECT_EQ(scenario::expandPaths("$MUSI $HOM $", paths), "$MUSI $HOM $");
}

// A disc is one directive with a length for each of its tracks.
TEST(ParseScenario, RepeatsTheLastArgumentWhereTheDirectiveAllows) {
  const Script script = parseOk("cd-disc 180\ncd-disc 180 200.5 240\nstart\n");
  ASSERT_EQ(script.world.size(), 2U);
  EXPECT_EQ(script.world[0].args, (Words{"180"}));
  EXPECT_EQ(script.world[1].args, (Words{"180", "200.5", "240"}));
}

// A second row of the same name would never be reached.
TEST(DirectiveTable, NamesAreUnique) {
  std::set<std::string_view> names;
  for (const auto& spec : scenario::directiveTable()) {
    EXPECT_TRUE(names.insert(spec.name).second) << spec.name;
  }
}

// The scenario guide's tables name every directive, as a script writes it.
TEST(DirectiveTable, EveryDirectiveIsInTheScenarioGuide) {
  std::ifstream guide(platform::testutil::sourceFolder() / "docs" / "SCENARIOS.md");
  ASSERT_TRUE(guide) << "docs/SCENARIOS.md";
  std::string tableRows;
  for (std::string line; std::getline(guide, line);) {
    if (line.starts_with("| `")) tableRows += line + "\n";
  }
  for (const auto& spec : scenario::directiveTable()) {
    const std::string written = "`" +
                                std::string(spec.timing == scenario::Timing::At ? "at T " : "") +
                                std::string(spec.name);
    const bool found = tableRows.find(written + " ") != std::string::npos ||
                       tableRows.find(written + "`") != std::string::npos;
    EXPECT_TRUE(found) << spec.name;
  }
}

}  // namespace
}  // namespace vantro::scenario
