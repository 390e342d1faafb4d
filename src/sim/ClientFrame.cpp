/*
 * Creates the frame window first, since the toolbar and then the MDI client need it as parent, and
 * takes the toolbar down before the frame.
 */
#include "sim/ClientFrame.h"

namespace vantro::sim {

using namespace platform;

ClientFrame::ClientFrame(WindowSystem& windows, DWORD processId) : windows_(windows) {
  frame_ = windows_.createWindow("AOL Frame25", "Chat", 0, processId);
  toolbar_ = std::make_unique<ClientToolbar>(windows_, frame_, processId);
  mdiClient_ = windows_.createWindow("MDIClient", "", frame_, processId);
}

ClientFrame::~ClientFrame() {
  toolbar_.reset();
  windows_.DestroyWindow(frame_);
}

}  // namespace vantro::sim
