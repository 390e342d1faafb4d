// Replies in the chat room: the styled reply line, sending one line through the room's input box
// as the user would type it (the client's windows found through the client window model), and
// the pause between the lines of a longer reply. Every wait here keeps the event loop running,
// so other commands and timers run meanwhile.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "client/ClientWindows.h"
#include "core/Limits.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "platform/WindowSystem.h"

namespace vantro::core {

struct Form1;

// The reply line: the ascii part in the ascii font and colour, then the text in the text font
// and colour.
std::string StyledLine(const Form1& form, std::string_view text);

// `text` with every occurrence of `find` replaced, left to right, each once: an empty `find`
// changes nothing and a replacement containing `find` is not searched again.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);

class ChatOutput {
 public:
  ChatOutput(platform::EventLoop& loop, platform::WindowSystem& windows,
             client::ClientWindows& client);

  // How long SendChat waits for the client to take a line before it gives up on it.
  void setSendBound(double seconds) { sendBound_ = seconds; }
  double sendBound() const { return sendBound_; }

  // Types one line into the room's input box, presses Enter and waits (events running) until
  // the client has taken it; what the user had typed is put back afterwards. Without a room it
  // returns at once. A client that has not taken the line within the send bound may still act on
  // that Enter later, so the box is then left empty, and the user's unsent text is put back after
  // the next line the client does take.
  void SendChat(const std::string& text);
  // True when `screenName` and `text` are a line this program typed and the room now shows; the
  // line is forgotten then, so the same text typed later by the user counts as the user's.
  bool takeProgramLine(const std::string& screenName, const std::string& text);
  // Remembers a line this program typed and entered some other way (SendChatRaw).
  void rememberTyped(const std::string& text);
  // The input box held `text` when a line was typed over it without saving (SendChatRaw). Unless
  // it is a line of this program's own, it is the user's, and goes back into the box once the
  // box is empty and no SendChat is going on: tried after each line of this program's that the
  // room shows and when the last SendChat going on is done.
  void keepDisplaced(const std::string& text);
  void WaitSeconds(double seconds);

 private:
  // Lines typed and entered that the room has not shown yet; the oldest go first when a client
  // loses lines.
  static constexpr std::size_t kTypedLinesKept = 64;
  bool forgetTyped(const std::string& text);
  // Puts a displaced text back where it is safe now (see keepDisplaced).
  void putDisplacedBack();

  platform::EventLoop& loop_;
  platform::WindowSystem& windows_;
  client::ClientWindows& client_;
  double sendBound_ = Limits{}.sendChatSeconds;
  std::deque<std::string> typed_;
  unsigned long long giveUps_ = 0;
  // The user's unsent text, kept out of a box whose Enter may still be taken.
  std::optional<std::string> heldDraft_;
  // A line of this program's is in the box, waiting to be taken.
  bool lineInBox_ = false;
  // The user's texts lines were typed over, oldest first, waiting to go back one at a time.
  std::deque<std::string> displaced_;
  int sendsGoingOn_ = 0;
  // Putting a displaced text back happens after the client's handling of the line it took.
  platform::OwnedWork work_;
};

}  // namespace vantro::core
