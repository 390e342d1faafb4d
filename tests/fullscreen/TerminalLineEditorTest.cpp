// The input line of the full screen: editing keys on UTF-8 text, the history of lines sent, and
// the part of a long line that the row shows.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "fullscreen/LineEditor.h"
#include "fullscreen/TextCells.h"

namespace vantro::fullscreen {
namespace {

// Keys as words: <L> <R> <H> <E> <WL> <WR> <DEL> <BS> <^W> <^U> <^K>; any other word is typed,
// with "_" standing for a blank.
void press(LineEditor& editor, const std::string& keys) {
  std::istringstream words(keys);
  std::string word;
  while (words >> word) {
    if (word == "<L>")
      editor.left();
    else if (word == "<R>")
      editor.right();
    else if (word == "<H>")
      editor.home();
    else if (word == "<E>")
      editor.end();
    else if (word == "<WL>")
      editor.wordLeft();
    else if (word == "<WR>")
      editor.wordRight();
    else if (word == "<DEL>")
      editor.deleteForward();
    else if (word == "<BS>")
      editor.backspace();
    else if (word == "<^W>")
      editor.deleteWordBack();
    else if (word == "<^U>")
      editor.deleteToStart();
    else if (word == "<^K>")
      editor.deleteToEnd();
    else {
      for (char& c : word) {
        if (c == '_') c = ' ';
      }
      editor.insertUtf8(word);
    }
  }
}

// The text with "|" where the cursor stands.
std::string shown(const LineEditor& editor) {
  std::u32string text = editor.text();
  text.insert(editor.cursor(), U"|");
  return encodeUtf8(text);
}

struct EditCase {
  const char* what;
  const char* keys;
  const char* expected;
};

class LineEditorKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditorKeys, LeaveTheTextAndCursor) {
  LineEditor editor(10);
  press(editor, GetParam().keys);
  EXPECT_EQ(shown(editor), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditorKeys,
    ::testing::Values(
        EditCase{"typing appends", "hello_room", "hello room|"},
        EditCase{"left then typing inserts", "helo <L> l", "hell|o"},
        EditCase{"left stops at the start", "ab <L> <L> <L> x", "x|ab"},
        EditCase{"right stops at the end", "ab <H> <R> <R> <R> x", "abx|"},
        EditCase{"home and end", "middle <H> [ <E> ]", "[middle]|"},
        EditCase{"backspace at the start does nothing", "ab <H> <BS>", "|ab"},
        EditCase{"delete under the cursor", "abc <H> <DEL>", "|bc"},
        EditCase{"delete at the end does nothing", "abc <DEL>", "abc|"},
        EditCase{"word left to the start of the word", "one_two_three <WL>", "one two |three"},
        EditCase{"word left over blanks", "one_two___ <WL>", "one |two   "},
        EditCase{"word right past the next word", "one_two_three <H> <WR>", "one| two three"},
        EditCase{"word right from a blank", "one_two <H> <R> <R> <R> <WR>", "one two|"},
        EditCase{"delete word back", "play_some_song <^W>", "play some |"},
        EditCase{"delete to start", "abc_def <WL> <^U>", "|def"},
        EditCase{"delete to end", "abc_def <WL> <^K>", "abc |"},
        // Multi-byte characters move and go as one.
        EditCase{"accented letters are one step", "caf\xc3\xa9 <L> <BS>", "ca|\xc3\xa9"},
        EditCase{"wide characters are one step", "\xe6\x97\xa5\xe6\x9c\xac <L> x",
                 "\xe6\x97\xa5x|\xe6\x9c\xac"},
        EditCase{"emoji backspace", "a\xf0\x9f\x8e\xb5 <BS>", "a|"},
        // Pasted text: control characters never reach the line.
        EditCase{"broken UTF-8 becomes a replacement character", "a\xff", "a\xef\xbf\xbd|"}),
    [](const auto& test) {
      std::string name = test.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(LineEditorTest, APasteKeepsNoControlCharactersAndTabsBecomeBlanks) {
  LineEditor editor(10);
  editor.insert(
      U"a\x1b[31mb\x07"
      U"c\td");
  EXPECT_EQ(editor.utf8(), "a[31mbc d");
}

TEST(LineEditorTest, HistoryWalksBackAndKeepsTheLineBeingTyped) {
  LineEditor editor(10);
  for (const char* line : {".play one", ".font?", ".font?", ""}) {
    editor.insertUtf8(line);
    EXPECT_EQ(editor.submit(), line);
  }
  editor.insertUtf8("half typ");
  const std::vector<std::string> walk = {".font?", ".play one", ".play one"};
  for (const std::string& expected : walk) {
    editor.historyUp();
    EXPECT_EQ(editor.utf8(), expected);
    EXPECT_EQ(editor.cursor(), editor.text().size());
  }
  editor.historyDown();
  EXPECT_EQ(editor.utf8(), ".font?");
  editor.historyDown();
  EXPECT_EQ(editor.utf8(), "half typ");
  editor.historyDown();
  EXPECT_EQ(editor.utf8(), "half typ");
}

TEST(LineEditorTest, AnEditedRecallIsSentAndTheHistoryKeepsTheOriginal) {
  LineEditor editor(10);
  editor.insertUtf8(".play one");
  editor.submit();
  editor.historyUp();
  editor.insertUtf8("two");
  EXPECT_EQ(editor.submit(), ".play onetwo");
  editor.historyUp();
  EXPECT_EQ(editor.utf8(), ".play onetwo");
  editor.historyUp();
  EXPECT_EQ(editor.utf8(), ".play one");
}

TEST(LineEditorTest, HistoryKeepsOnlyItsLimit) {
  LineEditor editor(2);
  for (const char* line : {"a", "b", "c"}) {
    editor.insertUtf8(line);
    editor.submit();
  }
  editor.historyUp();
  editor.historyUp();
  editor.historyUp();
  EXPECT_EQ(editor.utf8(), "b");
}

struct ViewCase {
  const char* what;
  const char* text;
  std::size_t cursor;
  int width;
  const char* visible;
  int cursorColumn;
};

class InputViewCases : public ::testing::TestWithParam<ViewCase> {};

TEST_P(InputViewCases, KeepTheCursorOnTheRow) {
  const ViewCase& c = GetParam();
  const InputView view = inputView(decodeUtf8(c.text), c.cursor, c.width);
  EXPECT_EQ(encodeUtf8(view.visible), c.visible);
  EXPECT_EQ(view.cursorColumn, c.cursorColumn);
  EXPECT_LT(view.cursorColumn, c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputViewCases,
    ::testing::Values(
        ViewCase{"short line", "hello", 5, 10, "hello", 5},
        ViewCase{"long line, cursor at the end", "abcdefghijklmnop", 16, 10, "klmnop", 6},
        ViewCase{"long line, cursor at the start", "abcdefghijklmnop", 0, 10, "abcdefghij", 0},
        ViewCase{"line filling the row", "abcdefghij", 10, 10, "fghij", 5},
        ViewCase{"wide characters count two columns",
                 "\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6"
                 "\x97\xa5",
                 6, 8, "\xe6\x97\xa5\xe6\x97\xa5", 4}));

}  // namespace
}  // namespace vantro::fullscreen
