#include "sim/ClientListBox.h"

#include <algorithm>
#include <array>

namespace vantro::sim {

using namespace platform;

namespace {
constexpr std::size_t kRecordSize = 32;
constexpr std::uint32_t kTextPointerOffset = 24;
constexpr std::uint32_t kTextOffset = 6;
constexpr std::size_t kTextPiece = 16;
}  // namespace

ClientListBox::ClientListBox(WindowSystem& windows, AddressSpace& memory, HWND parent,
                             DWORD processId, std::string className)
    : windows_(windows), memory_(memory) {
  window_ = windows_.createWindow(
      className, "", parent, processId,
      [this](HWND, UINT message, WPARAM wParam, LPARAM) { return handle(message, wParam); });
}

ClientListBox::~ClientListBox() {
  for (const Entry& entry : entries_) release(entry);
  windows_.DestroyWindow(window_);
}

void ClientListBox::add(const std::string& text) {
  Entry entry;
  entry.text = text;
  // Readers take 16 bytes at a time until the zero byte, so the text and its zero byte sit in a
  // block of whole 16-byte pieces.
  const std::size_t pieces = text.size() / kTextPiece + 1;
  entry.textBlock = memory_.allocate(kTextOffset + pieces * kTextPiece);
  memory_.write(entry.textBlock + kTextOffset, text.data(), text.size());
  entry.record = memory_.allocate(kRecordSize);
  const std::array<std::uint8_t, 4> pointer = {static_cast<std::uint8_t>(entry.textBlock),
                                               static_cast<std::uint8_t>(entry.textBlock >> 8),
                                               static_cast<std::uint8_t>(entry.textBlock >> 16),
                                               static_cast<std::uint8_t>(entry.textBlock >> 24)};
  memory_.write(entry.record + kTextPointerOffset, pointer.data(), pointer.size());
  entries_.push_back(std::move(entry));
}

bool ClientListBox::remove(const std::string& text) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&text](const Entry& entry) { return entry.text == text; });
  return it != entries_.end() && removeAt(static_cast<int>(it - entries_.begin()));
}

bool ClientListBox::removeAt(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
  const auto at = entries_.begin() + index;
  // The blocks must be released while the iterator is still valid; after erase their addresses
  // would be lost.
  release(*at);
  entries_.erase(at);
  // The selection stays on the entry it was on; an entry taken away takes the selection too.
  if (selected_ == index) selected_ = -1;
  // With entry 3 selected, removing entry 1 moves the selection to 2, and removing entry 5 leaves
  // it at 3. A selection just reset to -1 is below any valid index and stays.
  if (selected_ > index) --selected_;
  return true;
}

void ClientListBox::clear() {
  for (const Entry& entry : entries_) release(entry);
  entries_.clear();
  selected_ = -1;
}

std::vector<std::string> ClientListBox::entries() const {
  std::vector<std::string> texts;
  for (const Entry& entry : entries_) texts.push_back(entry.text);
  return texts;
}

void ClientListBox::release(const Entry& entry) {
  // Freed memory is unmapped, so a reader holding an old address fails instead of reading junk.
  memory_.release(entry.record);
  memory_.release(entry.textBlock);
}

std::optional<LRESULT> ClientListBox::handle(UINT message, WPARAM wParam) {
  const auto count = static_cast<WPARAM>(entries_.size());
  switch (message) {
    case LB_GETCOUNT:
      return static_cast<LRESULT>(count);
    case LB_GETITEMDATA:
      return wParam < count ? static_cast<LRESULT>(entries_[wParam].record) : LB_ERR;
    case LB_SETCURSEL:
      // An index past the end also drops the old selection; -1 arrives as a huge unsigned value
      // and so ends up here too.
      if (wParam >= count) {
        selected_ = -1;
        return LB_ERR;
      }
      selected_ = static_cast<int>(wParam);
      return selected_;
    case LB_GETCURSEL:
      return selected_;
    case WM_LBUTTONDBLCLK:
      // The click position is not looked at, so the entry must have been selected with
      // LB_SETCURSEL beforehand.
      if (onDoubleClick && selected_ >= 0) onDoubleClick(selected_);
      return 0;
    default:
      return std::nullopt;
  }
}

}  // namespace vantro::sim
