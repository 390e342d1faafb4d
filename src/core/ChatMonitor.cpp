#include "core/ChatMonitor.h"

#include <algorithm>

#include "client/ClientClasses.h"

namespace vantro::core {

using namespace platform;

// "\r\nGuest:\tHi: all" gives "Guest" and "Hi: all": only the first colon splits. A line without a
// colon has an empty name.
std::pair<std::string, std::string> splitRoomLine(const std::string& line) {
  std::size_t start = 0;
  while (start < line.size() && (line[start] == '\r' || line[start] == '\n')) ++start;
  const std::size_t colon = line.find(':', start);
  if (colon == std::string::npos) return {std::string(), line.substr(start)};
  std::size_t textStart = colon + 1;
  if (textStart < line.size() && line[textStart] == '\t') ++textStart;
  return {line.substr(start, colon - start), line.substr(textStart)};
}

ChatFeed::ChatFeed(WindowSystem& windows, const client::ClientWindows& client)
    : windows_(windows), client_(client) {
  observerId_ = windows_.addObserver([this](HWND window, UINT message, WPARAM, LPARAM lParam) {
    onMessage(window, message, lParam);
  });
}

ChatFeed::~ChatFeed() {
  // The observer holds a pointer to this feed and must not outlive it.
  windows_.removeObserver(observerId_);
}

bool ChatFeed::isRoomView(HWND window) const {
  const HWND room = client_.chatRoomNow();
  return room != 0 && client_.childNumber(room, client::kRichTextClass, 1) == window;
}

void ChatFeed::onMessage(HWND window, UINT message, LPARAM lParam) {
  if (message != EM_REPLACESEL || instances_.empty() || lParam == 0) return;
  if (!isRoomView(window)) return;
  const auto [screenName, text] = splitRoomLine(reinterpret_cast<const char*>(lParam));
  const bool programLine = isProgramLine && isProgramLine(screenName, text);
  // Each instance raises its event on its own, so one instance's handler can wait while the
  // next one already handles the same line, as with separate controls.
  for (Chat* instance : instances_) {
    if (!instance->watching() || (programLine && !instance->hearsProgramLines_)) continue;
    instance->deliveries_.post(
        [instance, name = screenName, line = text] { instance->deliver(name, line); });
  }
}

Chat::Chat(ChatFeed& feed) : feed_(feed), deliveries_(feed.windows_.loop()) {
  feed_.instances_.push_back(this);
}

// The feed must outlive its monitors, since each one removes itself here.
Chat::~Chat() {
  std::erase(feed_.instances_, this);
}

void Chat::deliver(const std::string& screenName, const std::string& text) {
  // Checked again, as watching may have stopped since the post.
  if (watching_ && ChatMsg) ChatMsg(screenName, text);
}

}  // namespace vantro::core
