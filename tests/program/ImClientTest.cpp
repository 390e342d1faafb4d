// The IM client commands on the simulated IM client, judged by the transcript after start-up:
// what `aim?` reads from the buddy list, the messages `aim` sends, `aimon` finding the program,
// starting it and signing on, the bounded waits for windows that never show, and the password
// that goes into the sign-on dialog and nowhere else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "BotRun.h"
#include "scenario/ScenarioRunner.h"

namespace vantro::program {
namespace {

using testing_support::event;
using testing_support::reply;
using testing_support::sent;

namespace fs = std::filesystem;

// The last built-in location, as a scenario word; events quote it the same way.
constexpr std::string_view kLastLocation = R"("c:\\program files\\aim98\\aim.exe")";

// The IM client at a location of the programs setting.
const std::string kOptIm = "ini dIr3.ini aim programs /opt/im\nim-program /opt/im\n";

// Waits for the IM client's windows last 3 seconds in every case.
const std::string kWorld = std::string(kDotPrefix) + "ini dIr3.ini limits window 3\n";

struct ImCase {
  const char* name;
  std::string world;     // after the prefix and the bound
  std::string timeline;  // the commands and what happens meanwhile
  std::string expected;  // the transcript after start-up
};

class ImCommands : public ::testing::TestWithParam<ImCase> {};

TEST_P(ImCommands, DriveTheImClientThroughItsWindows) {
  const ImCase& c = GetParam();
  const BotRun run = runBot(kWorld + c.world + "start\n" + c.timeline + "run 20\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Aim, ImCommands,
    ::testing::Values(
        ImCase{"ScreenNameFromTheBuddyListCaption", "im-user \"Zed Two\"\nim-running yes\n",
               "at 1 send .aim?\n",
               sent("1.050", ".aim?") + reply("1.100", " current aim [Zed Two]")},
        ImCase{"NotSignedOnWithoutTheClient", "", "at 1 send .aim?\n",
               sent("1.050", ".aim?") + reply("1.100", " current aim [not signed on]")},
        // The client is started but not signed on: no buddy list yet.
        ImCase{"NotSignedOnAtTheSignOnDialog", kOptIm, "at 1 send .aimon\nat 6 send .aim?\n",
               sent("1.050", ".aimon") + event("1.050", "im-client started \"/opt/im\"") +
                   event("1.250", "im-window \"Sign On\" opened") +
                   event("1.250", "im-client sign-on refused \"\"") +
                   reply("3.300", " aim now [loaded]") + sent("6.050", ".aim?") +
                   reply("6.100", " current aim [not signed on]")},
        // A new message window from the buddy list, addressed and sent; the blank after the
        // command word is part of the name.
        ImCase{"SendsInANewMessageWindow", "im-user Zed\nim-running yes\n",
               "at 1 send \".aim Bob, hi there\"\n",
               sent("1.050", ".aim Bob, hi there") +
                   event("1.250", "im-window \"Instant Message\" opened") +
                   event("1.250", "im \" Bob\" \"hi there\"") +
                   reply("2.300", " aim message sent to [ Bob]")},
        // The open window with Bob (blanks and case aside) is written in; no other opens.
        ImCase{"WritesInTheOpenWindowWithThatPerson", "im-user Zed\nim-running yes\n",
               "at 1 im Bob hello\nat 2 send \".aim b OB, back\"\n",
               event("1.000", "im-window \"Bob - Instant Message\" opened") +
                   sent("2.050", ".aim b OB, back") + event("2.050", "im \"Bob\" \"back\"") +
                   reply("3.100", " aim message sent to [ b OB]")},
        // Without ", " nobody is named: the new window is not sent, the reply still comes.
        ImCase{"WithoutACommaNothingIsSent", "im-user Zed\nim-running yes\n",
               "at 1 send \".aim Bob hi\"\n",
               sent("1.050", ".aim Bob hi") +
                   event("1.250", "im-window \"Instant Message\" opened") +
                   reply("2.300", " aim message sent to []")},
        // No IM client: no message window ever shows; after the bound the command ends silently
        // and the bot goes on.
        ImCase{"WithoutTheClientEndsSilentlyAfterTheBound", "",
               "at 1 send \".aim Bob, hi\"\nat 6 send .aim?\n",
               sent("1.050", ".aim Bob, hi") + sent("6.050", ".aim?") +
                   reply("6.100", " current aim [not signed on]")},
        ImCase{"AimonWithTheClientRunningDoesNothing", kOptIm + "im-user Zed\nim-running yes\n",
               "at 1 send .aimon\n", sent("1.050", ".aimon")},
        ImCase{"AimonWithTheClientNowhereDoesNothing", "", "at 1 send .aimon\n",
               sent("1.050", ".aimon")},
        // Only the last built-in location holds the client: that one is started.
        ImCase{"AimonStartsTheLastLocation", "im-program " + std::string(kLastLocation) + "\n",
               "at 1 send .aimon\n",
               sent("1.050", ".aimon") +
                   event("1.050", "im-client started " + std::string(kLastLocation)) +
                   event("1.250", "im-window \"Sign On\" opened") +
                   event("1.250", "im-client sign-on refused \"\"") +
                   reply("3.300", " aim now [loaded]")},
        // The setting replaces the built-in list; the first location that is a file wins.
        ImCase{"AimonFollowsTheProgramsSetting",
               "ini dIr3.ini aim programs \"/nowhere/im | /opt/im/im\"\nim-program /opt/im/im\n",
               "at 1 send .aimon\n",
               sent("1.050", ".aimon") + event("1.050", "im-client started \"/opt/im/im\"") +
                   event("1.250", "im-window \"Sign On\" opened") +
                   event("1.250", "im-client sign-on refused \"\"") +
                   reply("3.300", " aim now [loaded]")},
        ImCase{"AimonIgnoresTheBuiltInListWhenTheSettingNamesOthers",
               "ini dIr3.ini aim programs /nowhere/im\nim-program " + std::string(kLastLocation) +
                   "\n",
               "at 1 send .aimon\n", sent("1.050", ".aimon")},
        // Screen name and password from the settings sign on; a slow client is waited for.
        ImCase{"AimonSignsOnWithTheSettings",
               "ini dIr3.ini aim screenname \"zed \"\nini dIr3.ini aim password s3cret\n" + kOptIm +
                   "im-user Zed s3cret\nim-delay 1.5\n",
               "at 1 send .aimon\nat 8 send .aim?\n",
               sent("1.050", ".aimon") + event("1.050", "im-client started \"/opt/im\"") +
                   event("2.550", "im-window \"Sign On\" opened") +
                   event("2.550", "im-client signed on \"Zed\"") +
                   event("4.050", "im-window \"Zed's Buddy List\" opened") +
                   reply("4.600", " aim now [loaded]") + sent("8.050", ".aim?") +
                   reply("8.100", " current aim [Zed]")},
        // A client that never shows its sign-on dialog: the command ends after the bound, saying
        // nothing, and the bot goes on.
        ImCase{"AimonGivesUpOnAClientThatNeverShowsItsWindows", kOptIm + "im-stuck\n",
               "at 1 send .aimon\nat 6 send .aim?\n",
               sent("1.050", ".aimon") + event("1.050", "im-client started \"/opt/im\"") +
                   sent("6.050", ".aim?") + reply("6.100", " current aim [not signed on]")},
        // A dialog that shows after the bound finds the command gone: nothing is typed into it.
        ImCase{"AimonDoesNotSignOnAfterTheBound", kOptIm + "im-delay 5\n", "at 1 send .aimon\n",
               sent("1.050", ".aimon") + event("1.050", "im-client started \"/opt/im\"") +
                   event("6.050", "im-window \"Sign On\" opened")},
        // Nor is a message written into a message window that shows after the bound.
        ImCase{"AimDoesNotWriteAfterTheBound", "im-user Zed\nim-running yes\nim-delay 4\n",
               "at 1 send \".aim Bob, hi\"\n",
               sent("1.050", ".aim Bob, hi") +
                   event("5.050", "im-window \"Instant Message\" opened")}),
    caseName<ImCase>);

// The password goes into the sign-on dialog's password box and nowhere the person or a log
// could see it: not in a room line, not in an event.
TEST(ImPassword, NeverShowsInTheTranscript) {
  const BotRun run = runBot(kWorld +
                            "ini dIr3.ini aim screenname Zed\nini dIr3.ini aim password "
                            "Pa55-w0rd\n" +
                            kOptIm +
                            "im-user Zed Pa55-w0rd\nstart\n"
                            "at 1 send .aimon\nat 5 send .aim?\nrun 8\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  // Signed on, so the password was typed where it belongs.
  EXPECT_NE(run.transcript.find("im-client signed on \"Zed\""), std::string::npos)
      << run.transcript;
  EXPECT_EQ(run.transcript.find("Pa55-w0rd"), std::string::npos) << run.transcript;
}

// A settings file holding the password is closed to group and others when the program writes it.
TEST(ImPassword, KeepsTheSettingsFileToItsOwner) {
  const BotRun run =
      runBot(std::string(kDotPrefix) +
                 "ini dIr3.ini aim password s3cret\nstart\nat 1 send \".font Arial\"\n"
                 "run 3\n",
             [](const fs::path& home) {
               fs::permissions(home / "dIr3.ini",
                               fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read,
                               fs::perm_options::replace);
             });
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  ASSERT_TRUE(run.file("dIr3.ini").has_value());
  EXPECT_NE(run.file("dIr3.ini")->find("Arial"), std::string::npos);
  EXPECT_EQ(fs::status(run.folders.home() / "dIr3.ini").permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace vantro::program
