/*
 * Checks how one IRC line is parsed into tags, prefix, command and parameters, and how such a
 * message is written back. Further tables cover lines that must be refused, the splitting of a
 * prefix, and the CTCP form of actions. The parser's result is compared as a whole Message, so an
 * unexpected tag or parameter fails a row just as a missing one does.
 */
#include "irc/IrcMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro::irc {
namespace {

TEST(IrcMessage, ReadsTagsPrefixCommandAndParameters) {
  struct Case {
    std::string line;
    Message expected;
  };
  // In tag values \s stands for a blank and \: for a semicolon; an unknown escape keeps its
  // letter, a lone backslash at the end is dropped, and the last of two equal keys wins. Runs of
  // blanks separate middle parameters as one, but after " :" they are kept: "CMD a  b   :c  d "
  // ends in the parameter "c  d ".
  const std::vector<Case> cases = {
      {"PING :irc.example.net", {{}, "", "PING", {"irc.example.net"}}},
      {":nick!user@host PRIVMSG #music :hello there",
       {{}, "nick!user@host", "PRIVMSG", {"#music", "hello there"}}},
      {":srv 353 DJ = #music :@alice +bob carol",
       {{}, "srv", "353", {"DJ", "=", "#music", "@alice +bob carol"}}},
      {"@time=2024-01-01T00:00:00.000Z;msgid=abc :a!b@c PRIVMSG #x :hi",
       {{{"time", "2024-01-01T00:00:00.000Z"}, {"msgid", "abc"}},
        "a!b@c",
        "PRIVMSG",
        {"#x", "hi"}}},
      {"@a=one\\stwo\\:three\\\\four\\r\\n;b;+c= CMD",
       {{{"a", "one two;three\\four\r\n"}, {"b", ""}, {"+c", ""}}, "", "CMD", {}}},
      {"@k=trailing\\ CMD", {{{"k", "trailing"}}, "", "CMD", {}}},
      {"@k=\\x CMD", {{{"k", "x"}}, "", "CMD", {}}},
      {"@k=1;k=2 CMD", {{{"k", "2"}}, "", "CMD", {}}},
      {"CMD a  b   :c  d ", {{}, "", "CMD", {"a", "b", "c  d "}}},
      {"CMD a :", {{}, "", "CMD", {"a", ""}}},
      {"CMD a b \r\n", {{}, "", "CMD", {"a", "b"}}},
      {"privmsg #x ::)", {{}, "", "privmsg", {"#x", ":)"}}},
  };
  for (const Case& c : cases) {
    const std::optional<Message> parsed = parseMessage(c.line);
    // ASSERT, not EXPECT: the next line dereferences the optional.
    ASSERT_TRUE(parsed) << c.line;
    EXPECT_EQ(*parsed, c.expected) << c.line;
  }
}

TEST(IrcMessage, RefusesLinesThatAreNoMessage) {
  // A carriage return, line feed or NUL inside a line makes it invalid, though a line break at the
  // very end is accepted by the parser. The last entry passes its length, 7, because a plain
  // literal would be cut at the NUL and turn into the valid line "CMD a".
  const std::vector<std::string> lines = {"",
                                          " ",
                                          ":prefix-only",
                                          "@tags-only",
                                          "@a=b :p",
                                          "CMD a\rb",
                                          "CMD a\nb",
                                          ": :odd",
                                          "C:MD x",
                                          "@x \xc5\x9d",
                                          std::string("CMD a\0b", 7)};
  for (const std::string& line : lines) {
    EXPECT_FALSE(parseMessage(line)) << line;
  }
}

TEST(IrcMessage, WritesWhatItReadsAndNeverASecondLine) {
  struct Case {
    Message message;
    std::string line;
  };
  // The last parameter gets a colon when it is empty, starts with a colon or holds a blank;
  // "#music" after JOIN needs none. Line breaks are removed rather than the message refused, so
  // the rest of the text still goes out on the same line.
  const std::vector<Case> cases = {
      {makeMessage("PRIVMSG", {"#music", "hello there"}), "PRIVMSG #music :hello there"},
      {makeMessage("JOIN", {"#music"}), "JOIN #music"},
      {makeMessage("PRIVMSG", {"#music", ":)"}), "PRIVMSG #music ::)"},
      {makeMessage("PRIVMSG", {"#music", ""}), "PRIVMSG #music :"},
      // A line break smuggled into a parameter cannot start a command of its own.
      {makeMessage("PRIVMSG", {"#music", "hi\r\nQUIT :bye"}), "PRIVMSG #music :hiQUIT :bye"},
      // A middle parameter with a blank would shift the ones after it: it goes last.
      {makeMessage("MODE", {"#a b", "+o"}), "MODE :#a b +o"},
      {{{{"+draft/reply", "a b;c"}}, "", "TAGMSG", {"#x"}}, "@+draft/reply=a\\sb\\:c TAGMSG #x"},
  };
  for (const Case& c : cases) EXPECT_EQ(serialiseMessage(c.message), c.line) << c.line;
}

TEST(IrcMessage, SplitsAPrefixIntoNickUserAndHost) {
  struct Case {
    std::string prefix, nick, user, host;
  };
  // A prefix without "!" and "@" is a server name or a bare nick; the two cannot be told apart
  // here, so it lands in nick.
  const std::vector<Case> cases = {
      {"nick!user@host", "nick", "user", "host"},
      {"nick@host", "nick", "", "host"},
      {"irc.example.net", "irc.example.net", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    const Prefix parts = parsePrefix(c.prefix);
    EXPECT_EQ(parts.nick, c.nick) << c.prefix;
    EXPECT_EQ(parts.user, c.user) << c.prefix;
    EXPECT_EQ(parts.host, c.host) << c.prefix;
  }
}

TEST(IrcMessage, ReadsAndWritesActions) {
  // The closing \x01 may be missing, and an action without text gives an empty string, which
  // differs from the empty result for text that is no action. ACTION has to be the whole word, so
  // "ACTIONS" does not count.
  EXPECT_EQ(actionText("\x01"
                       "ACTION dances\x01"),
            "dances");
  EXPECT_EQ(actionText("\x01"
                       "ACTION dances"),
            "dances");
  EXPECT_EQ(actionText("\x01"
                       "ACTION\x01"),
            "");
  EXPECT_FALSE(
      actionText("\x01"
                 "VERSION\x01"));
  EXPECT_FALSE(
      actionText("\x01"
                 "ACTIONS\x01"));
  EXPECT_FALSE(actionText("ACTION dances"));
  EXPECT_EQ(makeAction("waves"),
            "\x01"
            "ACTION waves\x01");
}

}  // namespace
}  // namespace vantro::irc
