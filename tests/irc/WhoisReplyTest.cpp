// The pieces of a WHOIS reply as the profile shows them.
#include "irc/WhoisReply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro::irc {
namespace {

// "+" can be a status mark or the start of a channel's own name, so "+#music" loses it while
// "+chan" keeps it. A token that is only a mark stays whole rather than becoming empty.
TEST(WhoisReply, ChannelsLoseTheirStatusMarksButNotTheirOwnName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"#music", "#music"}, {"@#music", "#music"},  {"@+#music", "#music"}, {"+#music", "#music"},
      {"+chan", "+chan"},   {"@+chan", "+chan"},    {"&local", "&local"},   {"@&local", "&local"},
      {"@", "@"},           {"~#music", "~#music"},
  };
  for (const auto& [token, channel] : cases) {
    EXPECT_EQ(channelWithoutStatus(token, "@+"), channel) << token;
  }
  // The same token as in the table, now stripped because "~" is among the marks passed in.
  EXPECT_EQ(channelWithoutStatus("~#music", "~&@%+"), "#music");
}

TEST(WhoisReply, IdleTimeReadsAsAPersonSaysIt) {
  // Smaller units are dropped, not rounded up: 3599 is 59 minutes 59 seconds and reads "59
  // minutes". Units that are zero are left out.
  const std::vector<std::pair<long long, std::string>> cases = {
      {0, "0 seconds"},
      {1, "1 second"},
      {59, "59 seconds"},
      {60, "1 minute"},
      {3599, "59 minutes"},
      {3600, "1 hour"},
      {7260, "2 hours 1 minute"},
      {86400, "1 day"},
      {2 * 86400 + 5 * 3600 + 9, "2 days 5 hours"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(idleText(seconds), text) << seconds;
}

TEST(WhoisReply, WhatTheServerSaysIsShownAsPlainText) {
  WhoisReply reply;
  // The literals are split because a hex escape takes in every hex digit after it: "\x03" followed
  // directly by "4" would be one character.
  for (const char* line : {":srv 311 me Bob b h * :\x03"
                           "4,12Bob\x03\x07 \x04"
                           "ff0000Jones",
                           ":srv 317 me Bob many :seconds idle"}) {
    addToWhois(reply, *parseMessage(line), "@+");
  }
  EXPECT_TRUE(reply.found);
  EXPECT_EQ(reply.realName, "Bob Jones");
  EXPECT_EQ(reply.idleSeconds, std::nullopt) << "no number, no idle line";
  EXPECT_EQ(profileText(reply), "Screen Name: Bob\nMember Name: Bob Jones");
}

}  // namespace
}  // namespace vantro::irc
