// Reading the entries of the chat client's list boxes. The client keeps an entry's text in its own
// memory, so the text is read from the client's process: item data -> (+24) address -> (+6) text
// in the system code page (UTF-8 on this platform), ended by a zero byte; an entry reads as its
// first 16 characters, every character whole. A failed step reads as "".
#pragma once

#include <string>

#include "platform/Processes.h"
#include "platform/WindowSystem.h"

namespace vantro::client {

// The process of a list box opened for reading memory (closed when this goes away); 0 inside
// when it cannot be opened. Walks open the process once, not once per entry.
class ClientProcess {
 public:
  ClientProcess(platform::WindowSystem& windows, platform::Processes& processes,
                platform::HWND listBox);
  ~ClientProcess();
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  bool opened() const { return handle_ != 0; }
  // Entry `index` of `listBox`, or "" when any read fails.
  std::string readEntry(platform::HWND listBox, int index);

 private:
  platform::WindowSystem& windows_;
  platform::Processes& processes_;
  platform::HANDLE handle_ = 0;
};

std::string ReadClientListItem(platform::WindowSystem& windows, platform::Processes& processes,
                               platform::HWND listBox, int index);

}  // namespace vantro::client
