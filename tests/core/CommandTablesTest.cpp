/*
 * Checks the two command tables and the two steps that turn a chat line into a command. A table
 * holds a fixed list of words; bind attaches a handler to one of them, and match looks up the
 * line's first word behind the prefix and hands back the entry's handler. CommandLine then cuts
 * the argument out of the full text by character position, knowing the word but not the prefix.
 * The word lists are pinned by size, order and uniqueness, so adding or moving a word means
 * changing these tests too.
 */
#include "core/CommandTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vantro::core {
namespace {

using Words = std::vector<std::string>;

TEST(CommandTableWords, HaveTheirSizesAndNoWordTwice) {
  const Words first = makeCommandTable1().words();
  const Words second = makeCommandTable2().words();
  EXPECT_EQ(first.size(), 50u);
  EXPECT_EQ(second.size(), 69u);

  // A set keeps one copy of each word, so a size smaller than the list's means that a word is
  // repeated.
  const std::set<std::string> firstSet(first.begin(), first.end());
  const std::set<std::string> secondSet(second.begin(), second.end());
  // A repeated word would be unreachable behind its first entry.
  EXPECT_EQ(firstSet.size(), first.size());
  EXPECT_EQ(secondSet.size(), second.size());
  for (const std::string& word : first) {
    // A line can be offered to both tables, as the intake tests do, so a word in both could run
    // two commands.
    EXPECT_EQ(secondSet.count(word), 0u) << word << " is in both tables";
  }
}

TEST(CommandTableWords, KeepTheirOrderOfComparison) {
  const Words first = makeCommandTable1().words();
  const Words second = makeCommandTable2().words();
  // Fatal checks, because the iterator arithmetic and indexing below would run off the end of a
  // shorter table.
  ASSERT_EQ(first.size(), 50u);
  ASSERT_EQ(second.size(), 69u);

  EXPECT_EQ(Words(first.begin(), first.begin() + 3), (Words{"length", "cancel", "l"}));
  EXPECT_EQ(Words(first.end() - 2, first.end()), (Words{"exit", "pause"}));
  EXPECT_EQ(second.front(), "upchat");
  EXPECT_EQ(Words(second.end() - 2, second.end()), (Words{"x", "unx"}));

  // Positions counted from 1, as the table is listed.
  EXPECT_EQ(second[35 - 1], "razz");
  EXPECT_EQ(second[36 - 1], "razzmsg");
  // The two constants have to stay equal to the words at places 35 and 36; renaming either word in
  // the table alone breaks the pair.
  EXPECT_EQ(second[35 - 1], kThirdTaunt);
  EXPECT_EQ(second[36 - 1], kThirdTauntMessage);
}

TEST(CommandTableMatch, ComparesPrefixAndWordExactly) {
  struct Case {
    std::string prefix;
    std::string firstWord;
    bool matches;
  };
  // A match needs the first word to be the prefix followed by a table word and nothing else. With
  // "!!", the word "!!!play" leaves "!play", which is no entry; with ".", a lone "." leaves an
  // empty word.
  const std::vector<Case> cases = {
      {".", ".play", true},     {".", ".Play", false}, {".", ". play", false},
      {".", ".playabc", false}, {".", "play", false},  {".", ".pla", false},
      {".", "", false},         {".", ".", false},     {"", "play", true},
      {"", ".play", false},     {"", "PLAY", false},   {"!!", "!!play", true},
      {"!!", "!play", false},   {"!!", "!", false},    {"!!", "!!!play", false},
      {"x", "xx", true},  // "x" is a word of the table
  };
  CommandTable table({"play", "x"});
  for (const Case& c : cases) {
    // No handler is bound here: a non-null result says only that the word is in the table.
    EXPECT_EQ(table.match(c.prefix, c.firstWord) != nullptr, c.matches)
        << "prefix \"" << c.prefix << "\" first word \"" << c.firstWord << "\"";
  }
}

TEST(CommandTableMatch, GivesTheHandlerBoundToTheWord) {
  CommandTable table({"play", "stop"});
  std::string ran;
  EXPECT_TRUE(table.bind("stop", [&](const CommandLine& line) { ran = "stop " + line.text(); }));
  // bind cannot add words. It reports false for one that is not in the list, and "Stop" is not
  // "stop".
  EXPECT_FALSE(table.bind("nosuchword", [](const CommandLine&) {}));
  EXPECT_FALSE(table.bind("Stop", [](const CommandLine&) {}));

  const CommandHandler* stop = table.match(".", ".stop");
  ASSERT_NE(stop, nullptr);
  // Two checks, since match gives a pointer to the handler: null means no such word, while an
  // empty handler means a word with nothing bound.
  ASSERT_TRUE(*stop);
  (*stop)(CommandLine(".stop now"));
  EXPECT_EQ(ran, "stop .stop now");

  // An unbound word still ends the search, with nothing to run.
  const CommandHandler* play = table.match(".", ".play");
  ASSERT_NE(play, nullptr);
  EXPECT_FALSE(*play);
}

TEST(CommandTableMatch, ARebindReplacesTheHandler) {
  CommandTable table({"play"});
  int which = 0;
  table.bind("play", [&](const CommandLine&) { which = 1; });
  table.bind("play", [&](const CommandLine&) { which = 2; });
  (*table.match(".", ".play"))(CommandLine(".play"));
  EXPECT_EQ(which, 2);
}

TEST(CommandLineArgument, IsTheTextFromWordLengthPlusTwoUntrimmed) {
  struct Case {
    std::string text;
    std::string word;
    std::string argument;
  };
  // The argument starts at character word length + 2, counted from 1. For "play" that is character
  // 6: the blank in ".play abc", the "a" in "play abc" and the "y" in "!!play abc". Only a prefix
  // of one character makes it start right behind the word, and that blank is kept.
  const std::vector<Case> cases = {
      {".play abc", "play", " abc"},
      {".play", "play", ""},
      {".play ", "play", " "},  // exactly as long as the position
      {".play  two  blanks ", "play", "  two  blanks "},
      {"play abc", "play", "abc"},      // empty prefix: one character further on
      {"!!play abc", "play", "y abc"},  // two-character prefix: one character short
      {".p song", "p", " song"},
      {".x", "x", ""},
      {"", "play", ""},
      // Positions count characters of the UTF-8 text, not bytes.
      {"\u2022font Verdana", "font", " Verdana"},
      {"\u00a7p 1", "p", " 1"},
      {"\u00a7x B\u00f6b", "x", " B\u00f6b"},
      {"\u2022p\u00e9", "p", "\u00e9"},
      {"\u2022n \u00e9t\u00e9", "n", " \u00e9t\u00e9"},
      {"\U0001F3B5l 2", "l", " 2"},
      {".play \u00e9lan", "play", " \u00e9lan"},
      {"\u00e9\u00e9play abc", "play", "y abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandLine(c.text).argument(c.word), c.argument) << c.text;
  }
}

TEST(CommandLineArgument, HandlesAVeryLongLine) {
  // ".play " takes 6 characters, so the whole line is exactly 100,000 long and the positions below
  // are its last character and the one after it.
  const std::string tail(100'000 - 6, 'x');
  const std::string text = ".play " + tail;
  ASSERT_EQ(text.size(), 100'000u);
  EXPECT_EQ(CommandLine(text).argument("play"), " " + tail);
  EXPECT_EQ(CommandLine(text).argumentFrom(100'000), "x");
  EXPECT_EQ(CommandLine(text).argumentFrom(100'001), "");
}

TEST(CommandLineArgument, NeverCutsACharacterInTwo) {
  // A byte that is not UTF-8 counts as one character; a whole character is never split.
  const CommandLine line("\xff\xfe\u00e9\u2022x");
  EXPECT_EQ(line.argumentFrom(2), "\xfe\u00e9\u2022x");
  EXPECT_EQ(line.argumentFrom(3), "\u00e9\u2022x");
  EXPECT_EQ(line.argumentFrom(4), "\u2022x");
  EXPECT_EQ(line.argumentFrom(5), "x");
  EXPECT_EQ(line.argumentFrom(6), "");
}

TEST(CommandLineArgument, PositionsCountFromOne) {
  const CommandLine line("abc");
  EXPECT_EQ(line.argumentFrom(1), "abc");
  EXPECT_EQ(line.argumentFrom(3), "c");
  // One past the last character is a valid position and gives an empty text, not an error.
  EXPECT_EQ(line.argumentFrom(4), "");
}

}  // namespace
}  // namespace vantro::core
