#include "platform/CaseFolding.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Text.h"

namespace vantro::platform {
namespace {

// Shared by the folding and the lower-casing tables. The texts are std::string rather than C
// strings so that a row can hold a NUL byte.
struct TextCase {
  const char* name;
  std::string text;
  std::string expected;
};

// One malformed byte changes how the whole text is read: the bytes ED A0 80 are no valid UTF-8, so
// they become three Windows-1252 characters, í, a no-break space and €. The dotted capital İ folds
// to i plus U+0307 and stays two characters, because Unicode has no composed form of that pair.
TEST(CaseFoldingTest, FoldsFullyAndComposes) {
  const std::vector<TextCase> cases = {
      {"Ascii", "Hello World 42!", "hello world 42!"},
      {"Empty", "", ""},
      {"NulKept", std::string("a\0B", 3), std::string("a\0b", 3)},
      {"AccentedCapital", "Élan", "élan"},
      {"Decomposed", "E\u0301lan", "élan"},
      {"DecomposedSmall", "e\u0301lan", "élan"},
      {"Umlaut", "BJÖRK", "björk"},
      {"SharpS", "Straße", "strasse"},
      {"CapitalSharpS", "ẞ", "ss"},
      {"GreekFinalSigma", "σοφος", "σοφοσ"},
      {"GreekCapitals", "ΣΟΦΟΣ", "σοφοσ"},
      {"TurkishDottedCapital", "İstanbul", "i\u0307stanbul"},
      {"TurkishDotless", "ı", "ı"},
      {"Ligature", "ﬁle", "file"},
      {"KelvinSign", "\u212A", "k"},
      {"AngstromSign", "\u212B", "å"},
      {"Cyrillic", "БОРИС", "борис"},
      {"NoCase", "日本", "日本"},
      // Not UTF-8: read as Windows-1252, as the program reads such text files.
      {"Windows1252", "Bj\xD6rk \x80", "björk €"},
      {"LoneLeadByte", "\xC3", "ã"},
      {"Surrogate", "\xED\xA0\x80", "í\u00a0€"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(foldCase(c.text), c.expected) << c.name;
}

// What utf8proc makes of a whole valid text: the reference for the quicker ways to the same.
std::string referenceFold(const std::string& text) {
  utf8proc_uint8_t* mapped = nullptr;
  // The length is passed explicitly and the null-terminated option is left out, so a NUL inside
  // the text doesn't end it.
  const utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
      static_cast<utf8proc_ssize_t>(text.size()), &mapped,
      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
  // A negative length is an error code, so it is tested before it can be used as a size.
  std::string folded =
      length < 0 ? "(error)"
                 : std::string(reinterpret_cast<char*>(mapped), static_cast<std::size_t>(length));
  // utf8proc_map allocates the result with malloc and leaves its release to the caller. After an
  // error the pointer is null, which free accepts.
  std::free(mapped);
  return folded;
}

// A character below U+0800 as UTF-8.
std::string utf8(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  // The upper five bits go into the lead byte and the lower six into the continuation byte: U+00C9
  // gives 0xC3 0x89.
  return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

// Every Latin character in texts of Latin characters alone, and next to a combining mark or a
// character of another script, folds as utf8proc folds the whole text.
TEST(CaseFoldingTest, FoldsEveryLatinCharacterInContextAsUtf8procDoes) {
  // Stops before U+0300, where the combining marks begin, and so stays within the two-byte range
  // that utf8 can encode.
  for (char32_t c = 0x80; c < 0x300; ++c) {
    const std::string ch = utf8(c);
    // The neighbours matter because a mark can merge with the character before it: ç followed by
    // U+0301 composes to the single character U+1E09. Folding character by character would miss
    // that.
    const std::vector<std::string> texts = {
        ch,
        "A" + ch + "b" + ch + ch + "É",
        ch + "\u0301" + ch,
        "E\u0301" + ch,
        ch + "Σ" + ch,
        ch + "\u0327\u0301",
    };
    for (const std::string& text : texts) {
      EXPECT_EQ(foldCase(text), referenceFold(text))
          << "U+" << std::hex << static_cast<unsigned>(c) << " in " << text;
    }
  }
}

// Unlike foldCase, this maps one character to one character: ß stays ß, and İ becomes a plain i
// without the extra dot. The byte length can still change, as Ⱥ takes two bytes and ⱥ three. The
// stray-byte literals are split because a C right after \xFF would be read as another hex digit.
TEST(CaseFoldingTest, LowerCasesEachCharacterAndKeepsTheRest) {
  const std::vector<TextCase> cases = {
      {"Ascii", "ABC xyz 09", "abc xyz 09"},
      {"Empty", "", ""},
      {"Latin1Capitals", "ÀÉÎÕÜÝÞ", "àéîõüýþ"},
      {"SignsAndSharpS", "×÷ß", "×÷ß"},
      {"Windows1252Capitals", "ŠŒŽŸ", "šœžÿ"},
      {"CapitalSharpS", "ẞ", "ß"},
      {"GreekCyrillicCjk", "ΑБ日", "αб日"},
      {"NoFinalSigma", "ΣΟΦΟΣ", "σοφοσ"},
      {"TurkishDottedCapital", "İ", "i"},
      {"DecomposedStaysDecomposed", "E\u0301", "e\u0301"},
      {"LengthChanges", "ȺB", "ⱥb"},
      // Bytes that are not UTF-8 stay as they are; a name never gains characters.
      {"LoneLeadByte", "\xC3", "\xC3"},
      {"StrayByte",
       "AB\xFF"
       "C",
       "ab\xFF"
       "c"},
      {"Truncated", "É\xE2\x82", "é\xE2\x82"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(lowerCase(c.text), c.expected) << c.name;
}

TEST(CaseFoldingTest, UpperCasesEachCharacterAndKeepsTheRest) {
  const std::vector<TextCase> cases = {
      {"Ascii", "abc XYZ 09 ", "ABC XYZ 09 "},
      {"Empty", "", ""},
      {"AccentedSmall", " café", " CAFÉ"},
      {"Latin1Smalls", "àéîõüýþÿ", "ÀÉÎÕÜÝÞŸ"},
      // One character each: no "SS", no capital sharp s the text did not have.
      {"SharpSStays", "straße", "STRAßE"},
      {"GreekFinalSigma", "σοφος", "ΣΟΦΟΣ"},
      {"Cyrillic", "борис", "БОРИС"},
      {"TurkishDotless", "ı", "I"},
      {"NoCase", "日本語", "日本語"},
      {"DecomposedStaysDecomposed", "e\u0301", "E\u0301"},
      {"LengthChanges", "ɐb", "ⱯB"},
      {"LoneLeadByte", "\xC3", "\xC3"},
      {"StrayByte",
       "ab\xFF"
       "c",
       "AB\xFF"
       "C"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(upperCase(c.text), c.expected) << c.name;
}

// Both sides are folded before they are compared, which explains the Turkish rows: İ folds to i
// plus a combining dot, so "i" is found in it, but "istanbul" is not, as the dot stands between i
// and s.
TEST(FoldedSearchTest, FindsTheQueryWithoutRegardToCase) {
  struct Case {
    const char* name;
    std::string query;
    std::string text;
    bool found;
  };
  const std::vector<Case> cases = {
      {"Ascii", "title 12345", "/music/Artist 12345 - Title 12345.mp3", true},
      {"AsciiQueryCapitals", "TITLE", "/music/a - title.mp3", true},
      {"AsciiMissing", "title 12346", "/music/Artist 12345 - Title 12345.mp3", false},
      {"AtTheStart", "art", "Artist", true},
      {"AtTheEnd", "MP3", "a.mp3", true},
      {"WholeText", "abc", "ABC", true},
      {"LongerThanText", "abcdef", "abc", false},
      {"RepeatedFirstLetter", "aab", "AAAB", true},
      {"OverlappingStart", "abab", "ABAABAB", true},
      {"NotALetterFirst", " - t", "A - T", true},
      {"AccentedCapitals", "björk", "BJÖRK - Jóga.mp3", true},
      {"AccentedQuery", "BJÖRK", "björk.mp3", true},
      {"DecomposedText", "BJÖRK", "Bjo\u0308rk - x.mp3", true},
      {"DecomposedQuery", "E\u0301LAN", "élan.mp3", true},
      {"AccentMatters", "e", "é", false},
      {"AccentMattersTheOtherWay", "é", "e", false},
      {"SharpS", "strasse", "Straße.mp3", true},
      {"SharpSQuery", "straße", "STRASSE.mp3", true},
      {"GreekFinalSigma", "σοφος", "ΣΟΦΟΣ.mp3", true},
      {"TurkishDottedCapitalHasAnI", "i", "İ", true},
      {"TurkishDottedCapitalIsNotPlainI", "istanbul", "İstanbul.mp3", false},
      {"TurkishDotlessIsNoI", "i", "ı", false},
      {"TurkishCapitalIIsNoDotless", "ı", "I", false},
      {"KelvinSignInText", "k", "\u212A", true},
      {"LigatureInText", "fi", "ﬁle.mp3", true},
      {"Windows1252Text", "björk", "Bj\xF6rk.mp3", true},
      {"Windows1252TextNoPlainO", "bjork", "Bj\xF6rk.mp3", false},
      {"Windows1252Query", "Bj\xD6RK", "björk.mp3", true},
      {"EmptyQuery", "", "anything", true},
      {"EmptyQueryEmptyText", "", "", true},
      {"EmptyText", "a", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoldedSearch(c.query).foundIn(c.text), c.found) << c.name;
  }
}

// ASCII texts are searched eight bytes at a time: every length, offset and case, and texts where
// only the first bytes of the query match, must agree with a plain search of the lowered text.
TEST(FoldedSearchTest, AgreesWithAPlainSearchOnAsciiTexts) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(7);
  // A small alphabet with letters in both cases makes full and partial matches frequent even for
  // random queries.
  const std::string letters = "aAbBtT -1._";
  auto randomText = [&](std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += letters[random() % letters.size()];
    return text;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string text = randomText(random() % 40);
    std::string query = randomText(1 + random() % 4);
    // Half the queries are taken from the text itself, with their case changed.
    if (round % 2 == 0 && !text.empty()) {
      // from is below the size, so at least one character remains and the modulo below never
      // divides by zero. With 10 characters and from at 7, the query gets 1 to 3 characters.
      const std::size_t from = random() % text.size();
      query = toUpperAscii(text.substr(from, 1 + random() % (text.size() - from)));
    }
    const bool expected = toLowerAscii(text).find(toLowerAscii(query)) != std::string::npos;
    // ASSERT ends the test at the first mismatch instead of reporting up to 20000 of them.
    ASSERT_EQ(FoldedSearch(query).foundIn(text), expected) << query << " in " << text;
  }
}

TEST(FoldedSearchTest, FoldsTheQueryOnce) {
  EXPECT_EQ(FoldedSearch("Straße É").folded(), "strasse é");
  EXPECT_EQ(FoldedSearch("").folded(), "");
}

TEST(LowerCaseSearchTest, FindsTheQueryOnceBothAreLowerCased) {
  struct Case {
    const char* name;
    std::string query;
    std::string text;
    bool found;
  };
  const std::vector<Case> cases = {
      {"Ascii", "ANN", "joANNa", true},
      {"AsciiMissing", "anne", "Ann", false},
      {"AccentedCapitals", "zoë", "ZOË", true},
      {"AccentedQuery", "ZOË", "zoë99", true},
      {"SharpSIsNoDoubleS", "strasse", "Straße", false},
      {"DoubleSIsNoSharpS", "straße", "STRASSE", false},
      {"SharpSItself", "STRAßE", "straße", true},
      {"CapitalSharpSLowersToSharpS", "ß", "ẞ", true},
      {"GreekFinalSigmaIsNotSigma", "σοφος", "ΣΟΦΟΣ", false},
      {"GreekCapitals", "ΣΟΦΟΣ", "σοφοσ", true},
      {"KelvinSignQueryIsK", "\u212A", "Kim", true},
      {"KelvinSignTextIsK", "k", "\u212Aim", true},
      {"LigatureIsNotFi", "fi", "ﬁle", false},
      {"DecomposedIsNotComposed", "é", "e\u0301", false},
      {"Cjk", "本", "日本語", true},
      {"TabIsPartOfTheName", "\tann\t", "Ann", false},
      {"EmptyQuery", "", "anything", true},
      {"EmptyQueryEmptyText", "", "", true},
      {"EmptyText", "a", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LowerCaseSearch(c.query).foundIn(c.text), c.found) << c.name;
  }
}

TEST(FirstHoldingTest, TakesTheFirstTextInOrderThatHoldsTheQuery) {
  const std::vector<std::string> people = {"Ann", "bob123", "BOBBY", "Zoë"};
  struct Case {
    const char* query;
    std::optional<std::string> found;
  };
  for (const Case& c : {Case{"BO", "bob123"}, Case{"bobb", "BOBBY"}, Case{"", "Ann"},
                        Case{"ZOË", "Zoë"}, Case{"carl", std::nullopt}}) {
    EXPECT_EQ(firstHolding(people, c.query), c.found) << c.query;
  }
  EXPECT_EQ(firstHolding({}, ""), std::nullopt);
  // Lower-cased, not folded: a sharp s is no "ss".
  EXPECT_EQ(firstHolding({"Straße", "strasser"}, "strasse"), "strasser");
  EXPECT_EQ(firstHolding({"Straße"}, "STRAßE"), "Straße");
}

}  // namespace
}  // namespace vantro::platform
