/*
 * Keeps one upload on screen from construction to destruction. The constructor builds the parent
 * window first, because its handle is the parent of the gauge and the two text lines. After that
 * show() rewrites the texts, while handle() reports show commands and turns down requests to
 * close.
 */
#include "sim/UploadWindow.h"

#include "sim/ClientCodePage.h"
#include "sim/TransferLines.h"

namespace vantro::sim {

using namespace platform;

UploadWindow::UploadWindow(WindowSystem& windows, DWORD processId, const Transfer& transfer)
    : windows_(windows) {
  window_ = windows_.createWindow(
      "_AOL_Modal", transferCaption(transfer), 0, processId,
      [this](HWND, UINT message, WPARAM, LPARAM lParam) { return handle(message, lParam); });
  // The gauge's handle is not kept: show() gives the progress through the caption alone.
  windows_.createWindow("_AOL_Gauge", "", window_, processId);
  fileLine_ = windows_.createWindow("_AOL_Static", transferFileLine(TransferKind::Upload, transfer),
                                    window_, processId);
  timeLine_ =
      windows_.createWindow("_AOL_Static", inClientCodePage(transfer.timeLine), window_, processId);
}

UploadWindow::~UploadWindow() {
  windows_.DestroyWindow(window_);
}

void UploadWindow::show(const Transfer& transfer) {
  windows_.SendMessageA(window_, WM_SETTEXT, 0, textParam(transferCaption(transfer)));
  windows_.SendMessageA(fileLine_, WM_SETTEXT, 0,
                        textParam(transferFileLine(TransferKind::Upload, transfer)));
  windows_.SendMessageA(timeLine_, WM_SETTEXT, 0, textParam(inClientCodePage(transfer.timeLine)));
}

std::optional<LRESULT> UploadWindow::handle(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      // Until an owner sets onShowCommand the command goes to no one, but the message is still
      // answered with 0.
      if (onShowCommand) onShowCommand(static_cast<int>(lParam));
      return 0;
    case WM_CLOSE:
      // The upload goes on; the window goes when it ends.
      return 0;
    default:
      return std::nullopt;
  }
}

}  // namespace vantro::sim
