// The network world against a scripted server, in virtual time.
#include "irc/IrcWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedServer.h"

namespace vantro::irc {
namespace {

using testutil::FakeServer;
using testutil::Recorder;

class IrcWorldTest : public testutil::ScriptedWorldTest {
 protected:
  // Connected, welcomed and in #music with alice and bob.
  void startInChannel() {
    start();
    server->accept();
    server->says(":srv 001 DJ :Welcome");
    server->says(":DJ!dj@host.example JOIN #music");
    server->says(":srv 353 DJ = #music :DJ @alice +bob");
    server->says(":srv 366 DJ #music :End of NAMES list");
    // Signing on leaves no burst; a while later it is back.
    loop.waitFor(bounds.floodBurst / bounds.floodRate);
    server->take();
    recorder.take();
    status.clear();
  }
};

TEST_F(IrcWorldTest, SignsOnNegotiatesCapabilitiesAndJoins) {
  config.saslAccount = "dj";
  config.password = "s3cret";
  start();
  server->accept();
  EXPECT_EQ(server->take(), (std::vector<std::string>{"CAP LS 302", "NICK DJ", "USER dj 0 * DJ"}));
  server->says(":srv CAP * LS * :multi-prefix sasl=PLAIN,EXTERNAL");
  EXPECT_TRUE(server->take().empty());  // more to come
  server->says(":srv CAP * LS :message-tags server-time away-notify");
  EXPECT_EQ(server->take(),
            (std::vector<std::string>{"CAP REQ :message-tags multi-prefix sasl server-time"}));
  server->says(":srv CAP DJ ACK :message-tags multi-prefix sasl server-time");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"AUTHENTICATE PLAIN"}));
  server->says("AUTHENTICATE +");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"AUTHENTICATE ZGoAZGoAczNjcmV0"}));
  server->says(":srv 903 DJ :SASL authentication successful");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"CAP END"}));
  server->says(":srv 001 DJ :Welcome");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #music"}));
  server->says("@time=2024-01-01T00:00:00Z :DJ!dj@host JOIN #music");
  server->says(":srv 353 DJ = #music :@DJ @+alice bob");
  EXPECT_TRUE(recorder.events.empty()) << "the room opens once its people are known";
  server->says(":srv 366 DJ #music :End");
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"entered #music"}));
  EXPECT_EQ(world->userRoom(), "#music");
  EXPECT_EQ(world->peopleIn("#MUSIC"), (std::vector<std::string>{"DJ", "alice", "bob"}));
  EXPECT_EQ(world->people().person("alice")->modes, "@+");
  for (const std::string& text : status) EXPECT_EQ(text.find("s3cret"), std::string::npos);
}

TEST_F(IrcWorldTest, AServerPasswordGoesAsPassAndNegotiationEndsWhenNothingIsWanted) {
  config.password = "pw";
  start();
  server->accept();
  EXPECT_EQ(server->take(),
            (std::vector<std::string>{"CAP LS 302", "PASS pw", "NICK DJ", "USER dj 0 * DJ"}));
  // A server without the capabilities wanted: negotiation ends at once.
  server->says(":srv CAP * LS :away-notify");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"CAP END"}));
}

TEST_F(IrcWorldTest, TakesTheNextNickWhileTheWantedOneIsInUse) {
  start();
  server->accept();
  server->take();
  server->says(":srv 433 * DJ :Nickname is already in use");
  server->says(":srv 433 * DJ_ :Nickname is already in use");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"NICK DJ_", "NICK DJ1"}));
  server->says(":srv 001 DJ1 :Welcome");
  EXPECT_EQ(world->nick(), "DJ1");
  // The client knows its user by one name all along: his lines and his place among the people.
  EXPECT_EQ(world->screenName(), "DJ");
  server->says(":DJ1!dj@h JOIN #music");
  server->says(":srv 353 DJ1 = #music :alice @DJ1");
  server->says(":srv 366 DJ1 #music :End");
  EXPECT_EQ(world->peopleIn("#music"), (std::vector<std::string>{"alice", "DJ"}));
  world->say(".mp3?");
  EXPECT_EQ(recorder.take().back(), "line #music DJ: .mp3?");
  // The one who has the nick is someone else: his lines are not the user's.
  server->says(":DJ!x@elsewhere JOIN #music");
  server->says(":DJ!x@elsewhere PRIVMSG #music :.exit");
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"joined #music DJ (other)",
                                                       "line #music DJ (other): .exit"}));
  server->says(":DJ1!dj@h NICK DJ2");
  EXPECT_TRUE(recorder.take().empty());
  EXPECT_EQ(world->peopleIn("#music"), (std::vector<std::string>{"alice", "DJ", "DJ (other)"}));
}

