#include "core/ChatOutput.h"

#include <algorithm>

#include "client/ClientClasses.h"
#include "core/Form1.h"
#include "platform/Text.h"

namespace vantro::core {

using namespace platform;

std::string StyledLine(const Form1& form, std::string_view text) {
  std::string line;
  line.reserve(96 + text.size());
  line += "<font face=";
  line += form.Label12.Caption;
  line += "><font color=#";
  line += form.Label9.Caption;
  line += ">";
  line += form.Label4.Caption;
  line += "<font color=#";
  line += form.Label10.Caption;
  line += "> </font><font face=";
  line += form.Label7.Caption;
  line += ">";
  line += text;
  return line;
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
  return platform::replaceAll(text, find, replacement);
}

ChatOutput::ChatOutput(EventLoop& loop, WindowSystem& windows, client::ClientWindows& client)
    : loop_(loop), windows_(windows), client_(client), work_(loop) {}

void ChatOutput::SendChat(const std::string& text) {
  // The room's second text control is its input box.
  const HWND input = client_.childNumber(client_.FindChatRoom(), client::kRichTextClass, 2);
  if (input == 0) return;
  struct GoingOn {
    int& count;
    explicit GoingOn(int& sends) : count(sends) { ++count; }
    ~GoingOn() { --count; }
  } goingOn(sendsGoingOn_);
  // One line of this program's in the box at a time: a reply that comes while another is still
  // being taken waits its turn (within the send bound), so neither types over the other.
  if (lineInBox_) {
    loop_.waitUntil(loop_.now() + sendBound_, [this] { return !lineInBox_; });
  }
  lineInBox_ = true;
  struct BoxFree {
    bool& inBox;
    ~BoxFree() { inBox = false; }
  } boxFree{lineInBox_};
  std::string saved = client_.ControlText(input);
  // A line of this program's own still waiting in the box (another reply under way) is never the
  // user's draft, however the two waits end.
  const bool savedIsOurs =
      !saved.empty() && std::find(typed_.begin(), typed_.end(), saved) != typed_.end();
  if (!saved.empty()) {
    windows_.SendMessageA(input, WM_CLEAR, 0, 0);
    windows_.SendMessageA(input, WM_SETTEXT, 0, textParam(std::string()));
  }
  windows_.SendMessageA(input, WM_SETTEXT, 0, textParam(text));
  rememberTyped(text);
  windows_.SendMessageA(input, WM_CHAR, VK_RETURN, 0);
  // A client that never takes the line must not hold the command for ever.
  const unsigned long long giveUpsBefore = giveUps_;
  const bool emptied =
      loop_.waitUntil(loop_.now() + sendBound_, [&] { return client_.ControlText(input).empty(); });
  // A reply that gave up during this wait emptied the box itself: then the box being empty does
  // not mean the client took this line, and its Enter may still be pending too.
  const bool taken = emptied && giveUps_ == giveUpsBefore;
  if (!taken) {
    // The Enter may still be taken, with whatever the box holds then: nothing the user did not
    // send may be there. A line of this program's own that was waiting (an outer reply) is given
    // up as well.
    ++giveUps_;
    forgetTyped(text);
    windows_.SendMessageA(input, WM_SETTEXT, 0, textParam(std::string()));
    if (savedIsOurs) {
      forgetTyped(saved);
    } else if (!saved.empty()) {
      heldDraft_ = saved;
    }
    return;
  }
  // Once the client has taken a line, no earlier Enter is pending: a held draft is safe again.
  // It waits on while this reply puts back an outer reply's line instead.
  if (saved.empty() && heldDraft_) {
    saved = *heldDraft_;
    heldDraft_.reset();
  }
  windows_.SendMessageA(input, WM_SETTEXT, 0, textParam(saved));
  // A text typed over while replies went on goes back once the last of them is done.
  if (sendsGoingOn_ == 1 && !displaced_.empty()) work_.post([this] { putDisplacedBack(); });
}

bool ChatOutput::takeProgramLine(const std::string& screenName, const std::string& text) {
  if (std::find(typed_.begin(), typed_.end(), text) == typed_.end()) return false;
  if (screenName != client_.OwnScreenName()) return false;
  if (!forgetTyped(text)) return false;
  if (!displaced_.empty()) work_.post([this] { putDisplacedBack(); });
  return true;
}

void ChatOutput::keepDisplaced(const std::string& text) {
  // A reply of this program's that was typed over is not typed again: a line typed without
  // saving replaces it, as it always did.
  if (text.empty() || forgetTyped(text)) return;
  displaced_.push_back(text);
}

void ChatOutput::putDisplacedBack() {
  // A reply going on would take the text for the user's and wait for it to be taken: it is tried
  // again when the last reply is done.
  if (displaced_.empty() || sendsGoingOn_ > 0) return;
  const HWND input = client_.childNumber(client_.FindChatRoom(), client::kRichTextClass, 2);
  // Another line of this program's is in the box on its way: the next one taken tries again.
  if (input == 0 || !client_.ControlText(input).empty()) return;
  const std::string text = std::move(displaced_.front());
  displaced_.pop_front();
  windows_.SendMessageA(input, WM_SETTEXT, 0, textParam(text));
}

void ChatOutput::rememberTyped(const std::string& text) {
  typed_.push_back(text);
  if (typed_.size() > kTypedLinesKept) typed_.pop_front();
}

bool ChatOutput::forgetTyped(const std::string& text) {
  const auto it = std::find(typed_.begin(), typed_.end(), text);
  if (it == typed_.end()) return false;
  typed_.erase(it);
  return true;
}

void ChatOutput::WaitSeconds(double seconds) {
  loop_.waitFor(seconds);
}

}  // namespace vantro::core
