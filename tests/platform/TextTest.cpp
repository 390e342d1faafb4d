#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vantro::platform {
namespace {

struct ValidityCase {
  const char* name;
  std::string bytes;
  bool valid;
};

// Validity means strict UTF-8, not just well-placed lead and continuation bytes. C0 AF would
// decode to '/' (0x2F) but is refused because one byte is enough for it; ED A0 80 would be U+D800,
// a surrogate. The highest code point, F4 8F BF BF, passes, and the next one, F4 90 80 80, does
// not.
TEST(TextTest, ValidUtf8) {
  const std::vector<ValidityCase> cases = {
      {"empty", "", true},
      {"ascii", "plain text 123", true},
      {"two bytes", "caf\xC3\xA9", true},
      {"three bytes", "\xE2\x82\xAC", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"largest code point", "\xF4\x8F\xBF\xBF", true},
      {"NUL inside", std::string("a\0b", 3), true},
      {"lone continuation", "\x80", false},
      {"truncated two bytes", "caf\xC3", false},
      {"truncated four bytes", "\xF0\x9F\x98", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"overlong four bytes", "\xF0\x80\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"byte FF", "\xFF", false},
      {"Windows-1252 e acute", "caf\xE9", false},
  };
  for (const ValidityCase& c : cases) {
    EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.name;
  }
}

// Windows-1252 gives no character to 0x81, 0x8D, 0x8F, 0x90 and 0x9D. They map to the control code
// points with the same numbers, so 0x81 becomes U+0081 (C2 81), and no byte is lost on the way
// there and back.
TEST(TextTest, Cp1252HighHalfTable) {
  // Bytes 0x80-0x9F, in order, as UTF-8.
  const std::vector<std::string> expected = {
      "\u20AC",   "\xC2\x81", "\u201A", "\u0192", "\u201E", "\u2026",   "\u2020", "\u2021",
      "\u02C6",   "\u2030",   "\u0160", "\u2039", "\u0152", "\xC2\x8D", "\u017D", "\xC2\x8F",
      "\xC2\x90", "\u2018",   "\u2019", "\u201C", "\u201D", "\u2022",   "\u2013", "\u2014",
      "\u02DC",   "\u2122",   "\u0161", "\u203A", "\u0153", "\xC2\x9D", "\u017E", "\u0178",
  };
  // The loop derives each byte from its index, so the table must cover 0x80 to 0x9F without a gap;
  // with a wrong size the test stops here.
  ASSERT_EQ(expected.size(), 32u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::string byte(1, static_cast<char>(0x80 + i));
    EXPECT_EQ(cp1252ToUtf8(byte), expected[i]) << "byte 0x" << std::hex << (0x80 + i);
    EXPECT_EQ(utf8ToCp1252(expected[i]), byte) << "byte 0x" << std::hex << (0x80 + i);
  }
}

struct ConversionCase {
  const char* name;
  std::string from;
  std::string to;
};

TEST(TextTest, Cp1252ToUtf8) {
  const std::vector<ConversionCase> cases = {
      {"ascii unchanged", "Hello, [room]!", "Hello, [room]!"},
      {"no-break space", "\xA0", "\xC2\xA0"},
      {"e acute", "caf\xE9", "caf\xC3\xA9"},
      {"y diaeresis", "\xFF", "\xC3\xBF"},
      {"euro and quotes", "\x80 \x93hi\x94", "\xE2\x82\xAC \xE2\x80\x9Chi\xE2\x80\x9D"},
      {"control characters", std::string("\0\r\n", 3), std::string("\0\r\n", 3)},
  };
  for (const ConversionCase& c : cases) EXPECT_EQ(cp1252ToUtf8(c.from), c.to) << c.name;
}

// Two kinds of trouble are kept apart. A valid code point with no Windows-1252 byte becomes one
// '?', however many bytes it took: the four-byte emoji in "a?z" leaves a single mark. Bytes that
// are not valid UTF-8 are copied unchanged, so text that is already Windows-1252 survives the
// call. U+0085 becomes '?' because byte 0x85 stands for the ellipsis, U+2026.
TEST(TextTest, Utf8ToCp1252) {
  const std::vector<ConversionCase> cases = {
      {"ascii unchanged", "Hello", "Hello"},
      {"e acute", "caf\xC3\xA9", "caf\xE9"},
      {"euro", "\xE2\x82\xAC", "\x80"},
      {"undefined byte 0x81 round trip", "\xC2\x81", "\x81"},
      {"C1 control with a 1252 meaning elsewhere", "\xC2\x85", "?"},
      {"CJK has no byte", "\xE4\xB8\xAD", "?"},
      {"emoji has no byte", "a\xF0\x9F\x98\x80z", "a?z"},
      {"invalid byte passed through", "a\xFFz", "a\xFFz"},
      {"truncated sequence passed through", "a\xC3", "a\xC3"},
      {"lone 1252 byte passed through", "caf\xE9", "caf\xE9"},
  };
  for (const ConversionCase& c : cases) EXPECT_EQ(utf8ToCp1252(c.from), c.to) << c.name;
}

TEST(TextTest, EveryCp1252ByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = cp1252ToUtf8(all);
  EXPECT_TRUE(isValidUtf8(utf8));
  EXPECT_EQ(utf8ToCp1252(utf8), all);
}

// The choice is made once for the whole text, not per character. In C3 A9 E9 the last byte makes
// the text invalid as UTF-8, so the leading pair is also read as two Windows-1252 characters and
// each of the three bytes grows to two.
TEST(TextTest, DecodeText) {
  const std::vector<ConversionCase> cases = {
      {"valid UTF-8 as it is", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"Windows-1252 file", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"one bad byte makes the whole text 1252", "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
      {"empty", "", ""},
  };
  for (const ConversionCase& c : cases) EXPECT_EQ(decodeText(c.from), c.to) << c.name;
}

TEST(TextTest, AsciiCaseFolding) {
  EXPECT_EQ(toLowerAscii("MiXeD 123 \xC3\x89"), "mixed 123 \xC3\x89");
  EXPECT_EQ(toUpperAscii("MiXeD 123 \xC3\xA9"), "MIXED 123 \xC3\xA9");
  EXPECT_TRUE(equalsIgnoreCase("Dir3dir", "dIr3DIR"));
  EXPECT_TRUE(equalsIgnoreCase("", ""));
  EXPECT_FALSE(equalsIgnoreCase("abc", "abcd"));
  EXPECT_FALSE(equalsIgnoreCase("\xC3\xA9", "\xC3\x89"));  // only ASCII folds
}

// Names are compared folded to lower case first, and the original bytes decide only when the
// folded forms are equal. That is why "A" comes before "a" (0x41 < 0x61) while "apple" still comes
// before "Banana".
TEST(TextTest, LessIgnoreCaseIsATotalOrder) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  };
  const std::vector<Case> cases = {
      {"apple", "Banana", true}, {"Banana", "apple", false}, {"a", "ab", true},
      {"AB", "a", false},        {"A", "a", true},           {"a", "A", false},
      {"same", "same", false},   {"_", "a", true},  // '_' (0x5F) sorts before 'a' once folded
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lessIgnoreCase(c.a, c.b), c.less) << c.a << " < " << c.b;
  }
  // std::sort does not keep equal elements in their input order, so this result is predictable
  // only because names that differ just in case are still ordered: A.mp3 always comes before
  // a.mp3.
  std::vector<std::string> names = {"b.mp3", "A.mp3", "a.mp3", "B.mp3", "10.mp3", "_x.mp3"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return lessIgnoreCase(a, b); });
  EXPECT_EQ(names,
            (std::vector<std::string>{"10.mp3", "_x.mp3", "A.mp3", "a.mp3", "B.mp3", "b.mp3"}));
}