TEST_F(IrcWorldTest, FollowsWhoComesLeavesAndIsRenamed) {
  startInChannel();
  server->says(":carol!c@h JOIN #music");
  // Joins of a channel the user isn't in are ignored, so carol is reported once.
  server->says(":carol!c@h JOIN #elsewhere");
  server->says(":bob!b@h PART #music :bye");
  // The listener has no event for a rename, so it is told of a leaving and a joining.
  server->says(":alice!a@h NICK alicia");
  server->says(":alicia!a@h KICK #music carol :out");
  server->says(":zed!z@h QUIT :gone");  // never here
  // Mode letters take their arguments in order: +o and -o each use up one "alicia", and +b takes
  // the mask. If +b took none, or the signs were misread, alicia would not end up without modes.
  server->says(":srv MODE #music +o-o+b alicia alicia *!*@spam");
  EXPECT_EQ(recorder.take(),
            (std::vector<std::string>{"joined #music carol", "left #music bob", "left #music alice",
                                      "joined #music alicia", "left #music carol"}));
  EXPECT_EQ(world->peopleIn("#music"), (std::vector<std::string>{"DJ", "alicia"}));
  EXPECT_EQ(world->people().person("alicia")->modes, "");
  EXPECT_TRUE(world->account().locateAnswer("alicia"));
  EXPECT_FALSE(world->account().locateAnswer("bob"));
}

// Text from others is converted to markup and escaped, so "<b>" typed by alice shows as text and
// can't act as a tag. Private messages, notices and CTCP requests make no room line, and control
// characters are removed from nicks.
TEST_F(IrcWorldTest, LinesFromOthersArriveAsRoomMarkup) {
  startInChannel();
  server->says(":alice!a@h PRIVMSG #music :\x02hi\x02 <b>");
  server->says(
      ":alice!a@h PRIVMSG #music :\x01"
      "ACTION waves\x01");
  server->says(":alice!a@h PRIVMSG #music :\x01VERSION\x01");
  server->says(":alice!a@h PRIVMSG DJ :private");
  server->says(":alice!a@h NOTICE #music :notice");
  server->says(":bad\x07nick!a@h PRIVMSG #music :x");
  // Not UTF-8: read as Windows-1252.
  server->says(":bob!b@h PRIVMSG #music :caf\xe9 \x93quoted\x94");
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{
                                 "line #music alice: <b>hi</b> &lt;b>",
                                 "line #music alice: <i>waves</i>", "line #music badnick: x",
                                 "line #music bob: caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d"}));
  EXPECT_TRUE(server->take().empty()) << "no answer to CTCP requests";
}

TEST_F(IrcWorldTest, TheUsersLineGoesOutAndShowsAtOnce) {
  startInChannel();
  // The room gets the line as it was said, in markup and at once, because a server doesn't
  // normally send a channel message back to its sender. On the wire <br> becomes a second PRIVMSG,
  // as one message can't hold a line break.
  world->say("<font color=#ff0000>now playing</font><br>next");
  EXPECT_EQ(
      recorder.take(),
      (std::vector<std::string>{"line #music DJ: <font color=#ff0000>now playing</font><br>next"}));
  EXPECT_EQ(server->take(), (std::vector<std::string>{"PRIVMSG #music :\x03"
                                                      "04now playing\x0f",
                                                      "PRIVMSG #music next"}));
}

// The client's action (a line that is one italic span, as /me types it) goes out as the network's
// own action and shows as the actions of others do; italics among other text stay italics.
TEST_F(IrcWorldTest, TheUsersActionGoesOutAsACtcpAction) {
  startInChannel();
  world->say("<i>waves at <b>Bob</b></i>");
  world->say("<i>one</i> and <i>two</i>");
  EXPECT_EQ(recorder.take(),
            (std::vector<std::string>{"line #music DJ: <i>waves at <b>Bob</b></i>",
                                      "line #music DJ: <i>one</i> and <i>two</i>"}));
  const std::vector<std::string> sent = server->take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0],
            "PRIVMSG #music :\x01"
            "ACTION waves at \x02"
            "Bob\x0f\x01");
  EXPECT_EQ(sent[1].find("ACTION"), std::string::npos) << sent[1];
}

TEST_F(IrcWorldTest, ALongLineIsSplitToFitWhatTheServerPassesOn) {
  startInChannel();
  std::string text;
  // 200 times 4 bytes make 800, more than one IRC line can carry.
  for (int i = 0; i < 200; ++i) text += "\xe2\x99\xaa ";  // "♪ " is four bytes
  world->say(text);
  const std::vector<std::string> lines = server->take();
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  // The limit of 512 bytes counts the prefix the server puts in front and the final CR LF. Here
  // that is 20 + 2 bytes, and "PRIVMSG #music :" takes 16, which leaves 474 for text.
  const std::string relayPrefix = ":DJ!dj@host.example ";
  for (const std::string& line : lines) {
    EXPECT_LE(relayPrefix.size() + line.size() + 2, 512u) << line;
    ASSERT_EQ(line.rfind("PRIVMSG #music :", 0), 0u);
    // 16 is the length of "PRIVMSG #music :". The joined pieces must give the text back exactly,
    // so blanks at a cut may not be lost or added.
    joined += line.substr(16);
  }
  EXPECT_EQ(joined, text);
}

