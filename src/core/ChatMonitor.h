// The chat monitor: reports every new line of the chat room the user sits in as a `ChatMsg`
// event (screen name, text), to each instance that is watching. One feed watches the client's
// room view through the window services and hands each line to every instance; an instance raises
// its event from the event loop, never from inside the client's own message handling.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientWindows.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "platform/WindowSystem.h"

namespace vantro::core {

class Chat;

class ChatFeed {
 public:
  ChatFeed(platform::WindowSystem& windows, const client::ClientWindows& client);
  ~ChatFeed();
  ChatFeed(const ChatFeed&) = delete;
  ChatFeed& operator=(const ChatFeed&) = delete;

  // Tells whether a line the room shows is one this program typed (asked once per line).
  std::function<bool(const std::string& screenName, const std::string& text)> isProgramLine;

 private:
  friend class Chat;
  void onMessage(platform::HWND window, platform::UINT message, platform::LPARAM lParam);
  bool isRoomView(platform::HWND window) const;

  platform::WindowSystem& windows_;
  const client::ClientWindows& client_;
  int observerId_ = 0;
  std::vector<Chat*> instances_;
};

class Chat {
 public:
  using Handler = std::function<void(const std::string& screenName, const std::string& text)>;

  explicit Chat(ChatFeed& feed);
  ~Chat();
  Chat(const Chat&) = delete;
  Chat& operator=(const Chat&) = delete;

  // From now on raise ChatMsg for new lines; no effect when already watching.
  void BeginWatch() { watching_ = true; }
  // Stop raising ChatMsg, also for lines already on their way, until the next BeginWatch.
  void EndWatch() { watching_ = false; }
  bool watching() const { return watching_; }
  // From now on this instance does not hear the lines this program typed itself.
  void ignoreProgramLines() { hearsProgramLines_ = false; }

  Handler ChatMsg;

 private:
  friend class ChatFeed;
  void deliver(const std::string& screenName, const std::string& text);

  ChatFeed& feed_;
  bool watching_ = false;
  bool hearsProgramLines_ = true;
  // The lines on their way to this instance; cancelled with it.
  platform::OwnedWork deliveries_;
};

// Splits a room line as the view shows it ("name:<tab>text") into screen name and text.
std::pair<std::string, std::string> splitRoomLine(const std::string& line);

}  // namespace vantro::core
