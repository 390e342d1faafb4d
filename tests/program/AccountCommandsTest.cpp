// The account and navigation commands on the simulated client, judged by the transcript after
// start-up: what each one makes the client do (its keyword, the windows it opens and closes) and
// what it answers, letter for letter, also when the client is slow, refuses or never answers.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "BotRun.h"
#include "scenario/ScenarioRunner.h"

namespace vantro::program {
namespace {

using testing_support::event;
using testing_support::reply;
using testing_support::sent;

// The user's handle is DJ in every case.
constexpr std::string_view kWorld = "ini dIr3.ini trig tig .\nini dIr3.ini handle set DJ\n";

struct TranscriptCase {
  const char* name;
  std::string world;     // before start
  std::string timeline;  // the command is sent at 1
  std::string command;
  double until;
  std::string after;  // the transcript after the command's own line
};

class Transcript : public ::testing::TestWithParam<TranscriptCase> {};

TEST_P(Transcript, DrivesTheClientAndAnswersLetterForLetter) {
  const TranscriptCase& c = GetParam();
  const BotRun run =
      runBot(std::string(kWorld) + c.world + "start\n" + c.timeline + "at 1 send \"" + c.command +
             "\"\nrun " + std::to_string(c.until) + "\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  // What the timeline showed before the command is not judged here.
  const std::string command = sent("1.050", c.command);
  const std::size_t from = run.transcript.find(command);
  ASSERT_NE(from, std::string::npos) << run.transcript;
  EXPECT_EQ(run.transcript.substr(from), command + c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Transcript,
    ::testing::Values(
        // The blank after the command word goes to the keyword box and into the brackets; the
        // box drops it before going.
        TranscriptCase{
            "KeywordWithTheBlankBeforeIt", "", "", ".kw news", 3,
            event("1.050", "keyword \"news\"") + reply("1.100", "DJ is going to keyword [ news]")},
        TranscriptCase{
            "HideWelcomeWindow", "", "", ".hdwl", 3,
            event("1.050", "welcome-window hidden") + reply("1.100", " welcome window [hidden]")},
        TranscriptCase{
            "ShowWelcomeWindow", "", "", ".shwl", 3,
            event("1.050", "welcome-window shown") + reply("1.100", " welcome window [shown]")},
        // The mailbox opens 0.3 s after the menu pick and is counted 0.6 s after it.
        TranscriptCase{"NewMail", "mail new 4\nmail old 9\n", "", ".nmail", 4,
                       event("1.350", "client-window \"Online Mailbox\" opened") +
                           reply("2.300", "viewing [4] new mail")},
        TranscriptCase{"OldMail", "mail new 4\nmail old 9\n", "", ".omail", 4,
                       event("1.350", "client-window \"Online Mailbox\" opened") +
                           reply("2.300", "viewing [9] old mail")},
        TranscriptCase{"SentMail", "mail sent 1\n", "", ".smail", 4,
                       event("1.350", "client-window \"Online Mailbox\" opened") +
                           reply("2.300", "viewing [1] sent mail")},
        // Not open 0.6 s after the pick: nothing to count yet.
        TranscriptCase{"NewMailBeforeTheMailboxOpens", "mail new 4\nmailbox-delay 1\n", "",
                       ".nmail", 4,
                       event("2.050", "client-window \"Online Mailbox\" opened") +
                           reply("2.300", "viewing [0] new mail")},
        // A full page of 20: "more" is clicked once, and the client says there is no more.
        TranscriptCase{
            "DirectoryWithTwentyResults", "directory jazz 20\n", "", ".membdir jazz", 8,
            event("1.050", "keyword \"aol://4950:0000010000|all: jazz\"") +
                event("1.250", "client-window \"Member Directory\" opened") +
                event("1.250", "client-window \"Member Directory Search Results\" opened") +
                event("3.250", "dialog \"There are no more members to list.\"") +
                event("5.250", "client-window \"Member Directory Search Results\" closed") +
                event("5.250", "client-window \"Member Directory\" closed") +
                reply("5.300", " member directory search for [ jazz] finished")},
        TranscriptCase{
            "DirectoryWithNineteenResults", "directory jazz 19\n", "", ".membdir jazz", 8,
            event("1.050", "keyword \"aol://4950:0000010000|all: jazz\"") +
                event("1.250", "client-window \"Member Directory\" opened") +
                event("1.250", "client-window \"Member Directory Search Results\" opened") +
                event("3.250", "client-window \"Member Directory Search Results\" closed") +
                event("3.250", "client-window \"Member Directory\" closed") +
                reply("3.300", " member directory search for [ jazz] finished")},
        // Nothing found: the refusal is pressed away, the search window closed, no reply.
        TranscriptCase{"DirectoryFindingNobody", "", "", ".membdir jazz", 8,
                       event("1.050", "keyword \"aol://4950:0000010000|all: jazz\"") +
                           event("1.250", "client-window \"Member Directory\" opened") +
                           event("1.250", "dialog \"No members matched your search.\"") +
                           event("1.250", "client-window \"Member Directory\" closed")},
        TranscriptCase{"LocateSomeoneInARoom", "signed-on Bob Den\n", "", ".loc Bob", 4,
                       event("1.050", "keyword \"aol://3548: Bob\"") +
                           event("1.250", "client-window \"Locate Member Online\" opened") +
                           reply("1.500", "Bob is online and in the chat room \"Den\".") +
                           event("1.500", "client-window \"Locate Member Online\" closed")},
        TranscriptCase{"LocateSomeoneNotOnline", "", "", ".loc Bob", 4,
                       event("1.050", "keyword \"aol://3548: Bob\"") +
                           event("1.250", "dialog \"Bob is not currently signed on.\"") +
                           reply("1.300", "[ Bob] is not signed on")},
        // The profile window is opened and closed again; nothing is said.
        TranscriptCase{"ProfileThatExists", "profile Bob \"likes jazz\"\n", "", ".pro Bob", 4,
                       event("1.250", "client-window \"Get a Member's Profile\" opened") +
                           event("1.450", "client-window \"Member Profile\" opened") +
                           event("1.450", "client-window \"Member Profile\" closed") +
                           event("1.450", "client-window \"Get a Member's Profile\" closed")},
        TranscriptCase{"ProfileThatDoesNotExist", "", "", ".pro Bob", 4,
                       event("1.250", "client-window \"Get a Member's Profile\" opened") +
                           event("1.450", "dialog \"Bob does not have a profile.\"") +
                           event("1.450", "client-window \"Get a Member's Profile\" closed") +
                           reply("1.500", "[ Bob] has no profile")},
        TranscriptCase{"Buddy", "", "", ".buddy Ann", 4,
                       event("1.050", "keyword \"buddylist\"") +
                           event("1.250", "client-window \"Buddy Lists\" opened") +
                           event("1.800", "client-window \"Buddy List Group - Edit List\" opened") +
                           event("2.200", "buddy \"Ann\" added") +
                           event("2.200", "client-window \"Buddy Lists\" closed") +
                           event("2.200", "client-window \"Buddy List Group - Edit List\" closed") +
                           event("2.400", "dialog \"Your Buddy List has been saved.\"") +
                           reply("2.450", " [ Ann] added to buddylist")},
        // The reply goes out before the client is driven.
        TranscriptCase{"GhostOn", "", "", ".ghst", 4,
                       reply("1.100", "DJ is now [ghosting]") +
                           event("1.100", "keyword \"buddylist\"") +
                           event("1.300", "client-window \"Buddy Lists\" opened") +
                           event("1.500", "client-window \"Privacy Preferences\" opened") +
                           event("1.500", "privacy saved 0000101") +
                           event("1.500", "client-window \"Privacy Preferences\" closed") +
                           event("1.700", "dialog \"Your Privacy Preferences have been saved.\"") +
                           event("1.700", "client-window \"Buddy Lists\" closed")},
        TranscriptCase{"GhostOff", "", "", ".xghst", 4,
                       reply("1.100", "DJ is no longer [ghosting]") +
                           event("1.100", "keyword \"buddylist\"") +
                           event("1.300", "client-window \"Buddy Lists\" opened") +
                           event("1.500", "client-window \"Privacy Preferences\" opened") +
                           event("1.500", "privacy saved 1000000") +
                           event("1.500", "client-window \"Privacy Preferences\" closed") +
                           event("1.700", "dialog \"Your Privacy Preferences have been saved.\"") +
                           event("1.700", "client-window \"Buddy Lists\" closed")},
        TranscriptCase{"InstantMessagesOn", "", "", ".imon", 4,
                       event("1.050", "keyword \"aol://9293:$IM_ON\"") +
                           event("1.250", "client-window \"Send Instant Message\" opened") +
                           event("1.250", "ims on") +
                           event("1.250", "client-window \"Send Instant Message\" closed") +
                           reply("2.000", " imz [on]")},
        TranscriptCase{"InstantMessagesOff", "", "", ".imoff", 4,
                       event("1.050", "keyword \"aol://9293:$IM_OFF\"") +
                           event("1.250", "client-window \"Send Instant Message\" opened") +
                           event("1.250", "ims off") +
                           event("1.250", "client-window \"Send Instant Message\" closed") +
                           reply("2.000", " imz [off]")},
        TranscriptCase{"InstantMessage", "signed-on Bob\n", "", ".im Bob, see you, later", 5,
                       event("1.050", "keyword \"aol://9293: Bob\"") +
                           event("1.250", "client-window \"Send Instant Message\" opened") +
                           event("1.250", "im \"Bob\" \"see you, later\"") +
                           event("1.250", "client-window \"Send Instant Message\" closed") +
                           reply("3.300", " message sent to [ Bob]")},
        // The window the user opened for Bob is the one the message goes through.
        TranscriptCase{"InstantMessageWithTheWindowAlreadyOpen", "signed-on Bob\n",
                       "at 0.5 keyword aol://9293:Bob\n", ".im Bob, hi", 5,
                       event("1.050", "keyword \"aol://9293: Bob\"") +
                           event("1.050", "im \"Bob\" \"hi\"") +
                           event("1.050", "client-window \"Send Instant Message\" closed") +
                           reply("3.100", " message sent to [ Bob]")},
        // The refusal is pressed away and not reported.
        TranscriptCase{"InstantMessageToSomeoneNotOnline", "", "", ".im Bob, hi", 5,
                       event("1.050", "keyword \"aol://9293: Bob\"") +
                           event("1.250", "client-window \"Send Instant Message\" opened") +
                           event("1.250", "dialog \"Bob is not currently signed on.\"") +
                           event("1.250", "client-window \"Send Instant Message\" closed") +
                           reply("3.300", " message sent to [ Bob]")},
        // Without ", " the name is empty and the message loses its first two characters.
        TranscriptCase{"InstantMessageWithoutAComma", "", "", ".im Bob hi", 5,
                       event("1.050", "keyword \"aol://9293:\"") +
                           event("1.250", "client-window \"Send Instant Message\" opened") +
                           event("1.250", "dialog \" is not currently signed on.\"") +
                           event("1.250", "client-window \"Send Instant Message\" closed") +
                           reply("3.300", " message sent to []")}),
    caseName<TranscriptCase>);

// The reply has gone out when the wait for the buddy list starts, and a command typed meanwhile
// runs at once. (That the wait ends at its bound is judged in tests/client.)
TEST(Ghost, WhoseBuddyListNeverOpensRepliesAndEndsAtTheBound) {
  const BotRun run = runBot(std::string(kWorld) +
                            "unanswered buddylist\nini dIr3.ini limits window 5\nstart\n"
                            "at 1 send .ghst\nat 6 send .shwl\nrun 8\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".ghst") + reply("1.100", "DJ is now [ghosting]") +
                                event("1.100", "keyword \"buddylist\"") + sent("6.050", ".shwl") +
                                event("6.050", "welcome-window shown") +
                                reply("6.100", " welcome window [shown]"));
}

// pro stops the second table while it looks the profile up; the first table goes on.
TEST(Profile, CommandsOfTheSecondTableTypedMeanwhileAreNotSeen) {
  const BotRun run =
      runBot(std::string(kWorld) + "mail new 2\nstart\nat 1 send \".pro Bob\"\n" +
             "at 1.2 send \".kw news\"\nat 1.3 send .nmail\nat 4 send .hdwl\nrun 6\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript.find("keyword \"news\""), std::string::npos) << run.transcript;
  EXPECT_NE(run.transcript.find("viewing [2] new mail"), std::string::npos) << run.transcript;
  EXPECT_NE(run.transcript.find("welcome window [hidden]"), std::string::npos) << run.transcript;
}

}  // namespace
}  // namespace vantro::program