TEST_F(IrcWorldTest, FloodControlSpacesLinesOutAndKeepsTheirOrder) {
  bounds.floodRate = 2;
  bounds.floodBurst = 5;
  startInChannel();
  for (int i = 1; i <= 26; ++i) world->say("line " + std::to_string(i));
  EXPECT_EQ(server->take().size(), 5u) << "the burst goes at once";
  loop.waitFor(5.0);
  EXPECT_EQ(server->take().size(), 10u);
  loop.waitFor(10.0);
  const std::vector<std::string> rest = server->take();
  ASSERT_EQ(rest.size(), 11u);
  EXPECT_EQ(rest.back(), "PRIVMSG #music :line 26");
}

TEST_F(IrcWorldTest, ARefusedChannelShowsTheClientsDialogAndTheUserStays) {
  startInChannel();
  // A room name without "#" gets one, and a blank, which a channel name can't hold, becomes "_".
  world->askToEnter("full room");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #full_room"}));
  world->askToEnter("#locked");
  // Numerics 471 and 473 say that the channel is full or by invitation. No PART was sent along
  // with the JOIN, so a refusal leaves the user where he was.
  server->says(":srv 471 DJ #full_room :Cannot join channel (+l)");
  server->says(":srv 473 DJ #locked :Cannot join channel (+i)");
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"refused #full_room", "refused #locked"}));
  EXPECT_EQ(world->userRoom(), "#music");
}

TEST_F(IrcWorldTest, EnteringAnotherChannelLeavesTheFirst) {
  startInChannel();
  world->askToEnter("Jazz");
  server->says(":DJ!dj@h JOIN #Jazz");
  server->says(":srv 366 DJ #Jazz :End");
  // The people of the old room are not reported as leaving; the listener sees just the new room
  // being entered.
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"entered #Jazz"}));
  EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #Jazz", "PART #music"}));
  EXPECT_EQ(world->peopleIn("#music"), std::vector<std::string>());
}

TEST_F(IrcWorldTest, AskingForSilenceThenDroppingASilentServer) {
  bounds.silenceSeconds = 20;
  bounds.pingWaitSeconds = 5;
  startInChannel();  // 8 s after the last line
  loop.waitFor(11.5);
  EXPECT_TRUE(server->take().empty());
  loop.waitFor(1.0);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"PING vantro"}));
  server->says(":srv PONG srv vantro");
  loop.waitFor(19.0);
  EXPECT_TRUE(server->take().empty()) << "the answer counts as hearing from the server";
  loop.waitFor(2.0);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"PING vantro"}));
  loop.waitFor(5.5);
  EXPECT_FALSE(server->open());
  EXPECT_EQ(world->userRoom(), "#music") << "the room stays while the bot reconnects";
}

// The waits double from 2 to 4 to 8 seconds and then stay at retryMaxSeconds. The checks lie just
// before or just after these times, as at 3.9 and 4.1 for the second wait.
TEST_F(IrcWorldTest, ReconnectsWithGrowingWaitsAndRejoinsTheSameRoom) {
  bounds.retryMaxSeconds = 8;
  startInChannel();
  server->drops("connection lost");
  EXPECT_EQ(server->opened, 1);
  loop.waitFor(2.1);
  EXPECT_EQ(server->opened, 2);
  server->drops("refused");
  loop.waitFor(3.9);
  EXPECT_EQ(server->opened, 2);
  loop.waitFor(0.2);
  EXPECT_EQ(server->opened, 3);
  server->drops("refused");
  loop.waitFor(8.1);
  server->drops("refused");
  loop.waitFor(8.1);
  // A fourth wait that had gone on doubling would take 16 seconds, and the count would still be 4.
  EXPECT_EQ(server->opened, 5) << "the wait stops growing at the most";
  server->accept();
  server->says(":srv 001 DJ :Welcome");
  EXPECT_EQ(server->take().back(), "JOIN #music");
  server->says(":DJ!dj@h JOIN #music");
  server->says(":srv 353 DJ = #music :DJ alice carol");
  server->says(":srv 366 DJ #music :End");
  // The new names list is compared with the people known before the drop, and the differences
  // alone are reported: alice stays without an event, and the room isn't entered a second time.
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"left #music bob", "joined #music carol"}));
  // Success starts the waits over.
  server->drops("again");
  loop.waitFor(2.1);
  EXPECT_EQ(server->opened, 6);
}

TEST_F(IrcWorldTest, LinesSaidWhileTheConnectionIsDownGoOutWhenItIsBack) {
  bounds.backlogLines = 3;
  startInChannel();
  server->drops("connection lost");
  for (int i = 1; i <= 4; ++i) world->say("line " + std::to_string(i));
  EXPECT_EQ(recorder.take().size(), 4u) << "the room shows them as said";
  loop.waitFor(2.1);
  server->accept();
  server->says(":srv 001 DJ :Welcome");
  EXPECT_EQ(server->take().back(), "JOIN #music");
  // The rest at the rate: a reconnect is no burst.
  loop.waitFor(2.1);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"PRIVMSG #music :line 2"}));
  loop.waitFor(4.0);
  EXPECT_EQ(server->take(),
            (std::vector<std::string>{"PRIVMSG #music :line 3", "PRIVMSG #music :line 4"}));
  EXPECT_NE(std::find(status.begin(), status.end(),
                      "too many lines waiting for the connection; the oldest are dropped"),
            status.end());
}

