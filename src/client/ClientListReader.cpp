#include "client/ClientListReader.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/Text.h"

namespace vantro::client {

using namespace platform;

namespace {
constexpr DWORD kReadAccess = STANDARD_RIGHTS_REQUIRED | PROCESS_VM_READ;  // 0xF0010
constexpr std::int64_t kTextPointerOffset = 24;
constexpr std::int64_t kTextOffset = 6;
// An entry reads as its first 16 characters. The client keeps them in the system code page,
// UTF-8 here, where one takes up to 4 bytes: the text is read 16 bytes at a time until its zero
// byte or its 16th character.
constexpr std::size_t kTextCharacters = 16;
constexpr std::size_t kTextPiece = 16;
constexpr std::size_t kMostTextBytes = 4 * kTextCharacters;

// `bytes` without a UTF-8 character that the end of a read cut in two.
std::string_view withoutCutCharacter(std::string_view bytes) {
  std::size_t lead = bytes.size();
  while (lead > 0 && bytes.size() - lead < 3 &&
         (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0u) == 0x80u) {
    --lead;
  }
  if (lead == 0) return bytes;
  const auto first = static_cast<unsigned char>(bytes[--lead]);
  const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  return bytes.size() - lead < length ? bytes.substr(0, lead) : bytes;
}

// The entry's text from the bytes read; `ended` when its zero byte was among them.
std::string entryText(std::string_view bytes, bool ended) {
  const std::string_view whole = ended ? bytes : withoutCutCharacter(bytes);
  if (isValidUtf8(whole)) return utf8Prefix(whole, kTextCharacters);
  // Not UTF-8: a client that keeps single-byte text, read as Windows-1252 as such text is.
  return cp1252ToUtf8(bytes.substr(0, kTextCharacters));
}

// The text at `address` in the process: 16 bytes at a time, until its zero byte, its 16th
// character or the end of what can be read.
std::string readText(Processes& processes, HANDLE process, std::uint32_t address) {
  std::string bytes;
  bool ended = false;
  for (std::size_t at = 0; !ended && at < kMostTextBytes; at += kTextPiece) {
    if (at > 0 && utf8Length(withoutCutCharacter(bytes)) >= kTextCharacters) break;
    std::array<char, kTextPiece> piece{};
    std::size_t copied = 0;
    if (processes.ReadProcessMemory(process, std::uint64_t{address} + kTextOffset + at,
                                    piece.data(), piece.size(), &copied) == 0) {
      break;
    }
    const auto length =
        static_cast<std::size_t>(std::find(piece.begin(), piece.end(), '\0') - piece.begin());
    bytes.append(piece.data(), length);
    ended = length < piece.size();
  }
  return entryText(bytes, ended);
}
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
  if (handle_ == 0) return {};
  const LRESULT data =
      windows_.SendMessageA(listBox, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  // A failed read leaves the zero bytes, so each step that fails yields an empty text.
  std::array<std::uint8_t, 4> pointer{};
  std::size_t copied = 0;
  processes_.ReadProcessMemory(handle_, static_cast<std::uint64_t>(data + kTextPointerOffset),
                               pointer.data(), pointer.size(), &copied);
  const std::uint32_t address =
      static_cast<std::uint32_t>(pointer[0]) | static_cast<std::uint32_t>(pointer[1]) << 8 |
      static_cast<std::uint32_t>(pointer[2]) << 16 | static_cast<std::uint32_t>(pointer[3]) << 24;
  return readText(processes_, handle_, address);
}

std::string ReadClientListItem(WindowSystem& windows, Processes& processes, HWND listBox,
                               int index) {
  // Opens and closes the process for this one entry; a caller reading many can keep one
  // ClientProcess instead.
  ClientProcess process(windows, processes, listBox);
  return process.readEntry(listBox, index);
}

}  // namespace vantro::client
