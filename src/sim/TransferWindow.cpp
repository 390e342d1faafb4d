/*
 * Puts a transfer of either direction on screen as a parent window with a gauge and two text
 * lines. The constructor picks class and parent by kind and keeps the handles whose texts show()
 * later rewrites. Messages to the window come back to handle(), and the destructor takes the
 * window down.
 */
#include "sim/TransferWindow.h"

#include "sim/ClientCodePage.h"
#include "sim/TransferLines.h"

namespace vantro::sim {

using namespace platform;

TransferWindow::TransferWindow(WindowSystem& windows, TransferKind kind, HWND mdiClient,
                               DWORD processId, const Transfer& transfer)
    : windows_(windows), kind_(kind) {
  const bool upload = kind == TransferKind::Upload;
  // The callback holds this, so the object must stay at its address while the window exists; the
  // deleted copies keep it there.
  window_ = windows_.createWindow(
      upload ? "_AOL_Modal" : "AOL Child", transferCaption(transfer), upload ? 0 : mdiClient,
      processId,
      [this](HWND, UINT message, WPARAM, LPARAM lParam) { return handle(message, lParam); });
  windows_.createWindow("_AOL_Gauge", "", window_, processId);
  fileLine_ =
      windows_.createWindow("_AOL_Static", transferFileLine(kind, transfer), window_, processId);
  timeLine_ =
      windows_.createWindow("_AOL_Static", inClientCodePage(transfer.timeLine), window_, processId);
}

TransferWindow::~TransferWindow() {
  windows_.DestroyWindow(window_);
}

void TransferWindow::show(const Transfer& transfer) {
  windows_.SendMessageA(window_, WM_SETTEXT, 0, textParam(transferCaption(transfer)));
  windows_.SendMessageA(fileLine_, WM_SETTEXT, 0, textParam(transferFileLine(kind_, transfer)));
  windows_.SendMessageA(timeLine_, WM_SETTEXT, 0, textParam(inClientCodePage(transfer.timeLine)));
}

std::optional<LRESULT> TransferWindow::handle(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      // A download window gives no answer here, so its onShowCommand is not called.
      if (kind_ != TransferKind::Upload) return std::nullopt;
      if (onShowCommand) onShowCommand(static_cast<int>(lParam));
      return 0;
    case WM_CLOSE:
      // The transfer goes on; the window goes when it ends.
      return 0;
    default:
      return std::nullopt;
  }
}

}  // namespace vantro::sim