// The connection is made but the server stays silent. The bound therefore covers the sign-on as
// well, not just the making of the connection.
TEST_F(IrcWorldTest, AServerThatNeverAnswersIsGivenUpOnInBoundedTime) {
  bounds.connectSeconds = 5;
  start();
  server->accept();
  loop.waitFor(6.0);
  EXPECT_FALSE(server->open());
  ASSERT_FALSE(status.empty());
  EXPECT_NE(
      std::find(status.begin(), status.end(), "disconnected: no answer from the server within 5 s"),
      status.end());
}

TEST_F(IrcWorldTest, IgnoringAndPrivateMessages) {
  startInChannel();
  // Names are compared without case, so the entry set as "Alice" is found as "alice" and removed
  // as "ALICE".
  world->setIgnored("Alice", true);
  EXPECT_TRUE(world->isIgnored("alice"));
  world->setIgnored("ALICE", false);
  EXPECT_FALSE(world->isIgnored("alice"));
  world->account().sendInstantMessage("alice", "hi there");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"PRIVMSG alice :hi there"}));
  // A name that is no plain nick would reach a channel, several people or a mask.
  for (const char* to : {"#music", "alice,bob", "a*", "bob smith", "bob\r\nQUIT"}) {
    world->account().sendInstantMessage(to, "x");
    EXPECT_TRUE(server->take().empty()) << to;
  }
}

// The target decides the way: the user's nick, in whatever case, leads to the instant message
// callback, and the channel to the listener. Messages for another nick, notices and CTCP requests
// other than ACTION reach neither.
TEST_F(IrcWorldTest, MessagesToTheUserAreInstantMessagesInRoomMarkup) {
  startInChannel();
  std::vector<std::string> ims;
  world->account().onInstantMessageReceived = [&ims](const std::string& from,
                                                     const std::string& text) {
    ims.push_back(from + ": " + text);
  };
  server->says(":alice!a@h PRIVMSG DJ :\x02psst\x02 <b>");
  server->says(
      ":alice!a@h PRIVMSG dj :\x01"
      "ACTION winks\x01");
  server->says(":alice!a@h PRIVMSG DJ :\x01VERSION\x01");
  server->says(":alice!a@h NOTICE DJ :a notice");
  server->says(":bob!b@h PRIVMSG someone_else :not ours");
  server->says(":bob!b@h PRIVMSG #music :in the room");
  EXPECT_EQ(ims, (std::vector<std::string>{"alice: <b>psst</b> &lt;b>", "alice: <i>winks</i>"}));
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"line #music bob: in the room"}));
  EXPECT_TRUE(server->take().empty()) << "no answer to CTCP requests";
}

// The profile and locate answers as the client's windows get them.
struct Lookup {
  std::optional<std::string> profile;
  std::optional<std::string> locate;
  // Kept apart from the texts because an empty optional is an answer too: it means that nobody was
  // found.
  bool profileAnswered = false;
  bool locateAnswered = false;
};

class WhoisTest : public IrcWorldTest {
 protected:
  // Asks for both at once, which shares a single WHOIS. The callbacks write through the reference,
  // so the Lookup has to outlive any answer.
  void ask(const std::string& nick, Lookup& into) {
    world->askProfile(nick, [&into](const std::optional<std::string>& text) {
      into.profileAnswered = true;
      into.profile = text;
    });
    world->askLocate(nick, [&into](const std::optional<std::string>& text) {
      into.locateAnswered = true;
      into.locate = text;
    });
  }
};

