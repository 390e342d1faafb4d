// The client's upload and download windows as a bot finds and reads them: the upload window a
// top-level "_AOL_Modal", the download window a child of the MDI client, each captioned with the
// percentage once known and holding a gauge, the file line and the time line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFixture.h"

namespace vantro::sim {
namespace {

// Starts transfers through the simulated client's own calls and then looks for their windows
// through the simulated window system, so that both views are checked against each other. The
// constructor sets the event callback before startAs(), and events gathers what the client reports
// from then on. The two finders search afresh at each call and give 0 when nothing matches, which
// is how a test sees that a transfer has ended.
class TransferWindowsTest : public ClientFixture {
 protected:
  TransferWindowsTest() {
    client.onEvent = [this](const std::string& event) { events.push_back(event); };
    startAs("Me");
  }
  // The window's caption, then its first and second "_AOL_Static" lines.
  std::vector<std::string> shown(HWND window) {
    const HWND fileLine = windows.FindWindowExA(window, 0, "_AOL_Static", nullptr);
    // Passing fileLine makes the search go on after it; with 0 here the first static would be
    // found again and the time line never read.
    const HWND timeLine = windows.FindWindowExA(window, fileLine, "_AOL_Static", nullptr);
    return {textOf(window), textOf(fileLine), textOf(timeLine)};
  }
  // Class names match without regard to case, as in Windows: this spelling finds the modal, and a
  // lower-case one finds the gauge below.
  HWND uploadWindow() const { return windows.FindWindowA("_AOL_MODAL", nullptr); }
  // The gauge alone decides: the first child holding one is taken, whatever its class or caption.
  HWND downloadWindow() const {
    for (HWND child : childrenOf(mdi())) {
      if (windows.FindWindowExA(child, 0, "_AOL_Gauge", nullptr) != 0) return child;
    }
    return 0;
  }

  std::vector<std::string> events;
};

using Shown = std::vector<std::string>;

TEST_F(TransferWindowsTest, AnUploadShowsInATopLevelModalWindowUntilItEnds) {
  EXPECT_EQ(uploadWindow(), 0u);
  client.startTransfer(TransferKind::Upload, "MY SONG.MP3");
  const HWND window = uploadWindow();
  ASSERT_NE(window, 0u);
  EXPECT_EQ(window, client.uploadWindow());
  EXPECT_EQ(windows.GetParent(window), 0u);
  EXPECT_NE(windows.FindWindowExA(window, 0, "_aol_gauge", nullptr), 0u);
  EXPECT_EQ(shown(window),
            (Shown{"File Transfer", "Now Uploading MY SONG.MP3", "Calculating Transfer Time"}));

  client.setTransferPercent(TransferKind::Upload, 45);
  client.setTransferTime(TransferKind::Upload, "About 3 minutes remaining.");
  EXPECT_EQ(uploadWindow(), window) << "the same window shows the progress";
  EXPECT_EQ(shown(window), (Shown{"File Transfer - 45%", "Now Uploading MY SONG.MP3",
                                  "About 3 minutes remaining."}));

  windows.SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(uploadWindow(), window) << "an upload window cannot be closed";
  client.endTransfer(TransferKind::Upload);
  EXPECT_EQ(uploadWindow(), 0u);
  EXPECT_EQ(windows.IsWindow(window), 0);
  // Starting, updating, the refused WM_CLOSE and ending are not reported as events.
  EXPECT_TRUE(events.empty());
}

TEST_F(TransferWindowsTest, ADownloadShowsInAChildOfTheMdiClient) {
  client.startTransfer(TransferKind::Download, "Big File.zip");
  client.setTransferPercent(TransferKind::Download, 12);
  const HWND window = downloadWindow();
  ASSERT_NE(window, 0u);
  EXPECT_EQ(window, client.downloadWindow());
  EXPECT_EQ(windows.className(window), "AOL Child");
  EXPECT_EQ(uploadWindow(), 0u) << "a download is not in the modal window";
  EXPECT_EQ(shown(window), (Shown{"File Transfer - 12%", "Now Downloading Big File.zip",
                                  "Calculating Transfer Time"}));
  client.endTransfer(TransferKind::Download);
  EXPECT_EQ(downloadWindow(), 0u);
}

TEST_F(TransferWindowsTest, ShowWindowOnTheUploadWindowIsTold) {
  client.startTransfer(TransferKind::Upload, "a.mp3");
  const HWND window = uploadWindow();
  // Every command must give exactly one event, in call order; minimizing is told even though the
  // window was hidden just before.
  for (int command : {SW_HIDE, SW_MINIMIZE, SW_RESTORE, SW_SHOW}) {
    windows.ShowWindow(window, command);
  }
  EXPECT_EQ(events,
            (std::vector<std::string>{"transfer-window hidden", "transfer-window minimized",
                                      "transfer-window restored", "transfer-window shown"}));
}

TEST_F(TransferWindowsTest, ANewUploadComesInANewVisibleWindow) {
  client.startTransfer(TransferKind::Upload, "a.mp3");
  const HWND first = uploadWindow();
  windows.ShowWindow(first, SW_HIDE);
  // The first upload was not ended: this call itself destroys its window, and the hidden state is
  // not carried over to the new one.
  client.startTransfer(TransferKind::Upload, "b.mp3");
  const HWND second = uploadWindow();
  EXPECT_NE(second, first);
  EXPECT_EQ(windows.IsWindow(first), 0);
  EXPECT_NE(windows.IsWindowVisible(second), 0);
}

}  // namespace
}  // namespace vantro::sim
