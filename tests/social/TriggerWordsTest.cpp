// How auto-ignore compares a room line with the trigger words, and a sender with the immune names.
#include "social/TriggerWords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantro::social {
namespace {

using Words = std::vector<std::string>;

struct TriggerCase {
  const char* name;
  std::string line;
  Words triggers;
  std::optional<int> first;
};

class FirstTrigger : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(FirstTrigger, IsTheFirstWordInListOrderThatTheSqueezedLineHolds) {
  const TriggerCase& c = GetParam();
  EXPECT_EQ(firstTriggerIn(c.line, c.triggers), c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FirstTrigger,
    ::testing::Values(
        TriggerCase{"WordWithBlankInLineWithout", "you badword", {"bad word"}, 0},
        TriggerCase{"WordWithBlankInSpacedLetters", "b a d w o r d", {"bad word"}, 0},
        TriggerCase{"AnyCase", "You BAD Word!", {"bad word"}, 0},
        TriggerCase{"InsideAnotherWord", "Concatenate", {"cat"}, 0},
        TriggerCase{"BlanksAroundTheWord", "concatenate", {" c a t  "}, 0},
        TriggerCase{"NotThere", "a nice day", {"bad word", "cat"}, std::nullopt},
        TriggerCase{"FirstInListOrderNotInLineOrder", "cat then dog", {"x", "dog", "cat"}, 1},
        TriggerCase{"NoWords", "anything", {}, std::nullopt},
        // An empty word, or one of blanks only, is held by every line that has something.
        TriggerCase{"EmptyWordHeldByAnyLine", "hi", {"zzz", ""}, 1},
        TriggerCase{"BlankWordHeldByAnyLine", ".", {"   "}, 0},
        TriggerCase{"LineOfBlanksHoldsNothing", "    ", {"", " "}, std::nullopt},
        TriggerCase{"EmptyLineHoldsNothing", "", {""}, std::nullopt},
        // Only the blank goes: a tab or a no-break space stays and must match as it is.
        TriggerCase{"TabStays", "bad\tword", {"badword"}, std::nullopt},
        TriggerCase{"TabMatchesTab", "bad\tword", {"BAD\tWORD"}, 0},
        TriggerCase{"NoBreakSpaceStays", "bad\u00a0word", {"badword"}, std::nullopt},
        // Case is folded beyond ASCII, with accents however they are written.
        TriggerCase{"AccentedCapitals", "\u00c9COLE", {"\u00e9cole"}, 0},
        TriggerCase{"DecomposedAccent", "e\u0301cole", {"\u00c9cole"}, 0},
        TriggerCase{"SharpS", "STRASSE", {"stra\u00dfe"}, 0},
        // A Windows-1252 byte reads as its letter.
        TriggerCase{"Windows1252Line", "caf\xC9", {"caf\u00e9"}, 0}),
    [](const ::testing::TestParamInfo<TriggerCase>& row) { return std::string(row.param.name); });

TEST(Squeezed, TakesOutEveryBlankAndFoldsCase) {
  EXPECT_EQ(squeezed(" B a D  Word "), "badword");
  EXPECT_EQ(squeezed("   "), "");
  EXPECT_EQ(squeezed("A\tB"), "a\tb");
}

struct NameCase {
  const char* name;
  Words names;
  std::string sender;
  bool named;
};

class Named : public ::testing::TestWithParam<NameCase> {};

TEST_P(Named, IsTheWholeNameWithoutRegardToCase) {
  const NameCase& c = GetParam();
  EXPECT_EQ(namedIn(c.names, c.sender), c.named);
}

INSTANTIATE_TEST_SUITE_P(
    Senders, Named,
    ::testing::Values(NameCase{"SameName", {"bob"}, "bob", true},
                      NameCase{"Capitalised", {"bob"}, "Bob", true},
                      NameCase{"AllCapitals", {"bob"}, "BOB", true},
                      NameCase{"LongerName", {"bob"}, "Bob2", false},
                      NameCase{"ShorterName", {"bob2"}, "Bob", false},
                      NameCase{"NoTrimming", {" bob"}, "bob", false},
                      NameCase{"AnyEntry", {"alice", "carol", "BOB"}, "bob", true},
                      NameCase{"NoNames", {}, "bob", false},
                      NameCase{"AccentedCapitals", {"j\u00f6rg"}, "J\u00d6RG", true}),
    [](const ::testing::TestParamInfo<NameCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantro::social