// Only spaces and tabs are trimmed, so a caller that reads lines has to remove '\r' and '\n'
// itself.
TEST(TextTest, TrimBlanks) {
  const std::vector<ConversionCase> cases = {
      {"both ends", " \t value here \t ", "value here"},
      {"nothing to trim", "x", "x"},
      {"only blanks", " \t ", ""},
      {"line ends are not blanks", "\r\nx\r\n", "\r\nx\r\n"},
      {"empty", "", ""},
  };
  for (const ConversionCase& c : cases) EXPECT_EQ(trimBlanks(c.from), c.to) << c.name;
}

TEST(TextTest, TrimSpaces) {
  const std::vector<ConversionCase> cases = {
      {"both ends", "  value here  ", "value here"},
      {"tabs stay", " \tann\t ", "\tann\t"},
      {"a tab keeps the blanks inside it", "\t x \t", "\t x \t"},
      {"no-break space is no blank", "\u00a0x\u00a0", "\u00a0x\u00a0"},
      {"only blanks", "   ", ""},
      {"one blank", " ", ""},
      {"empty", "", ""},
  };
  for (const ConversionCase& c : cases) EXPECT_EQ(trimSpaces(c.from), c.to) << c.name;
}

// The five code points take 1, 2, 3, 4 and 1 bytes, so a prefix of 3 is 6 bytes long and never
// ends inside a character. A count past the end gives the whole text.
TEST(TextTest, CodePoints) {
  const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";  // a é 中 😀 z
  EXPECT_EQ(utf8Length(text), 5u);
  EXPECT_EQ(utf8Length(""), 0u);
  EXPECT_EQ(utf8Length("a\xFF\xC3z"), 4u);  // each stray byte counts as one

  struct Case {
    std::size_t count;
    std::string prefix;
  };
  const std::vector<Case> cases = {
      {0, ""},
      {1, "a"},
      {2, "a\xC3\xA9"},
      {3, "a\xC3\xA9\xE4\xB8\xAD"},
      {4, "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
      {5, text},
      {99, text},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8Prefix(text, c.count), c.prefix) << c.count;
  // Stray bytes count as one each here too, in step with utf8Length, so a prefix of 2 takes both
  // FF bytes and leaves the 'x'.
  EXPECT_EQ(utf8Prefix("\xFF\xFFx", 2), "\xFF\xFF");
}

}  // namespace
}  // namespace vantro::platform
