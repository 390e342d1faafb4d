// The transfer monitor on the simulated client, judged by the transcript after start-up: what
// `stats` and `stat` read from the client's transfer windows, and `upchat` keeping the upload
// window hidden.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "BotRun.h"
#include "scenario/ScenarioRunner.h"

namespace vantro::program {
namespace {

using testing_support::reply;
using testing_support::sent;

// The user's handle is DJ in every case.
constexpr std::string_view kWorld = "ini dIr3.ini trig tig .\nini dIr3.ini handle set DJ\n";

struct ReportCase {
  const char* name;
  std::string timeline;  // before the command, which is sent at 5
  std::string command;
  std::string after;  // the transcript after the command's own line
};

class Report : public ::testing::TestWithParam<ReportCase> {};

TEST_P(Report, ReadsTheTransferWindowLetterForLetter) {
  const ReportCase& c = GetParam();
  const BotRun run =
      runBot(std::string(kWorld) + "start\n" + c.timeline + "at 5 send " + c.command + "\nrun 8\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("5.050", c.command) + c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Report,
    ::testing::Values(
        ReportCase{"StatsWithoutUpload", "", ".stats", reply("5.100", "DJ your not [uploading]")},
        // A download is no upload.
        ReportCase{"StatsDuringADownload", "at 1 download b.zip\n", ".stats",
                   reply("5.100", "DJ your not [uploading]")},
        // The file name in capitals comes out in lower case; the time is still being worked out.
        ReportCase{"StatsOnANewUpload", "at 1 upload \"MY SONG.MP3\"\n", ".stats",
                   reply("5.100", "idle =[file:my song.mp3]") +
                       sent("5.150", "   [pr: n/a]% done [mn: n/a] mins remain")},
        ReportCase{"StatsWithProgress",
                   "at 1 upload \"MY SONG.MP3\"\nat 2 transfer-percent upload 45\n"
                   "at 2 transfer-time upload \"About 3 minutes remaining.\"\n",
                   ".stats",
                   reply("5.100", "idle =[file:my song.mp3]") +
                       sent("5.150", "   [pr: 45]% done [mn: 3  ] mins remain")},
        ReportCase{"StatsLessThanAMinute",
                   "at 1 upload a.mp3\nat 2 transfer-percent upload 97\n"
                   "at 2 transfer-time upload \"Less than a minute remaining.\"\n",
                   ".stats",
                   reply("5.100", "idle =[file:a.mp3]") +
                       sent("5.150", "   [pr: 97]% done [mn: n/a ] mins remain")},
        ReportCase{"StatsAfterTheUploadEnded", "at 1 upload a.mp3\nat 2 transfer-end upload\n",
                   ".stats", reply("5.100", "DJ your not [uploading]")},
        ReportCase{"StatWithoutDownload", "at 1 upload a.mp3\n", ".stat",
                   reply("5.100", "DJ your not [downloading]")},
        // The percentage as the caption shows it after " - ", file and time as the window has
        // them, but without "About " and " remaining.".
        ReportCase{"StatWithProgress",
                   "at 1 download \"Big File.ZIP\"\nat 2 transfer-percent download 12\n"
                   "at 2 transfer-time download \"About 7 minutes remaining.\"\n",
                   ".stat",
                   reply("5.100", "file [Big File.ZIP] ") +
                       sent("5.150", "    per% [12%] done  [7 minutes] mins remain")},
        // Before the client knows the percentage, the caption from its third character on.
        ReportCase{"StatOnANewDownload", "at 1 download b.zip\n", ".stat",
                   reply("5.100", "file [b.zip] ") +
                       sent("5.150",
                            "    per% [le Transfer] done  [Calculating Transfer Time] "
                            "mins remain")}),
    caseName<ReportCase>);

// --- upchat ------------------------------------------------------------------------------------

TEST(Upchat, HidesANewTransferWindowWithinTenSeconds) {
  const BotRun run = runBot(std::string(kWorld) +
                            "start\nat 1 send .upchat\nat 12 upload a.mp3\nat 25 send .xupchat\n"
                            "run 40\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            sent("1.050", ".upchat") + reply("1.100", "upchat [active]") +
                // The tick at 11.05 finds nothing; the one at 21.05 hides the new window.
                "21.050 # transfer-window hidden\n21.050 # transfer-window minimized\n" +
                sent("25.050", ".xupchat") +
                "25.050 # transfer-window hidden\n25.050 # transfer-window restored\n" +
                reply("25.100", "upchat [deactive]"));
}

TEST(Upchat, XupchatWithoutATransferWindowStopsTheTimerSilently) {
  const BotRun run = runBot(std::string(kWorld) +
                            "start\nat 1 send .upchat\nat 5 send .xupchat\nat 6 upload a.mp3\n"
                            "run 40\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".upchat") + reply("1.100", "upchat [active]") +
                                sent("5.050", ".xupchat"));
}

TEST(Upchat, KeepsHidingEveryTenSeconds) {
  const BotRun run =
      runBot(std::string(kWorld) + "start\nat 1 upload a.mp3\nat 2 send .upchat\nrun 33\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  std::string hidden;
  for (const char* at : {"12.050", "22.050", "32.050"}) {
    hidden +=
        std::string(at) + " # transfer-window hidden\n" + at + " # transfer-window minimized\n";
  }
  EXPECT_EQ(run.transcript, sent("2.050", ".upchat") + reply("2.100", "upchat [active]") + hidden);
}

}  // namespace
}  // namespace vantro::program