// The numerics each bring a part: 311 the user, 312 the server, 313 operator status, 317 idle and
// sign-on time, 319 the channels. The answer is given when 318 ends the list or an error such as
// 402 comes without it.
TEST_F(WhoisTest, TheServersReplyBecomesTheProfileAndTheLocateAnswer) {
  struct Case {
    const char* what;
    std::vector<std::string> reply;
    std::optional<std::string> profile;
    std::optional<std::string> locate;
  };
  // Idle time is cut to its two largest units: 3725 seconds are 1 hour, 2 minutes and 5 seconds.
  // Parts that are missing or empty leave out their line. "#MUSIC" counts as the user's own room
  // and is written as he knows it, while the nick takes the server's spelling. An end without a
  // 311 means not found.
  const std::vector<Case> cases = {
      {"everything the server tells",
       {":srv 311 DJ Carol carol host.example * :Carol \x02Real\x02",
        ":srv 312 DJ Carol irc.test.local :Test net", ":srv 313 DJ Carol :is an IRC operator",
        ":srv 317 DJ Carol 3725 1700000000 :seconds idle, signon time",
        ":srv 319 DJ Carol :@#jazz +#MUSIC", ":srv 318 DJ Carol :End of WHOIS list"},
       "Screen Name: Carol\nMember Name: Carol Real\nChat Rooms: #jazz #MUSIC\n"
       "Server: irc.test.local (Test net)\nNetwork Operator: yes\nIdle: 1 hour 2 minutes\n"
       "Online Since: 2023-11-14 22:13 UTC",
       "Carol is online and in the chat room \"#music\"."},
      {"online in other channels only",
       {":srv 311 DJ carol c h * :", ":srv 319 DJ carol :#jazz", ":srv 317 DJ carol 5 :idle",
        ":srv 318 DJ carol :End"},
       "Screen Name: carol\nChat Rooms: #jazz\nIdle: 5 seconds",
       "carol is online, but not in a chat room."},
      {"in no channel",
       {":srv 311 DJ carol c h * :C", ":srv 318 DJ carol :End"},
       "Screen Name: carol\nMember Name: C",
       "carol is online, but not in a chat room."},
      {"no such nick", {":srv 401 DJ carol :No such nick", ":srv 318 DJ carol :End"}, {}, {}},
      {"no such server", {":srv 402 DJ carol :No such server"}, {}, {}},
      {"an end without a user", {":srv 318 DJ carol :End"}, {}, {}},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no query or person is left over from the one before.
    startInChannel();
    Lookup got;
    ask("carol", got);
    EXPECT_EQ(server->take(), (std::vector<std::string>{"WHOIS carol"})) << c.what;
    EXPECT_FALSE(got.profileAnswered || got.locateAnswered) << c.what;
    for (const std::string& line : c.reply) server->says(line);
    EXPECT_TRUE(got.profileAnswered && got.locateAnswered) << c.what;
    EXPECT_EQ(got.profile, c.profile) << c.what;
    EXPECT_EQ(got.locate, c.locate) << c.what;
  }
}

// alice is known from the names list, so the callback runs before askLocate() returns, and her
// name is given as the channel has it.
TEST_F(WhoisTest, PeopleOfTheChannelAreLocatedWithoutAsking) {
  startInChannel();
  Lookup got;
  world->askLocate("ALICE", [&got](const std::optional<std::string>& text) { got.locate = text; });
  EXPECT_EQ(got.locate, "alice is online and in the chat room \"#music\".");
  EXPECT_TRUE(server->take().empty());
}

TEST_F(WhoisTest, ANameThatIsNoNickIsNotFoundWithoutAsking) {
  startInChannel();
  for (const char* name : {"bob smith", "bob\r\nQUIT", "bob\x01", "", "#music", "a,b", "b*"}) {
    Lookup got;
    ask(name, got);
    EXPECT_TRUE(got.profileAnswered && got.locateAnswered) << name;
    EXPECT_EQ(got.profile, std::nullopt) << name;
    EXPECT_EQ(got.locate, std::nullopt) << name;
    // Such a name would reach the wire as a mask, a list or several parameters, so it is answered
    // as not found and nothing is sent.
    EXPECT_TRUE(server->take().empty()) << name;
  }
}

TEST_F(WhoisTest, AServerThatNeverAnswersIsNotFoundAfterTheBound) {
  bounds.whoisWaitSeconds = 4;
  startInChannel();
  Lookup got;
  ask("carol", got);
  // Checks on both sides of the bound of 4 seconds: at 3.9 still open, at 4.1 answered.
  loop.waitFor(3.9);
  EXPECT_FALSE(got.profileAnswered);
  loop.waitFor(0.2);
  EXPECT_TRUE(got.profileAnswered && got.locateAnswered);
  EXPECT_EQ(got.profile, std::nullopt);
  EXPECT_EQ(got.locate, std::nullopt);
  // A reply that comes too late changes nothing, and the nick can be asked about again.
  server->says(":srv 318 DJ carol :End");
  // Drops the first WHOIS, so that the check below sees the second one alone.
  server->take();
  ask("carol", got);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"WHOIS carol"}));
}

// The bound counts nicks, not questions: carol's two share one place, dave takes the second, and
// erin is refused without waiting. The 318 for carol frees a place, and asking for erin then goes
// out.
TEST_F(WhoisTest, QueriesInFlightAreBoundedAndOneNickIsAskedOnce) {
  bounds.whoisQueries = 2;
  startInChannel();
  Lookup first;
  Lookup second;
  Lookup third;
  ask("carol", first);  // its profile and its locate: one WHOIS
  ask("dave", second);
  ask("erin", third);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"WHOIS carol", "WHOIS dave"}));
  EXPECT_TRUE(third.profileAnswered && third.locateAnswered) << "refused at once";
  EXPECT_EQ(third.profile, std::nullopt);
  server->says(":srv 311 DJ carol c h * :C");
  server->says(":srv 318 DJ carol :End");
  EXPECT_TRUE(first.profile && first.locate);
  ask("erin", third);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"WHOIS erin"}));
}

