#include "program/HtmlToTerminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro::program {
namespace {

const std::string kRed = "\x1b[38;2;255;0;0m";
const std::string kGreen = "\x1b[38;2;0;255;0m";
const std::string kBlue = "\x1b[38;2;0;0;255m";
const std::string kBold = "\x1b[1m";
const std::string kItalic = "\x1b[3m";
const std::string kUnderline = "\x1b[4m";
const std::string kReset = "\x1b[0m";

struct Case {
  std::string what;
  std::string html;
  std::string withColours;
  std::string withoutColours;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class HtmlToTerminalCases : public ::testing::TestWithParam<Case> {};

TEST_P(HtmlToTerminalCases, WithColours) {
  EXPECT_EQ(htmlToTerminal(GetParam().html, true), GetParam().withColours);
}

TEST_P(HtmlToTerminalCases, WithoutColoursNoEscapeIsWritten) {
  const std::string out = htmlToTerminal(GetParam().html, false);
  EXPECT_EQ(out, GetParam().withoutColours);
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, HtmlToTerminalCases,
    ::testing::Values(
        Case{"plain text", "hello", "hello", "hello"},
        Case{"hash colour", "<font color=#ff0000>red</font> plain",
             kRed + "red" + kReset + " plain", "red plain"},
        Case{"colour without hash", "<font color=00ff00>g</font>", kGreen + "g" + kReset, "g"},
        Case{"upper case tag, attribute and digits", "<FONT COLOR=\"#0000FF\">b</FONT>",
             kBlue + "b" + kReset, "b"},
        Case{"double quotes among other attributes",
             "<font face=\"Comic Sans MS\" color=\"#ff0000\" size=2>x</font>", kRed + "x" + kReset,
             "x"},
        Case{"single quotes", "<font color='#00ff00'>y</font>", kGreen + "y" + kReset, "y"},
        Case{"unquoted value ends at a blank", "<font color=#0000ff size=3>z</font>",
             kBlue + "z" + kReset, "z"},
        Case{"inner font restores the outer colour",
             "<font color=#ff0000>a<font color=#00ff00>b</font>c</font>d",
             kRed + "a" + kGreen + "b" + kReset + kRed + "c" + kReset + "d", "abcd"},
        Case{"three deep",
             "<font color=#ff0000>a<font color=#00ff00>b<font color=#0000ff>c</font>d</font>e"
             "</font>",
             kRed + "a" + kGreen + "b" + kBlue + "c" + kReset + kRed + kGreen + "d" + kReset +
                 kRed + "e" + kReset,
             "abcde"},
        Case{"bold inside a font", "<font color=#ff0000><b>x</b>y</font>",
             kRed + kBold + "x" + kReset + kRed + "y" + kReset, "xy"},
        Case{"font inside bold keeps the bold", "<b>x<font color=#ff0000>y</font>z</b>",
             kBold + "x" + kRed + "y" + kReset + kBold + "z" + kReset, "xyz"},
        Case{"italic and underline", "<i>it</i><U>un</U>",
             kItalic + "it" + kReset + kUnderline + "un" + kReset, "itun"},
        Case{"unclosed tags are reset at the end", "<font color=#ff0000><b>left open",
             kRed + kBold + "left open" + kReset, "left open"},
        Case{"a lone < before a tag is text", "1 < 2 <b>x</b>", "1 < 2 " + kBold + "x" + kReset,
             "1 < 2 x"},
        // A colour set from the room keeps the blank after the command word: "# 00ff00".
        Case{"blanks after the hash", "<font color=# 00ff00>g</font><font color=#  0000ff>b",
             kGreen + "g" + kReset + kBlue + "b" + kReset, "gb"},
        Case{"a background colour is not the text colour",
             "<font bgcolor=#ff0000 color=#00ff00>g</font><font bgcolor=#ff0000>h</font>",
             kGreen + "g" + kReset + "h" + kReset, "gh"}));

INSTANTIATE_TEST_SUITE_P(
    BadColours, HtmlToTerminalCases,
    ::testing::Values(
        Case{"colour name", "<font color=red>x</font>y", "x" + kReset + "y", "xy"},
        Case{"too short", "<font color=#ff00>x</font>y", "x" + kReset + "y", "xy"},
        Case{"too long", "<font color=#ff00001>x</font>y", "x" + kReset + "y", "xy"},
        Case{"not hex", "<font color=#gg0000>x</font>y", "x" + kReset + "y", "xy"},
        Case{"sign in the digits", "<font color=#+1+1+1>x</font>y", "x" + kReset + "y", "xy"},
        Case{"hash alone", "<font color=#>x</font>y", "x" + kReset + "y", "xy"},
        Case{"empty", "<font color=\"\">x</font>y", "x" + kReset + "y", "xy"},
        Case{"no colour at all", "<font face=Arial>x</font>y", "x" + kReset + "y", "xy"},
        Case{"bad inner colour keeps the outer one",
             "<font color=#ff0000>a<font color=blue>b</font>c</font>",
             kRed + "a" + "b" + kReset + kRed + "c" + kReset, "abc"}));

INSTANTIATE_TEST_SUITE_P(
    Text, HtmlToTerminalCases,
    ::testing::Values(
        Case{"entities", "&lt;b&gt; &amp; &quot;q&quot;&nbsp;x", "<b> & \"q\" x", "<b> & \"q\" x"},
        Case{"an escaped tag stays text", "&lt;font color=#ff0000&gt;hi", "<font color=#ff0000>hi",
             "<font color=#ff0000>hi"},
        Case{"unknown or unfinished entities stay as written", "&foo; a & b &amp &verylongname;",
             "&foo; a & b &amp &verylongname;", "&foo; a & b &amp &verylongname;"},
        Case{"unknown tags are dropped",
             "<html><body bgcolor=\"#000000\">hi <a href=\"x\">there</a><p>!</body></html>",
             "hi there!", "hi there!"},
        Case{"line break", "a<br>b<BR>c", "a\nb\nc", "a\nb\nc"},
        Case{"control characters are blanks", "a\tb\x1b[2Jc\x07\x7f\r\n", "a b [2Jc    ",
             "a b [2Jc    "},
        Case{"non-ASCII text is kept", "caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac",
             "caf\xc3\xa9 \xe2\x82\xac"},
        Case{"a lone < is text", "1 < 2", "1 < 2", "1 < 2"},
        Case{"an unclosed < at the end", "a <b", "a <b", "a <b"},
        Case{"control characters after an unclosed <", "x <\x1b[2J\x07", "x < [2J ", "x < [2J "},
        Case{"entities after an unclosed <", "1 < 2 &amp; 3", "1 < 2 & 3", "1 < 2 & 3"},
        Case{"an unclosed < inside a colour", "<font color=#ff0000>a <b", kRed + "a <b" + kReset,
             "a <b"}));

}  // namespace
}  // namespace vantro::program
