#include "platform/HtmlTags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro::platform {
namespace {

struct TagCase {
  const char* name;
  std::string tag;
  std::string colour;
};

// Every view reads a font tag's colour through here, so the cases hold for all of them.
TEST(HtmlTagsTest, TheColourAttributeIsReadPastTheBlanksAfterItsHash) {
  const std::vector<TagCase> cases = {
      {"Plain", "font color=#00ff00", "#00ff00"},
      {"WithoutHash", "font color=00ff00", "00ff00"},
      // A colour set from the room keeps the blank that followed the command word.
      {"BlankAfterHash", "font color=# 00ff00", "#00ff00"},
      {"BlanksAfterHash", "font color=#   00ff00", "#00ff00"},
      {"BlankAfterHashThenMore", "font color=# 0000FF face=Arial", "#0000FF"},
      {"QuotedBlankAfterHash", "font color=\"# ff0000\" face=x", "#ff0000"},
      {"SingleQuotedBlanks", "font color='#  ff0000'", "#ff0000"},
      // Only blanks after the hash are passed over.
      {"TabAfterHash", "font color=#\t00ff00", "#"},
      {"BlankInsideTheDigits", "font color=#00 ff00", "#00"},
      {"BlankBeforeHash", "font color= #00ff00", ""},
      {"HashAlone", "font color=#", "#"},
      {"HashAndBlanksAlone", "font color=#   ", "#"},
      {"Empty", "font color=", ""},
      {"None", "font face=Arial", ""},
      {"NotInsideBgcolor", "font bgcolor=# ff0000 color=# 00ff00", "#00ff00"},
      {"UpperCaseName", "FONT COLOR=# 00FF00", "#00FF00"},
  };
  for (const TagCase& c : cases) EXPECT_EQ(htmlColourAttribute(c.tag), c.colour) << c.name;
  EXPECT_EQ(htmlColour(htmlColourAttribute("font color=# 00ff00")),
            (std::array<int, 3>{0, 255, 0}));
}

TEST(HtmlTagsTest, OtherAttributesAreReadAsWritten) {
  EXPECT_EQ(htmlAttribute("font face=\"Comic Sans\" color=#fff", "face"), "Comic Sans");
  EXPECT_EQ(htmlAttribute("font color=# 00ff00", "color"), "#");
  EXPECT_EQ(htmlAttribute("font bgcolor=red", "color"), "");
}

}  // namespace
}  // namespace vantro::platform
