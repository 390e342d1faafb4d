#include "core/ListFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "../support/TempFolder.h"

namespace vantro::core {
namespace {

using platform::testutil::TempFolder;
using Fields = std::vector<std::string>;

struct ParseCase {
  const char* name;
  std::string text;
  Fields fields;
};

// The name of each case becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
class ParseListFieldsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseListFieldsTest, GivesTheFieldsInOrder) {
  EXPECT_EQ(parseListFields(GetParam().text), GetParam().fields);
}

// A line end closes a field, so a final one adds nothing, while a comma opens another field even
// at the end of the text: "x," gives "x" and "". CR followed by LF counts as one line end, LF
// followed by CR as two. A quote has a meaning only at the start of a field, after skipped blanks;
// inside it commas, blanks and line ends are kept, and what follows the closing quote is dropped
// up to the next comma or line end.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseListFieldsTest,
    ::testing::Values(
        ParseCase{"EmptyText", "", {}}, ParseCase{"OneLineNoLineEnd", "a", {"a"}},
        ParseCase{"FinalLineEndStartsNoField", "a\r\nb\r\n", {"a", "b"}},
        ParseCase{"LfOnly", "a\nb\n", {"a", "b"}}, ParseCase{"CrOnly", "a\rb\r", {"a", "b"}},
        ParseCase{"MixedLineEnds", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        ParseCase{"LfCrIsTwoLineEnds", "a\n\rb", {"a", "", "b"}},
        ParseCase{"EmptyLineIsOneEmptyField", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        ParseCase{"OnlyALineEnd", "\r\n", {""}}, ParseCase{"TwoEmptyLines", "\n\n", {"", ""}},
        ParseCase{"CommaSplits", "a,b,c\r\n", {"a", "b", "c"}},
        ParseCase{"TrailingCommaStartsAField", "x,\r\n", {"x", ""}},
        ParseCase{"TrailingCommaAtEndOfText", "x,", {"x", ""}},
        ParseCase{"OnlyACommaGivesTwoFields", ",", {"", ""}},
        ParseCase{"LeadingBlanksSkipped", "   a,  b\r\n", {"a", "b"}},
        ParseCase{"TrailingBlanksKept", "a  ,b \r\n", {"a  ", "b "}},
        ParseCase{"BlankOnlyLineIsEmptyField", "a\r\n   \r\nb", {"a", "", "b"}},
        ParseCase{"BlanksAfterFinalLineEndAreAField", "a\r\n  ", {"a", ""}},
        ParseCase{"TabIsNotABlank", "\ta\r\n", {"\ta"}},
        ParseCase{"QuotesDropped", "\"a b\"\r\n", {"a b"}},
        ParseCase{"QuoteKeepsCommas", "\"a,b\",c\r\n", {"a,b", "c"}},
        ParseCase{"QuoteKeepsLineEnds", "\"a\r\nb\"\r\nc\r\n", {"a\r\nb", "c"}},
        ParseCase{"QuoteKeepsLeadingBlanks", "\"  a\"\r\n", {"  a"}},
        ParseCase{"BlanksBeforeQuoteSkipped", "  \"a\",b\r\n", {"a", "b"}},
        ParseCase{"TextAfterClosingQuoteSkipped", "\"a\"junk,b\r\n", {"a", "b"}},
        ParseCase{"TextAfterClosingQuoteSkippedToLineEnd", "\"a\" x\r\nb", {"a", "b"}},
        ParseCase{"EmptyQuotes", "\"\"\r\n", {""}},
        ParseCase{"QuoteInsideUnquotedFieldIsText", "a\"b\"c\r\n", {"a\"b\"c"}},
        ParseCase{"UnclosedQuoteRunsToTheEnd", "a\r\n\"b,c\r\nd\r\n", {"a", "b,c\r\nd\r\n"}},
        ParseCase{"ClosingQuoteAtEndOfText", "\"a\"", {"a"}},
        ParseCase{"Utf8Kept", "caf\xC3\xA9\r\n", {"caf\xC3\xA9"}}),
    [](const ::testing::TestParamInfo<ParseCase>& p) { return std::string(p.param.name); });

class ListFileTest : public ::testing::Test {
 protected:
  // Must stay declared before the path below, which is built from it during construction.
  TempFolder folder;
  std::filesystem::path file = folder / "List.txt";
};

TEST_F(ListFileTest, WritesEachEntryOnACrLfLineUnquoted) {
  ASSERT_TRUE(writeListFile(file, {"hello", "a, b", " x", "\"q\"", ""}));
  EXPECT_EQ(folder.get("List.txt"), "hello\r\na, b\r\n x\r\n\"q\"\r\n\r\n");
}

TEST_F(ListFileTest, WritingReplacesTheWholeFile) {
  folder.put("List.txt", "old1\r\nold2\r\nold3\r\n");
  ASSERT_TRUE(writeListFile(file, {"new"}));
  EXPECT_EQ(folder.get("List.txt"), "new\r\n");
  // An empty list leaves an empty file behind, which reads back as a list without fields and not
  // as a missing one.
  ASSERT_TRUE(writeListFile(file, {}));
  EXPECT_EQ(folder.get("List.txt"), "");
  EXPECT_EQ(readListFile(file), Fields{});
}

TEST_F(ListFileTest, WritesNonUtf8BytesAsWindows1252SoTheFileStaysUtf8) {
  // A stray byte must not make the other entries read back as Windows-1252.
  ASSERT_TRUE(writeListFile(file, {"caf\xC3\xA9", "na\xEFve"}));
  // The lone byte EF is no valid UTF-8 before "v", so it is taken as Windows-1252 and becomes the
  // two bytes C3 AF. The entry that was already valid is not converted again.
  EXPECT_EQ(folder.get("List.txt"), "caf\xC3\xA9\r\nna\xC3\xAFve\r\n");
  EXPECT_EQ(readListFile(file), (Fields{"caf\xC3\xA9", "na\xC3\xAFve"}));
}

TEST_F(ListFileTest, WriteFailsWhenTheFileCannotBeWritten) {
  EXPECT_FALSE(writeListFile(folder / "no-such-folder" / "List.txt", {"a"}));
  folder.put("List.txt", "keep\r\n");
  // The mode takes the write bit from the owner too. The refused write must leave the old text in
  // place.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_FALSE(writeListFile(file, {"a"}));
  EXPECT_EQ(folder.get("List.txt"), "keep\r\n");
}

TEST_F(ListFileTest, RoundTripKeepsPlainEntries) {
  // Trailing blanks and an empty entry between others are safe, as the reader skips blanks only at
  // the start of a field and gives an empty line one empty field.
  const Fields entries = {"word", "two words", "trailing  ", "caf\xC3\xA9", "", "last"};
  ASSERT_TRUE(writeListFile(file, entries));
  EXPECT_EQ(readListFile(file), entries);
}

// The reader skips a byte order mark at the start of the file; an entry of that character is no
// mark and must survive the round trip.
TEST_F(ListFileTest, RoundTripKeepsAFirstEntryThatStartsWithTheByteOrderMarkCharacter) {
  const Fields entries = {"\xEF\xBB\xBF", "\xEF\xBB\xBFword"};
  ASSERT_TRUE(writeListFile(file, entries));
  EXPECT_EQ(readListFile(file), entries);
}

TEST_F(ListFileTest, RoundTripLosesCommasLeadingBlanksAndQuotes) {
  // Five entries come back as seven fields: the comma and the line feed each split one entry in
  // two, and the text after the closing quote of the fourth is lost.
  ASSERT_TRUE(writeListFile(file, {"a,b", "  lead", "\"quoted\"", "\"x\"y", "two\nlines"}));
  EXPECT_EQ(readListFile(file), (Fields{"a", "b", "lead", "quoted", "x", "two", "lines"}));
}

TEST_F(ListFileTest, ReadsWindows1252Files) {
  // E9 and 80 are not valid UTF-8 here, so the file is read as Windows-1252, where they are an e
  // with acute accent and the euro sign.
  folder.put("imm.txt", "Jos\xE9\r\n\x80uro\r\n");
  EXPECT_EQ(readListFile(folder / "imm.txt"), (Fields{"Jos\xC3\xA9", "\xE2\x82\xACuro"}));
}

TEST_F(ListFileTest, SkipsAUtf8ByteOrderMark) {
  folder.put("List.txt",
             "\xEF\xBB\xBF"
             "first\r\nsecond\r\n");
  EXPECT_EQ(readListFile(file), (Fields{"first", "second"}));
}

TEST_F(ListFileTest, MissingOrUnreadableFileGivesNothingButAnEmptyFileGivesNoFields) {
  EXPECT_EQ(readListFile(folder / "missing.txt"), std::nullopt);
  EXPECT_EQ(readListFile(folder.path()), std::nullopt);  // a folder
  folder.put("empty.txt", "");
  EXPECT_EQ(readListFile(folder / "empty.txt"), Fields{});
}

TEST_F(ListFileTest, CallbackRunsOncePerField) {
  // The callback counts fields, not lines: two from the first line, one from the empty line and
  // one from the quoted text, whose comma does not split.
  folder.put("List.txt", "a,b\r\n\r\n\"c,d\"\r\n");
  int calls = 0;
  EXPECT_EQ(readListFile(file, [&] { ++calls; }), (Fields{"a", "b", "", "c,d"}));
  EXPECT_EQ(calls, 4);
}

TEST_F(ListFileTest, CallbackNeverRunsForAnEmptyOrMissingFile) {
  int calls = 0;
  folder.put("List.txt", "");
  EXPECT_EQ(readListFile(file, [&] { ++calls; }), Fields{});
  EXPECT_EQ(readListFile(folder / "missing.txt", [&] { ++calls; }), std::nullopt);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vantro::core
