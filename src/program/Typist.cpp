#include "program/Typist.h"

namespace vantro::program {

Typist::Typist(platform::EventLoop& loop, platform::WindowSystem& windows, sim::SimClient& client,
               bool liveNetwork)
    : loop_(loop), windows_(windows), client_(client), live_(liveNetwork) {
  // Watches the input box as the person at the keyboard would, for the unsent line being put back
  // into it, and acts once the change is done. Only the putting back counts: his own typing taken
  // for it would have him press Enter again and again at the same moment, for ever, and a box
  // emptied just before the line came back would have him press twice.
  boxWatch_ = windows_.addObserver([this](platform::HWND window, platform::UINT message,
                                          platform::WPARAM, platform::LPARAM text) {
    if (message != platform::WM_SETTEXT || typing_ || !unsent_ || client_.room() == nullptr ||
        window != client_.room()->input()) {
      return;
    }
    const char* given = reinterpret_cast<const char*>(text);
    if (given != nullptr && *unsent_ == given) work_.post([this] { lineBack(); });
  });
}

Typist::~Typist() {
  windows_.removeObserver(boxWatch_);
}

void Typist::open() {
  open_ = true;
  next();
}

void Typist::type(const std::string& line) {
  // The input box holds text up to a NUL byte, as any edit box does, and Enter on an empty box
  // sends nothing: only what the room can show is typed, or the typist would wait for it for ever
  // and every line after it with him.
  std::string typable = line.substr(0, line.find('\0'));
  if (typable.empty()) return;
  waiting_.push_back({std::move(typable), loop_.now()});
  if (live_) work_.postDelayed(kRoomWaitSeconds, [this] { giveUpWithoutRoom(); });
  next();
}

void Typist::giveUpWithoutRoom() {
  if (client_.room() != nullptr) return;
  while (!waiting_.empty() && loop_.now() - waiting_.front().at >= kRoomWaitSeconds) {
    const std::string line = std::move(waiting_.front().line);
    waiting_.pop_front();
    if (onNotSent) onNotSent(line);
  }
}

void Typist::lineShown(const std::string& name, const std::string& text) {
  if (unsent_ && name == client_.screenName() && text == *unsent_) unsent_.reset();
  if (live_) {
    work_.post([this] { next(); });
    return;
  }
  quietFrom_ = loop_.now() + kQuietSeconds;
  work_.postAt(quietFrom_, [this] { next(); });
}

void Typist::lineNotSent(const std::string& text) {
  if (!unsent_ || text != *unsent_) return;
  unsent_.reset();
  if (onNotSent) onNotSent(text);
  work_.post([this] { next(); });
}

void Typist::lineBack() {
  if (unsent_ && boxText() == *unsent_ && client_.room() != nullptr) send();
}

void Typist::send() {
  // Set for the keys only, also should a window's handler end the program in the middle of them.
  struct Typing {
    bool& flag;
    explicit Typing(bool& typing) : flag(typing) { flag = true; }
    ~Typing() { flag = false; }
  } typing(typing_);
  if (onSending) onSending(*unsent_);
  client_.userSends(*unsent_);
}

std::string Typist::boxText() {
  return client_.room() == nullptr ? std::string() : client_.room()->inputText();
}

void Typist::next() {
  if (!open_ || unsent_ || waiting_.empty() || client_.room() == nullptr) return;
  if (loop_.now() < quietFrom_ || !boxText().empty()) return;
  unsent_ = std::move(waiting_.front().line);
  waiting_.pop_front();
  send();
}

}  // namespace vantro::program
