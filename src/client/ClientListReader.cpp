/*
 * Reads the text of a list box entry out of the memory of the process that owns the list box. The
 * constructor opens that process and the destructor closes it; readEntry() follows the entry's
 * item data to a pointer and that pointer to the text. Failures show as an empty string, not as an
 * error.
 */
#include "client/ClientListReader.h"

#include <array>
#include <cstdint>

#include "platform/Text.h"

namespace vantro::client {

using namespace platform;

namespace {
constexpr DWORD kReadAccess = STANDARD_RIGHTS_REQUIRED | PROCESS_VM_READ;  // 0xF0010
constexpr std::int64_t kTextPointerOffset = 24;
constexpr std::int64_t kTextOffset = 6;
constexpr std::size_t kTextBytes = 16;
}  // namespace

ClientProcess::ClientProcess(WindowSystem& windows, Processes& processes, HWND listBox)
    : windows_(windows), processes_(processes) {
  DWORD processId = 0;
  windows_.GetWindowThreadProcessId(listBox, &processId);
  handle_ = processes_.OpenProcess(kReadAccess, 0, processId);
}

ClientProcess::~ClientProcess() {
  if (handle_ != 0) processes_.CloseHandle(handle_);
}

std::string ClientProcess::readEntry(HWND listBox, int index) {
  // The process could not be opened, so there is nothing to read from.
  if (handle_ == 0) return {};
  const LRESULT data =
      windows_.SendMessageA(listBox, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  // A failed read leaves the zero bytes, so each step that fails yields an empty text.
  std::array<std::uint8_t, 4> pointer{};
  std::size_t copied = 0;
  processes_.ReadProcessMemory(handle_, static_cast<std::uint64_t>(data + kTextPointerOffset),
                               pointer.data(), pointer.size(), &copied);
  // The pointer is four bytes, lowest first: 78 56 34 12 becomes 0x12345678.
  const std::uint32_t address =
      static_cast<std::uint32_t>(pointer[0]) | static_cast<std::uint32_t>(pointer[1]) << 8 |
      static_cast<std::uint32_t>(pointer[2]) << 16 | static_cast<std::uint32_t>(pointer[3]) << 24;
  std::array<char, kTextBytes> text{};
  processes_.ReadProcessMemory(handle_, static_cast<std::uint64_t>(address + kTextOffset),
                               text.data(), text.size(), &copied);
  // The text may fill all 16 bytes with no terminator, so the array's size also bounds the search;
  // longer texts are cut there.
  std::size_t length = 0;
  while (length < text.size() && text[length] != '\0') ++length;
  return cp1252ToUtf8(std::string_view(text.data(), length));
}

std::string ReadClientListItem(WindowSystem& windows, Processes& processes, HWND listBox,
                               int index) {
  // Opens and closes the process for this one entry; a caller reading many can keep one
  // ClientProcess instead.
  ClientProcess process(windows, processes, listBox);
  return process.readEntry(listBox, index);
}

}  // namespace vantro::client
