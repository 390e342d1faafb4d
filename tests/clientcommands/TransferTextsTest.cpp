// Reading the client's transfer windows: the rewording of the three texts as `stats` words them,
// the finders of the upload and download windows on the simulated client, and a transfer window
// that goes while it is being read.
#include "client/TransferTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "clientcommands/TransferMonitor.h"
#include "sim/SimClient.h"

namespace vantro::clientcommands {
namespace {

using namespace platform;
using sim::TransferKind;

// --- rewording -----------------------------------------------------------------------------------

struct RewordCase {
  const char* name;
  std::span<const client::Rewording> table;
  std::string text;
  std::string reworded;
};

class StatsRewording : public ::testing::TestWithParam<RewordCase> {};

TEST_P(StatsRewording, LowerCasesAndReplacesEachPhraseInTurn) {
  EXPECT_EQ(client::Reword(GetParam().text, GetParam().table), GetParam().reworded);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StatsRewording,
    ::testing::Values(
        // A file name in capitals comes out in lower case.
        RewordCase{"FileInCapitals", clientcommands::kStatsFileRewording,
                   "Now Uploading MY SONG.MP3", "file:my song.mp3"},
        RewordCase{"PhraseFoundWithoutRegardToCase", clientcommands::kStatsFileRewording,
                   "NOW UPLOADING Tune.mp3", "file:tune.mp3"},
        RewordCase{"EmptyFileLine", clientcommands::kStatsFileRewording, "", ""},
        RewordCase{"Percentage", clientcommands::kStatsPercentRewording, "File Transfer - 45%",
                   "pr: 45"},
        RewordCase{"NoPercentageYet", clientcommands::kStatsPercentRewording, "File Transfer",
                   "pr: n/a"},
        RewordCase{"AboutMinutes", clientcommands::kStatsTimeRewording,
                   "About 3 minutes remaining.", "mn: 3  "},
        RewordCase{"Calculating", clientcommands::kStatsTimeRewording, "Calculating Transfer Time",
                   "mn: n/a"},
        // "minute" goes after "Less than a ", leaving the blank before "remaining.".
        RewordCase{"LessThanAMinute", clientcommands::kStatsTimeRewording,
                   "Less than a minute remaining.", "mn: n/a "},
        RewordCase{"OneMinute", clientcommands::kStatsTimeRewording, "About 1 minute remaining.",
                   "mn: 1  "}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Reword, RunsTheTableInOrderOnWhatTheLastStepLeft) {
  // Had "File Transfer" gone first, the percentage would be lost behind "pr: n/a".
  const client::Rewording reversed[] = {{"File Transfer", "pr: n/a"}, {"File Transfer - ", "pr: "}};
  EXPECT_EQ(client::Reword("File Transfer - 45%", reversed), "pr: n/a - 45%");
  EXPECT_EQ(Reword("File Transfer - 45%", clientcommands::kStatsPercentRewording), "pr: 45");
}

// --- the windows on the simulated client --------------------------------------------------------

class TransferWindowsTest : public ::testing::Test {
 protected:
  TransferWindowsTest() {
    client.setScreenName("Me");
    client.start();
  }

  EventLoop loop{ClockKind::Virtual};
  WindowSystem windows{loop};
  Processes processes;
  sim::SimClient client{loop, windows, processes};
  client::ClientWindows model{loop, windows, processes};
};

TEST_F(TransferWindowsTest, TheFindersTellAnUploadFromADownload) {
  EXPECT_EQ(model.FindTransferWindow(), 0u);
  EXPECT_EQ(model.FindUploadWindow(), 0u);
  EXPECT_EQ(model.FindDownloadWindow(), 0u);

  client.startTransfer(TransferKind::Download, "b.zip");
  EXPECT_EQ(model.FindUploadWindow(), 0u);
  EXPECT_EQ(model.FindDownloadWindow(), client.downloadWindow());

  client.startTransfer(TransferKind::Upload, "a.mp3");
  EXPECT_EQ(model.FindTransferWindow(), client.uploadWindow());
  EXPECT_EQ(model.FindUploadWindow(), client.uploadWindow());
  EXPECT_EQ(model.FindDownloadWindow(), client.downloadWindow());
}

TEST_F(TransferWindowsTest, ReadsTheThreeTextsOfTheUploadWindow) {
  client.startTransfer(TransferKind::Upload, "MY SONG.MP3");
  client.setTransferPercent(TransferKind::Upload, 45);
  client.setTransferTime(TransferKind::Upload, "About 3 minutes remaining.");
  const client::TransferTexts texts =
      ReadTransferTexts(model, FindTransferLines(model), clientcommands::kStatsRewordings);
  EXPECT_EQ(texts.file, "file:my song.mp3");
  EXPECT_EQ(texts.percent, "pr: 45");
  EXPECT_EQ(texts.time, "mn: 3  ");
}

TEST_F(TransferWindowsTest, AWindowThatClosesWhileBeingReadReadsEmpty) {
  client.startTransfer(TransferKind::Upload, "a.mp3");
  const client::TransferWindow found = FindTransferLines(model);
  // The upload ends as soon as its file line has been read.
  const int observer = windows.addObserver([&](HWND window, UINT message, WPARAM, LPARAM) {
    if (window == found.fileLine && message == WM_GETTEXT) client.endTransfer(TransferKind::Upload);
  });
  const client::TransferTexts texts =
      ReadTransferTexts(model, found, clientcommands::kStatsRewordings);
  windows.removeObserver(observer);
  EXPECT_EQ(texts.file, "file:a.mp3");
  EXPECT_EQ(texts.percent, "");
  EXPECT_EQ(texts.time, "");
  EXPECT_EQ(client::FindTransferLines(model).window, 0u);
  EXPECT_EQ(ReadTransferTexts(model, found, clientcommands::kStatsRewordings).file, "");
}

}  // namespace
}  // namespace vantro::clientcommands
