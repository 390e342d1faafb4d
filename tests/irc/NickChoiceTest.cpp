// The nicks tried while signing on, the user name sent with them, and how names compare.
#include "irc/NickChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "irc/CaseMapping.h"

namespace vantro::irc {
namespace {

struct Refusal {
  const char* code;
  const char* named;  // "" for the nick as asked
};

// The nicks asked for: the first, then one after each refusal; "(none)" where none is left.
std::vector<std::string> nicksAskedFor(NickChoice& choice, const std::vector<Refusal>& refusals) {
  std::vector<std::string> asked = {choice.start()};
  for (const Refusal& refusal : refusals) {
    const std::string named = *refusal.named ? refusal.named : choice.current();
    asked.push_back(choice.refused(refusal.code, named).value_or("(none)"));
  }
  return asked;
}

TEST(NickChoiceTest, VariesTheNickWithinTheServersLengthAndGivesUpInTime) {
  struct Case {
    const char* what;
    std::string wanted;
    std::size_t length;  // NICKLEN, 0 for unknown
    int most;
    std::vector<Refusal> refusals;
    std::vector<std::string> asked;
  };
  const std::vector<Case> cases = {
      {"taken", "DJ", 0, 10, {{"433", ""}, {"433", ""}, {"436", ""}}, {"DJ", "DJ_", "DJ1", "DJ2"}},
      {"taken at NICKLEN: the tail replaced, never longer",
       "ExactlyFifteen1",
       15,
       10,
       {{"433", ""}, {"433", ""}, {"437", ""}},
       // "ExactlyFifteen1" again would be the wanted nick, tried already.
       {"ExactlyFifteen1", "ExactlyFifteen_", "ExactlyFifteen2", "ExactlyFifteen3"}},
      {"a server that cuts long nicks tells its length by naming the cut nick",
       "TwentyCharactersLong",
       0,
       10,
       {{"433", "TwentyCharacter"}, {"433", ""}},
       {"TwentyCharactersLong", "TwentyCharacte_", "TwentyCharacte1"}},
      {"a server that refuses long nicks as erroneous: the variant one longer tells the length",
       "ExactlyFifteen1",
       0,
       10,
       {{"433", ""}, {"432", ""}, {"433", ""}},
       {"ExactlyFifteen1", "ExactlyFifteen1_", "ExactlyFifteen_", "ExactlyFifteen2"}},
      {"erroneous: cleaned, then within 9, then the program's name",
       "D*J!LongerThanNine",
       0,
       10,
       {{"432", ""}, {"432", ""}, {"432", ""}, {"432", ""}},
       {"D*J!LongerThanNine", "DJLongerThanNine", "DJLongerT", "vantro", "(none)"}},
      {"erroneous, then taken",
       "DJ[",
       0,
       10,
       {{"432", ""}, {"433", ""}},
       {"DJ[", "vantro", "vantro_"}},
      {"bounded",
       "DJ",
       0,
       3,
       {{"433", ""}, {"433", ""}, {"433", ""}},
       {"DJ", "DJ_", "DJ1", "(none)"}},
  };
  for (const Case& c : cases) {
    NickChoice choice(c.wanted, c.most);
    choice.setLength(c.length);
    EXPECT_EQ(nicksAskedFor(choice, c.refusals), c.asked) << c.what;
  }
}

TEST(NickChoiceTest, OnlyATakenWantedNickIsTakenBackLater) {
  NickChoice taken("ExactlyFifteen1", 10);
  taken.start();
  taken.refused("433", "ExactlyFifteen");  // cut to 14 by the server
  EXPECT_EQ(taken.heldByOthers(), "ExactlyFifteen");
  NickChoice erroneous("DJ[", 10);
  erroneous.start();
  erroneous.refused("432", "DJ[");
  erroneous.refused("433", "vantro");
  EXPECT_EQ(erroneous.heldByOthers(), std::nullopt);
  // A new connection starts again from the wanted nick.
  EXPECT_EQ(erroneous.start(), "DJ[");
  EXPECT_EQ(erroneous.heldByOthers(), std::nullopt);
}

TEST(NickChoiceTest, TheUserNameIsOneEveryServerTakes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"DJ[", "dj"},     {"[x]y2", "xy2"},       {"2fast", "fast"},
      {"123", "vantro"}, {"\xc3\x84", "vantro"}, {"VeryLongNickName", "verylongn"},
  };
  for (const auto& [nick, user] : cases) EXPECT_EQ(userNameFor(nick), user) << nick;
}

TEST(CaseMappingTest, NamesFoldAsTheServerSays) {
  struct Case {
    const char* a;
    const char* b;
    bool ascii, rfc1459, strict;
  };
  const std::vector<Case> cases = {
      {"DJ[", "dj{", false, true, true},
      {"DJ[", "dj[", true, true, true},
      {"a\\b]", "A|B}", false, true, true},
      {"x~", "X^", false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(foldName(c.a, CaseMapping::Ascii) == foldName(c.b, CaseMapping::Ascii), c.ascii)
        << c.a << " " << c.b;
    EXPECT_EQ(foldName(c.a, CaseMapping::Rfc1459) == foldName(c.b, CaseMapping::Rfc1459), c.rfc1459)
        << c.a << " " << c.b;
    EXPECT_EQ(
        foldName(c.a, CaseMapping::StrictRfc1459) == foldName(c.b, CaseMapping::StrictRfc1459),
        c.strict)
        << c.a << " " << c.b;
  }
  EXPECT_EQ(caseMappingNamed("ASCII"), CaseMapping::Ascii);
  EXPECT_EQ(caseMappingNamed("strict-rfc1459"), CaseMapping::StrictRfc1459);
  EXPECT_EQ(caseMappingNamed("rfc7613"), std::nullopt);
}

}  // namespace
}  // namespace vantro::irc
