#include "sim/SimImClient.h"

#include <algorithm>

#include "platform/Text.h"
#include "sim/QuotedText.h"

namespace vantro::sim {

namespace {

// A screen name as the network compares it: without blanks, in lower case.
std::string squeezedLower(std::string name) {
  // "Big Al" and "bigal" both become "bigal".
  std::erase(name, ' ');
  return platform::toLowerAscii(name);
}

}  // namespace

SimImClient::SimImClient(platform::EventLoop& loop, platform::WindowSystem& windows,
                         platform::Processes& processes)
    : windows_(windows), processes_(processes), work_(loop) {}

SimImClient::~SimImClient() {
  messageWindows_.clear();
  buddyList_.reset();
  signOn_.reset();
  if (processId_ != 0) processes_.endProcess(processId_);
}

void SimImClient::setAccount(std::string screenName, std::string password) {
  screenName_ = std::move(screenName);
  password_ = std::move(password);
}

void SimImClient::startSignedOn() {
  if (running_) return;
  running_ = true;
  processId_ = processes_.createProcess("im-client");
  // Already there when the world begins: nothing to tell.
  showBuddyList();
}

bool SimImClient::isFile(const std::string& path) {
  return location_ && *location_ == path;
}

bool SimImClient::start(const std::vector<std::string>& argv) {
  if (argv.empty() || !isFile(argv.front())) return false;
  // Told for a repeated start too, but not for an empty command or a wrong path.
  event("im-client started " + quotedWord(argv.front()));
  // A second start finds the client running and leaves it as it is.
  if (running_) return true;
  running_ = true;
  processId_ = processes_.createProcess("im-client");
  later([this] { showSignOn(); });
  return true;
}

void SimImClient::later(std::function<void()> show) {
  if (stuck_) return;
  work_.postDelayed(windowDelay_, std::move(show));
}

void SimImClient::showSignOn() {
  signOn_ = std::make_unique<ImSignOnDialog>(windows_, processId_, screenName_);
  signOn_->onSignOn = [this](const std::string& screenName, const std::string& password) {
    // Answered on the next turn of the loop: the dialog goes away, which it cannot do while it
    // is still handling the key.
    work_.post([this, screenName, password] { signOn(screenName, password); });
  };
  event("im-window \"Sign On\" opened");
}

void SimImClient::signOn(const std::string& screenName, const std::string& password) {
  // Several sign-ons may be posted before the first is handled. Once one succeeds the dialog is
  // gone, and the rest end here.
  if (!signOn_ || buddyList_) return;
  // Only the screen name is compared loosely; the password must match exactly. After a refusal the
  // dialog stays open for another try.
  if (squeezedLower(screenName) != squeezedLower(screenName_) || password != password_) {
    event("im-client sign-on refused " + quotedWord(screenName));
    return;
  }
  signOn_.reset();
  event("im-client signed on " + quotedWord(screenName_));
  later([this] {
    showBuddyList();
    // The caption is read from the window itself, so the list has to be shown first.
    event("im-window " + quotedWord(windows_.text(buddyList_->window())) + " opened");
  });
}

void SimImClient::showBuddyList() {
  buddyList_ = std::make_unique<ImBuddyListWindow>(windows_, processId_, screenName_);
  // A window opened from the buddy list starts with no person filled in.
  buddyList_->onNewMessage = [this] { later([this] { openMessageWindow(""); }); };
}

// The returned reference stays good as more windows open, because the vector holds pointers and
// the windows themselves do not move.
ImMessageWindow& SimImClient::openMessageWindow(const std::string& person) {
  auto window = std::make_unique<ImMessageWindow>(windows_, processId_, person, screenName_);
  window->onSend = [this](const std::string& to, const std::string& text) {
    // Recorded and told before onSent passes the message on, so both have happened whatever the
    // carrier does next.
    sent_.push_back({to, text});
    event("im " + quotedWord(to) + " " + quotedWord(text));
    if (onSent) onSent(to, text);
  };
  messageWindows_.push_back(std::move(window));
  event("im-window " + quotedWord(windows_.text(messageWindows_.back()->window())) + " opened");
  return *messageWindows_.back();
}

void SimImClient::messageFrom(const std::string& person, const std::string& text) {
  if (!buddyList_) return;
  // Windows are matched by their present caption, with blanks and case ignored on both sides; the
  // first match takes the message.
  for (const auto& window : messageWindows_) {
    if (squeezedLower(windows_.text(window->window())) ==
        squeezedLower(person + ImMessageWindow::kCaptionEnd)) {
      window->received(text);
      return;
    }
  }
  openMessageWindow(person).received(text);
}

void SimImClient::event(const std::string& text) {
  if (onEvent) onEvent(text);
}

}  // namespace vantro::sim