TEST_F(WhoisTest, ADroppedConnectionOrNoneAnswersAtOnce) {
  // Without accept() the world isn't connected, so waiting for a reply would be pointless and the
  // answer is given at once.
  start();
  Lookup signedOff;
  ask("carol", signedOff);
  EXPECT_TRUE(signedOff.profileAnswered && signedOff.locateAnswered);
  EXPECT_TRUE(server->take().empty());

  startInChannel();
  Lookup asked;
  ask("carol", asked);
  // A reply can't come over a lost connection, so the drop itself answers open queries as not
  // found instead of leaving them to run into their time bound.
  server->drops("reset");
  EXPECT_TRUE(asked.profileAnswered && asked.locateAnswered);
  EXPECT_EQ(asked.locate, std::nullopt);
}

// --- the user's own channel ---

class ChannelWatchTest : public IrcWorldTest {
 protected:
  bool hasStatus(const std::string& text) const {
    return std::any_of(status.begin(), status.end(), [&text](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }
  void namesAgain() {
    server->says(":DJ!dj@host.example JOIN #music");
    server->says(":srv 353 DJ = #music :DJ @alice +bob");
    server->says(":srv 366 DJ #music :End of NAMES list");
  }
};

class NotSentRecorder : public Recorder {
 public:
  void lineNotSent(const std::string& room, const std::string& text) override {
    events.push_back("not sent " + room + ": " + text);
  }
};

TEST_F(ChannelWatchTest, AKickBanIsNoticedRetriedWithGrowingWaitsAndEndsWhenTheBanGoes) {
  NotSentRecorder seen;
  startInChannel();
  world->setListener(&seen);
  server->says(":alice!a@h MODE #music +b *!*@host.example");
  server->says(":alice!a@h KICK #music DJ :out");
  EXPECT_EQ(world->standing(), "not in #music: kicked by alice (out)");
  EXPECT_TRUE(hasStatus("not in #music: kicked by alice (out)"));
  // Lines said meanwhile are not shown as said and do not wait.
  world->say(".mp3?");
  EXPECT_EQ(seen.take(), (std::vector<std::string>{"not sent #music: .mp3?"}));
  EXPECT_TRUE(hasStatus("lines are not sent while not in #music"));
  EXPECT_TRUE(server->take().empty());
  // Rejoined after a wait; the ban refuses it, and the waits grow.
  std::vector<double> joinedAt;
  const double kickedAt = loop.now();
  for (int attempt = 0; attempt < 4; ++attempt) {
    loop.waitUntil(loop.now() + 60, [this] { return !server->sent.empty(); });
    EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #music"}));
    joinedAt.push_back(loop.now() - kickedAt);
    server->says(":srv 474 DJ #music :Cannot join channel (+b)");
    EXPECT_EQ(world->standing(), "not in #music: banned (+b)");
  }
  EXPECT_NEAR(joinedAt[0], IrcWorld::kRejoinAfterKickSeconds, 0.01);
  for (std::size_t i = 2; i < joinedAt.size(); ++i) {
    EXPECT_GT(joinedAt[i] - joinedAt[i - 1], joinedAt[i - 1] - joinedAt[i - 2]) << i;
  }
  EXPECT_TRUE(seen.take().empty()) << "no dialog for a rejoin the user did not ask for";
  // The ban is lifted: the next try gets in, and the room's lines go out again.
  loop.waitUntil(loop.now() + 60, [this] { return !server->sent.empty(); });
  server->take();
  namesAgain();
  EXPECT_EQ(world->standing(), "");
  EXPECT_TRUE(hasStatus("back in #music"));
  world->say("hello again");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"PRIVMSG #music :hello again"}));
  EXPECT_EQ(seen.take(), (std::vector<std::string>{"line #music DJ: hello again"}));
  world->setListener(&recorder);
}

TEST_F(ChannelWatchTest, RejoiningAfterAKickCanBeTurnedOff) {
  config.rejoinAfterKick = false;
  bounds.silenceSeconds = 1000;
  startInChannel();
  server->says(":alice!a@h KICK #music DJ :\x1b[2Jout");
  loop.waitFor(600);
  EXPECT_TRUE(server->take().empty());
  // The escape character of the reason never reaches a terminal.
  EXPECT_EQ(world->standing(), "not in #music: kicked by alice ([2Jout)");
  // Nor after a reconnect.
  server->drops("reset");
  loop.waitFor(2.1);
  server->accept();
  server->says(":srv 001 DJ :Welcome");
  loop.waitFor(10);
  for (const std::string& line : server->take()) EXPECT_NE(line.rfind("JOIN", 0), 0u) << line;
  // An invitation still brings it back.
  server->says(":alice!a@h INVITE DJ :#music");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #music"}));
}

TEST_F(ChannelWatchTest, AnInvitationToTheChannelJoinsAtOnceAndNoOtherDoes) {
  startInChannel();
  server->says(":alice!a@h MODE #music +i");
  server->says(":alice!a@h KICK #music DJ :out");
  loop.waitFor(IrcWorld::kRejoinAfterKickSeconds);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #music"}));
  server->says(":srv 473 DJ #music :Cannot join channel (+i)");
  EXPECT_EQ(world->standing(), "not in #music: the channel is invite only (+i)");
  EXPECT_TRUE(hasStatus("joining #music again in"));
  server->says(":mallory!m@h INVITE DJ :#elsewhere");
  server->says(":alice!a@h INVITE someone_else :#music");
  EXPECT_TRUE(server->take().empty());
  loop.waitFor(1.0);
  server->says(":alice!a@h INVITE DJ :#music");
  loop.waitFor(2.0);  // within the pacing
  EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #music"}));
  namesAgain();
  EXPECT_EQ(world->standing(), "");
  // The retry planned before the invitation does not join a second time.
  loop.waitFor(30);
  EXPECT_TRUE(server->take().empty());
}

