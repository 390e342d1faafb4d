// A list box of the simulated client. Like the real client's, it keeps each entry's text in the
// client's own memory: the item data is an address; 24 bytes past it lies a 32-bit little-endian
// address, and the text (in the client's code page, UTF-8 here, zero-ended) starts 6 bytes past
// that. Readers in another program see the entries only through that memory.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Processes.h"
#include "platform/WindowSystem.h"

namespace vantro::sim {

class ClientListBox {
 public:
  ClientListBox(platform::WindowSystem& windows, platform::AddressSpace& memory,
                platform::HWND parent, platform::DWORD processId, std::string className);
  ~ClientListBox();
  ClientListBox(const ClientListBox&) = delete;
  ClientListBox& operator=(const ClientListBox&) = delete;

  platform::HWND window() const { return window_; }
  void add(const std::string& text);
  // Removes the first entry with this text; false when there is none.
  bool remove(const std::string& text);
  // Removes entry `index` (from 0); false when there is none.
  bool removeAt(int index);
  void clear();
  std::vector<std::string> entries() const;
  int selected() const { return selected_; }
  // Called with the selected index when the list is double-clicked.
  std::function<void(int)> onDoubleClick;

 private:
  struct Entry {
    std::string text;
    std::uint32_t record = 0;
    std::uint32_t textBlock = 0;
  };
  std::optional<platform::LRESULT> handle(platform::UINT message, platform::WPARAM wParam);
  void release(const Entry& entry);

  platform::WindowSystem& windows_;
  platform::AddressSpace& memory_;
  platform::HWND window_ = 0;
  std::vector<Entry> entries_;
  int selected_ = -1;
};

}  // namespace vantro::sim
