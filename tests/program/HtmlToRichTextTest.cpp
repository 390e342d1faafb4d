#include "program/HtmlToRichText.h"

#include <gtest/gtest.h>

#include <string>

namespace vantro::program {
namespace {

struct Case {
  const char* html;
  const char* rich;
};

class HtmlToRichTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(HtmlToRichTextTest, KeepsTheSubsetAndEscapesTheRest) {
  EXPECT_EQ(htmlToRichText(GetParam().html), GetParam().rich);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HtmlToRichTextTest,
    ::testing::Values(
        // The bot's own styling becomes styled spans, closed in order.
        Case{
            "<font face=Arial><font color=#FF0000>hi</font></font>",
            "<span style=\"font-family:'Arial';\"><span style=\"color:#FF0000;\">hi</span></span>"},
        Case{"<font color=\"#00ff00\" face=\"Comic Sans MS\">x",
             "<span style=\"color:#00ff00;font-family:'Comic Sans MS';\">x</span>"},
        Case{"<b>bold</b> <i>it</i><br>next", "<b>bold</b> <i>it</i><br/>next"},
        // Blanks after the colour's "#" do not count.
        Case{"<font color=# 00ff00>g</font>", "<span style=\"color:#00ff00;\">g</span>"},
        Case{"<font color=\"#  0000FF\" face=Arial>b",
             "<span style=\"color:#0000FF;font-family:'Arial';\">b</span>"},
        // What a member types can never become markup of its own.
        Case{"<a href=x>link</a>", "link"}, Case{"<img src=x onerror=y>", ""},
        Case{"<script>alert(1)</script>", "alert(1)"},
        Case{"1 < 2 & 3 > 2", "1 &lt; 2 &amp; 3 &gt; 2"}, Case{"say \"hi\"", "say &quot;hi&quot;"},
        Case{"&lt;b&gt;not bold&lt;/b&gt;", "&lt;b&gt;not bold&lt;/b&gt;"},
        // Attribute values that are no colour or face are dropped, not copied.
        Case{"<font color=\"red;background:url(x)\">a</font>", "<span style=\"\">a</span>"},
        Case{"<font face=\"x';color:red\">a</font>", "<span style=\"\">a</span>"},
        // Closers without an opener are dropped; an opener left open is closed.
        Case{"</font></b>plain<b>open", "plain<b>open</b>"}));

}  // namespace
}  // namespace vantro::program