TEST_F(ChannelWatchTest, TheKeyGoesWithTheJoinOfTheChannelAloneAndIsNeverShown) {
  config.key = "k3y-secret";
  startInChannel();
  world->askToEnter("#jazz");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #jazz"}));
  server->says(":alice!a@h KICK #music DJ :out");
  loop.waitFor(IrcWorld::kRejoinAfterKickSeconds);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #music k3y-secret"}));
  server->says(":srv 475 DJ #music :Cannot join channel (+k)");
  for (const std::string& line : status) EXPECT_EQ(line.find("k3y-secret"), std::string::npos);
  EXPECT_EQ(world->standing(), "not in #music: the channel needs the right key (+k)");
}

TEST_F(ChannelWatchTest, AKeyedChannelWithoutAKeySaysSo) {
  start();
  server->accept();
  server->says(":srv 001 DJ :Welcome");
  EXPECT_EQ(server->take().back(), "JOIN #music");
  server->says(":srv 475 DJ #music :Cannot join channel (+k)");
  EXPECT_EQ(world->standing(),
            "not in #music: the channel needs the right key (+k); no [irc] key is set");
}

TEST_F(ChannelWatchTest, EveryRefusalOfTheOwnChannelIsRetried) {
  for (const char* verb : {"471", "473", "474", "475", "403", "405", "477"}) {
    startInChannel();
    server->says(":alice!a@h KICK #music DJ :out");
    loop.waitFor(IrcWorld::kRejoinAfterKickSeconds);
    EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #music"})) << verb;
    server->says(std::string(":srv ") + verb + " DJ #music :No");
    EXPECT_EQ(world->channelState().standing(), Standing::Refused) << verb;
    loop.waitFor(IrcWorld::kFirstRetrySeconds * 4 + 0.1);
    EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #music"})) << verb;
  }
}

TEST_F(ChannelWatchTest, LinesTheServerDoesNotPassOnAreSaidOnce) {
  startInChannel();
  for (int i = 0; i < 5; ++i) server->says(":srv 404 DJ #music :Cannot send to channel");
  EXPECT_EQ(std::count(status.begin(), status.end(),
                       "the server does not pass on lines to #music: Cannot send to channel"),
            1);
}

TEST_F(ChannelWatchTest, TheTopicIsSetWhereTheBotMayAndAwayFollowsIdleMode) {
  startInChannel();
  world->setTopic("now playing: Artist - Song");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"TOPIC #music :now playing: Artist - Song"}));
  world->setTopic("now playing: Artist - Song");
  EXPECT_TRUE(server->take().empty()) << "the same topic is not set again";
  // Locked to operators: not tried until the bot is made one.
  server->says(":alice!a@h MODE #music +t");
  world->setTopic("now playing: Other");
  EXPECT_TRUE(server->take().empty());
  server->says(":alice!a@h MODE #music +o DJ");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"TOPIC #music :now playing: Other"}));
  // A refusal the bot did not foresee stops the tries as well.
  server->says(":alice!a@h MODE #music -o DJ");
  server->says(":srv 482 DJ #music :You're not channel operator");
  world->setTopic("now playing: Third");
  EXPECT_TRUE(server->take().empty());

  world->setAway("gone fishing");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"AWAY :gone fishing"}));
  server->drops("gone");
  loop.waitFor(2.1);
  server->accept();
  server->says(":srv 001 DJ :Welcome");
  loop.waitFor(2.1);
  const std::vector<std::string> again = server->take();
  EXPECT_NE(std::find(again.begin(), again.end(), "AWAY :gone fishing"), again.end())
      << "away again after a reconnect";
  loop.waitFor(10);
  world->setAway("");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"AWAY"}));
}

// --- pacing, stale lines and floods of private messages ---

// The flood rule of servers with default limits: every line puts the client two seconds
// further ahead of the clock (from now at the latest), and more than ten seconds ahead is
// excess flood.
class PenaltyClock {
 public:
  void line(double now) {
    ahead_ = std::max(ahead_, now) + 2.0;
    most_ = std::max(most_, ahead_ - now);
  }
  double mostAhead() const { return most_; }

 private:
  double ahead_ = 0;
  double most_ = 0;
};

