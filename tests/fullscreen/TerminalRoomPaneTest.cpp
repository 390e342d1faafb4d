// The room pane of the full screen: room lines read back from the terminal text with their
// colours, wrapped with words kept whole, and the scrollback paged while lines keep coming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fullscreen/RoomPane.h"
#include "fullscreen/StyledText.h"
#include "fullscreen/TextCells.h"
#include "fullscreen/WordWrap.h"
#include "program/HtmlToTerminal.h"

namespace vantro::fullscreen {
namespace {

// Test bodies are members of ::testing::Test, whose Run() would hide the run of text.
using TextRun = Run;

std::vector<std::string> plainRows(const std::vector<StyledLine>& rows) {
  std::vector<std::string> texts;
  for (const StyledLine& row : rows) texts.push_back(encodeUtf8(plainText(row)));
  return texts;
}

StyledLine plain(const std::string& text) {
  StyledLine line;
  append(line, decodeUtf8(text), Style{});
  return line;
}

TEST(StyledTextTest, TheRoomsFontColoursComeBackAsRuns) {
  const std::string html =
      "<font color=#ff0000>red <b>bold</b></font> plain<br><u>next</u> &amp; done";
  const std::vector<StyledLine> lines = parseTerminalText(program::htmlToTerminal(html, true));
  ASSERT_EQ(lines.size(), 2u);
  Style red;
  red.colour = 0xff0000;
  Style redBold = red;
  redBold.bold = true;
  Style underlined;
  underlined.underline = true;
  EXPECT_EQ(lines[0],
            (StyledLine{TextRun{U"red ", red}, TextRun{U"bold", redBold}, TextRun{U" plain", {}}}));
  EXPECT_EQ(lines[1], (StyledLine{TextRun{U"next", underlined}, TextRun{U" & done", {}}}));
}

TEST(StyledTextTest, UnknownEscapesAreDroppedAndTextWithoutEscapesIsOneRun) {
  EXPECT_EQ(parseTerminalText("a\x1b[2Jb\x1b[?25lc")[0], (StyledLine{TextRun{U"abc", {}}}));
  EXPECT_EQ(parseTerminalText("Me: hi")[0], (StyledLine{TextRun{U"Me: hi", {}}}));
}

struct WrapCase {
  const char* what;
  const char* text;
  int width;
  std::vector<std::string> rows;
};

class WrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapCases, KeepWordsWhole) {
  EXPECT_EQ(plainRows(wrapLine(plain(GetParam().text), GetParam().width)), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapCases,
    ::testing::Values(WrapCase{"fits", "Bob: hi all", 20, {"Bob: hi all"}},
                      WrapCase{"exact width", "abcde", 5, {"abcde"}},
                      WrapCase{"breaks at the last blank",
                               "Me: play some song now",
                               12,
                               {"Me: play", "some song", "now"}},
                      WrapCase{"blanks at a break are dropped", "one      two", 5, {"one", "two"}},
                      WrapCase{"a word longer than the row is cut",
                               "ab abcdefghij",
                               4,
                               {"ab", "abcd", "efgh", "ij"}},
                      WrapCase{"empty line is one empty row", "", 10, {""}},
                      WrapCase{"wide characters take two columns",
                               "\xe6\x97\xa5\xe6\x97\xa5 \xe6\x97\xa5\xe6\x97\xa5",
                               5,
                               {"\xe6\x97\xa5\xe6\x97\xa5", "\xe6\x97\xa5\xe6\x97\xa5"}},
                      WrapCase{"width below one", "ab", 0, {"a", "b"}}));

TEST(WordWrapTest, StylesStayWithTheirCharactersAcrossRows) {
  Style red;
  red.colour = 0xff0000;
  StyledLine line;
  append(line, U"plain ", Style{});
  append(line, U"redword", red);
  const std::vector<StyledLine> rows = wrapLine(line, 8);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (StyledLine{TextRun{U"plain", {}}}));
  EXPECT_EQ(rows[1], (StyledLine{TextRun{U"redword", red}}));
}

TEST(RoomPaneTest, ShowsTheNewestRowsAtTheBottom) {
  RoomPane pane(100);
  for (int i = 1; i <= 5; ++i) pane.add(plain("line " + std::to_string(i)));
  EXPECT_EQ(plainRows(pane.rows(20, 3)), (std::vector<std::string>{"line 3", "line 4", "line 5"}));
  EXPECT_EQ(plainRows(pane.rows(20, 10)).size(), 5u);
  // A narrower pane wraps again.
  EXPECT_EQ(plainRows(pane.rows(4, 2)), (std::vector<std::string>{"line", "5"}));
}

TEST(RoomPaneTest, PagingBackHoldsTheViewWhileLinesArrive) {
  RoomPane pane(100);
  for (int i = 1; i <= 10; ++i) pane.add(plain("line " + std::to_string(i)));
  pane.rows(20, 3);
  pane.pageUp(3);
  EXPECT_TRUE(pane.scrolledBack());
  EXPECT_EQ(plainRows(pane.rows(20, 3)), (std::vector<std::string>{"line 6", "line 7", "line 8"}));
  pane.add(plain("line 11"));
  EXPECT_EQ(plainRows(pane.rows(20, 3)), (std::vector<std::string>{"line 6", "line 7", "line 8"}));
  // Never past the first line.
  for (int i = 0; i < 20; ++i) pane.pageUp(3);
  EXPECT_EQ(plainRows(pane.rows(20, 3)), (std::vector<std::string>{"line 1", "line 2", "line 3"}));
  for (int i = 0; i < 20; ++i) pane.pageDown(3);
  EXPECT_FALSE(pane.scrolledBack());
  EXPECT_EQ(plainRows(pane.rows(20, 3)),
            (std::vector<std::string>{"line 9", "line 10", "line 11"}));
}

TEST(RoomPaneTest, KeepsOnlyItsLimitOfLines) {
  RoomPane pane(3);
  for (int i = 1; i <= 5; ++i) pane.add(plain("line " + std::to_string(i)));
  EXPECT_EQ(plainRows(pane.rows(20, 10)), (std::vector<std::string>{"line 3", "line 4", "line 5"}));
}

}  // namespace
}  // namespace vantro::fullscreen
