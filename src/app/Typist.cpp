#include "app/Typist.h"

namespace vantro::app {

Typist::Typist(platform::EventLoop& loop, platform::WindowSystem& windows, sim::SimClient& client)
    : loop_(loop), windows_(windows), client_(client) {
  // Watches the input box as the person at the keyboard would; acts once the change is done.
  boxWatch_ = windows_.addObserver(
      [this](platform::HWND window, platform::UINT message, platform::WPARAM, platform::LPARAM) {
        if (message == platform::WM_SETTEXT && client_.room() != nullptr &&
            window == client_.room()->input()) {
          loop_.post([this] { boxChanged(); });
        }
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
  waiting_.push_back(line);
  next();
}

void Typist::lineShown(const std::string& name, const std::string& text) {
  if (unsent_ && name == client_.screenName() && text == *unsent_) unsent_.reset();
  quietFrom_ = loop_.now() + kQuietSeconds;
  loop_.postAt(quietFrom_, [this] { next(); });
}

void Typist::boxChanged() {
  if (unsent_ && boxText() == *unsent_ && client_.room() != nullptr) {
    client_.userSends(*unsent_);
  }
}

std::string Typist::boxText() const {
  return client_.room() == nullptr ? std::string() : client_.room()->inputText();
}

void Typist::next() {
  if (!open_ || unsent_ || waiting_.empty() || client_.room() == nullptr) return;
  if (loop_.now() < quietFrom_ || !boxText().empty()) return;
  unsent_ = waiting_.front();
  waiting_.pop_front();
  client_.userSends(*unsent_);
}

}  // namespace vantro::app