TEST_F(IrcWorldTest, TheDefaultPacingKeepsAHundredLineReplyAndAReconnectWithinFloodLimits) {
  start();
  PenaltyClock penalty;
  auto count = [&] {
    for (std::size_t i = 0; i < server->take().size(); ++i) penalty.line(loop.now());
  };
  server->accept();
  count();
  server->says(":srv 001 DJ :Welcome");
  count();
  server->says(":DJ!dj@host.example JOIN #music");
  server->says(":srv 366 DJ #music :End");
  for (int i = 0; i < 100; ++i) world->say("line " + std::to_string(i));
  std::size_t said = 0;
  for (int tenth = 0; tenth < 4000; ++tenth) {
    loop.waitFor(0.1);
    said += static_cast<std::size_t>(
        std::count_if(server->sent.begin(), server->sent.end(),
                      [](const std::string& line) { return line.starts_with("PRIVMSG"); }));
    count();
    // The server keeps talking, so the connection stays.
    if (tenth % 100 == 0) server->says(":srv NOTICE DJ :still here");
  }
  EXPECT_EQ(said, 100u);
  // Lost with 20 lines waiting, back a moment later.
  for (int i = 0; i < 20; ++i) world->say("more " + std::to_string(i));
  server->drops("reset");
  loop.waitFor(2.1);
  server->accept();
  count();
  server->says(":srv 001 DJ :Welcome");
  count();
  for (int tenth = 0; tenth < 1000; ++tenth) {
    loop.waitFor(0.1);
    count();
    if (tenth % 100 == 0) server->says(":srv NOTICE DJ :still here");
  }
  EXPECT_TRUE(server->sent.empty());
  EXPECT_LE(penalty.mostAhead(), 10.0);
}

TEST_F(IrcWorldTest, LinesThatWaitedOutALongOutageAreDroppedAndCountedOnce) {
  bounds.staleSeconds = 30;
  startInChannel();
  server->drops("connection lost");
  world->say("now playing: an old song");
  world->say("an old answer");
  // Tries after 2, 4 and 8 s fail; the one 16 s later, 30 s after the drop, connects.
  for (double wait : {2.1, 4.1, 8.1}) {
    loop.waitFor(wait);
    server->drops("refused");
  }
  loop.waitFor(10);
  world->say("said just now");
  world->account().sendInstantMessage("alice", "a recent message");
  loop.waitFor(6.1);
  ASSERT_EQ(server->opened, 5);
  server->accept();
  server->says(":srv 001 DJ :Welcome");
  loop.waitFor(10);
  std::vector<std::string> sent = server->take();
  sent.erase(sent.begin(), std::find(sent.begin(), sent.end(), "JOIN #music"));
  EXPECT_EQ(sent, (std::vector<std::string>{"JOIN #music", "PRIVMSG #music :said just now",
                                            "PRIVMSG alice :a recent message"}));
  EXPECT_EQ(std::count(status.begin(), status.end(),
                       "dropped 2 lines that waited more than 30 s for the connection"),
            1);
}

TEST_F(IrcWorldTest, APrivateMessageFloodFromOneNickIsDroppedAndSaidOnce) {
  bounds.privateRate = 1;
  bounds.privateBurst = 5;
  startInChannel();
  std::vector<std::string> ims;
  world->account().onInstantMessageReceived = [&ims](const std::string& from, const std::string&) {
    ims.push_back(from);
  };
  // 1,000 a second for ten seconds from one nick, and one message from someone else meanwhile.
  for (int tenth = 0; tenth < 100; ++tenth) {
    for (int i = 0; i < 100; ++i) server->says(":flood!f@h PRIVMSG DJ :spam " + std::to_string(i));
    if (tenth == 50) server->says(":alice!a@h PRIVMSG DJ :hi");
    loop.waitFor(0.1);
  }
  const auto fromFlood = std::count(ims.begin(), ims.end(), "flood");
  EXPECT_GE(fromFlood, 5);
  EXPECT_LE(fromFlood, 5 + 10 + 1);
  EXPECT_EQ(std::count(ims.begin(), ims.end(), "alice"), 1);
  EXPECT_EQ(std::count(status.begin(), status.end(),
                       "private messages from flood come too fast; they are dropped"),
            1);
  // Many nicks at once are bounded as well.
  ims.clear();
  for (int n = 0; n < 2000; ++n) {
    server->says(":n" + std::to_string(n) + "!f@h PRIVMSG DJ :x");
  }
  EXPECT_LE(ims.size(), PrivateLimiter::kNicksKept);
}

TEST_F(IrcWorldTest, ThePersonsTypedLinesGoAheadOfWhatTheBotHasWaiting) {
  startInChannel();
  for (int i = 1; i <= 10; ++i) world->say("macro line " + std::to_string(i));
  EXPECT_EQ(server->take().size(), 4u);
  world->personSends(".stop");
  world->say(".stop");
  world->say("macro line 11");
  loop.waitFor(2.1);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"PRIVMSG #music .stop"}));
  loop.waitFor(2.0);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"PRIVMSG #music :macro line 5"}));
  // A line of the bot's that happens to read the same is not the person's.
  world->say(".stop");
  loop.waitFor(100);
  const std::vector<std::string> rest = server->take();
  ASSERT_EQ(rest.size(), 7u);
  EXPECT_EQ(rest[5], "PRIVMSG #music :macro line 11");
  EXPECT_EQ(rest[6], "PRIVMSG #music .stop");
}

}  // namespace
}  // namespace vantro::irc
