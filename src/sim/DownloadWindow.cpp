/*
 * Shows one download as a caption and two text lines, all set at creation and rewritten on each
 * show. The owner decides how long the window lives, because a request to close it is swallowed.
 */
#include "sim/DownloadWindow.h"

#include "sim/ClientCodePage.h"
#include "sim/TransferLines.h"

namespace vantro::sim {

using namespace platform;

DownloadWindow::DownloadWindow(WindowSystem& windows, HWND mdiClient, DWORD processId,
                               const Transfer& transfer)
    : windows_(windows) {
  window_ = windows_.createWindow("AOL Child", transferCaption(transfer), mdiClient, processId,
                                  [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                    // The download goes on; the window goes when it ends.
                                    if (message == WM_CLOSE) return 0;
                                    // Other messages are left to the window system's own handling.
                                    return std::nullopt;
                                  });
  // The gauge's handle is not kept, as show changes only the texts.
  windows_.createWindow("_AOL_Gauge", "", window_, processId);
  fileLine_ = windows_.createWindow(
      "_AOL_Static", transferFileLine(TransferKind::Download, transfer), window_, processId);
  timeLine_ =
      windows_.createWindow("_AOL_Static", inClientCodePage(transfer.timeLine), window_, processId);
}

DownloadWindow::~DownloadWindow() {
  // Destroyed directly, since the handler above would swallow a WM_CLOSE.
  windows_.DestroyWindow(window_);
}

void DownloadWindow::show(const Transfer& transfer) {
  // The temporary strings last until the end of each statement, and SendMessageA returns only
  // after the message is handled, so the pointers stay valid long enough.
  windows_.SendMessageA(window_, WM_SETTEXT, 0, textParam(transferCaption(transfer)));
  windows_.SendMessageA(fileLine_, WM_SETTEXT, 0,
                        textParam(transferFileLine(TransferKind::Download, transfer)));
  windows_.SendMessageA(timeLine_, WM_SETTEXT, 0, textParam(inClientCodePage(transfer.timeLine)));
}

}  // namespace vantro::sim
