#include "core/ChatOutput.h"

#include <algorithm>

#include "core/ChatRoomLookup.h"
#include "core/Form1.h"

namespace vantro::core {

using namespace platform;

namespace {
constexpr std::string_view kWelcome = "Welcome, ";
}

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
  if (find.empty()) return std::string(text);
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    result.append(text.substr(from, at - from));
    result.append(replacement);
    from = at + find.size();
  }
  result.append(text.substr(from));
  return result;
}

ChatOutput::ChatOutput(EventLoop& loop, WindowSystem& windows) : loop_(loop), windows_(windows) {}

std::string ChatOutput::ControlText(HWND window) {
  const auto length = windows_.SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
  const auto copied = windows_.SendMessageA(window, WM_GETTEXT, buffer.size(),
                                            reinterpret_cast<LPARAM>(buffer.data()));
  buffer.resize(static_cast<std::size_t>(std::max<LRESULT>(0, std::min(copied, length))));
  return buffer;
}

std::string ChatOutput::WindowCaption(HWND window) {
  return ControlText(window);
}

HWND ChatOutput::FindChatRoom() {
  const HWND mdi = findClientMdiNow(windows_);
  for (HWND child = windows_.FindWindowExA(mdi, 0, "aol child", nullptr); child != 0;
       child = windows_.FindWindowExA(mdi, child, "aol child", nullptr)) {
    if (isChatRoomWindow(windows_, child)) return child;
    loop_.pumpEvents();
  }
  return 0;
}

std::string ChatOutput::OwnScreenName() {
  const HWND frame = windows_.FindWindowA("AOL Frame25", nullptr);
  const HWND mdi = windows_.FindWindowExA(frame, 0, "MDIClient", nullptr);
  for (HWND child = windows_.FindWindowExA(mdi, 0, "AOL Child", nullptr); child != 0;
       child = windows_.FindWindowExA(mdi, child, "AOL Child", nullptr)) {
    const std::string caption = WindowCaption(child);
    if (caption.compare(0, kWelcome.size(), kWelcome) != 0) continue;
    // Without a "!" the name runs to the end of the caption.
    const std::size_t bang = caption.find('!');
    const std::size_t end = bang == std::string::npos ? caption.size() : bang;
    return end > kWelcome.size() ? caption.substr(kWelcome.size(), end - kWelcome.size())
                                 : std::string();
  }
  return {};
}

void ChatOutput::SendChat(const std::string& text) {
  const HWND room = FindChatRoom();
  const HWND view = windows_.FindWindowExA(room, 0, "richcntl", nullptr);
  const HWND input = windows_.FindWindowExA(room, view, "richcntl", nullptr);
  if (input == 0) return;
  std::string saved = ControlText(input);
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
      loop_.waitUntil(loop_.now() + sendBound_, [&] { return ControlText(input).empty(); });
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
    if (!saved.empty() && !forgetTyped(saved)) heldDraft_ = saved;
    return;
  }
  // Once the client has taken a line, no earlier Enter is pending: a held draft is safe again.
  if (saved.empty() && heldDraft_) saved = *heldDraft_;
  heldDraft_.reset();
  windows_.SendMessageA(input, WM_SETTEXT, 0, textParam(saved));
}

bool ChatOutput::takeProgramLine(const std::string& screenName, const std::string& text) {
  if (std::find(typed_.begin(), typed_.end(), text) == typed_.end()) return false;
  if (screenName != OwnScreenName()) return false;
  return forgetTyped(text);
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
