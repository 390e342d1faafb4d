// The keyword box of the client's toolbar (an "Edit"): it takes typed characters and set texts,
// and on Enter goes to what it holds, blanks around it dropped, and empties itself.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/WindowSystem.h"

namespace vantro::sim {

class KeywordBox {
 public:
  KeywordBox(platform::WindowSystem& windows, platform::HWND parent, platform::DWORD processId);
  ~KeywordBox();
  KeywordBox(const KeywordBox&) = delete;
  KeywordBox& operator=(const KeywordBox&) = delete;

  platform::HWND window() const { return window_; }
  // A keyword or address entered; never empty.
  std::function<void(const std::string&)> onKeyword;

 private:
  std::optional<platform::LRESULT> handle(platform::UINT message, platform::WPARAM wParam);

  platform::WindowSystem& windows_;
  platform::HWND window_ = 0;
};

}  // namespace vantro::sim
