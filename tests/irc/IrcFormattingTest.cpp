#include "irc/IrcFormatting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro::irc {
namespace {

TEST(IrcFormatting, RoomMarkupGoesOutAsFormattingCodes) {
  struct Case {
    std::string html;
    bool hex;
    std::string irc;
  };
  const std::vector<Case> cases = {
      {"plain", false, "plain"},
      {"<b>bold</b> and <i>it</i> <u>u</u>", false,
       "\x02"
       "bold\x0f and \x1dit\x0f \x1fu\x0f"},
      {"<font color=#ff0000>red</font>", false,
       "\x03"
       "04red\x0f"},
      {"<font color=\"#fe0101\" face=\"Arial\">near red</font>", false,
       "\x03"
       "04near red\x0f"},
      {"<font color=#000080>5 songs</font>", false,
       "\x03"
       "025 songs\x0f"},
      {"<font color=#123456>hex</font>", true,
       "\x04"
       "123456hex\x0f"},
      // Blanks after the colour's "#" do not count.
      {"<font color=# 00ff00>green</font>", false,
       "\x03"
       "09green\x0f"},
      {"<font color=#  123456>hex</font>", true,
       "\x04"
       "123456hex\x0f"},
      {"<font face=Arial>face only</font>", false, "face only\x0f"},
      {"<b><font color=#00ffff>x</font>y</b>", false,
       "\x02\x03"
       "11x\x0f\x02y\x0f"},
      {"a &lt;b&gt; &amp; &quot;c&quot;", false, "a <b> & \"c\""},
      {"1 < 2 & 3 > 2", false, "1 < 2 & 3 > 2"},
      {"line<br>two", false, "line\ntwo"},
      {"<b>never closed", false, "\x02never closed\x0f"},
      {"<table>dropped</table>", false, "dropped"},
      {"caf\xc3\xa9", false, "caf\xc3\xa9"},
  };
  for (const Case& c : cases) EXPECT_EQ(htmlToIrc(c.html, c.hex), c.irc) << c.html;
}

TEST(IrcFormatting, ColoursGoToTheNearestStandardOne) {
  struct Case {
    int r, g, b, code;
  };
  // Inexact values such as 250,10,10 are there to show that the nearest entry wins, here 4, the
  // same as for pure red.
  const std::vector<Case> cases = {{255, 255, 255, 0},  {0, 0, 0, 1},      {0, 0, 127, 2},
                                   {255, 0, 0, 4},      {250, 10, 10, 4},  {128, 128, 128, 14},
                                   {200, 200, 200, 15}, {0, 250, 250, 11}, {255, 0, 255, 13}};
  for (const Case& c : cases) {
    EXPECT_EQ(nearestStandardColour(c.r, c.g, c.b), c.code) << c.r << ',' << c.g << ',' << c.b;
  }
}

TEST(IrcFormatting, FormattingCodesComeInAsRoomMarkup) {
  struct Case {
    std::string irc;
    std::string html;
  };
  // Text is wrapped run by run with its full set of tags, so "b" and "i" each get their own <b>
  // and the tags nest properly. A background colour is dropped, and a comma without a digit after
  // it stays text. "<" is escaped where a tag could start and "&" where an entity would be read;
  // "1 < 2" and "a&b" stay as they are.
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {"\x02"
       "bold\x02 not",
       "<b>bold</b> not"},
      {"\x02"
       "b\x1di\x0f plain",
       "<b>b</b><b><i>i</i></b> plain"},
      {"\x03"
       "4red",
       "<font color=\"#ff0000\">red</font>"},
      {"\x03"
       "04,02red on blue",
       "<font color=\"#ff0000\">red on blue</font>"},
      {"\x03"
       "4,x",
       "<font color=\"#ff0000\">,x</font>"},
      {"\x03"
       "4a\x03"
       "b",
       "<font color=\"#ff0000\">a</font>b"},
      {"\x03"
       "99default",
       "default"},
      {"\x03"
       "55extended",
       "extended"},
      {"\x04"
       "ABCDEFhex",
       "<font color=\"#abcdef\">hex</font>"},
      {"\x04"
       "ABCDEF,000000hex",
       "<font color=\"#abcdef\">hex</font>"},
      {"\x04"
       "nothex",
       "nothex"},
      {"\x16rev\x1es\x11m", "revsm"},
      {"bell\x07 and\ttab", "bell andtab"},
      {"<b>not markup</b>", "&lt;b>not markup&lt;/b>"},
      {"1 < 2 &amp; a&b", "1 < 2 &amp;amp; a&b"},
  };
  for (const Case& c : cases) EXPECT_EQ(ircToHtml(c.irc), c.html) << c.irc;
}

}  // namespace
}  // namespace vantro::irc
