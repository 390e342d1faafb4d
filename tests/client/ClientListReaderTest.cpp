#include "client/ClientListReader.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "sim/ClientListBox.h"

namespace vantro::client {
namespace {

using namespace platform;

class ClientListReaderTest : public ::testing::Test {
 protected:
  EventLoop loop{ClockKind::Virtual};
  WindowSystem windows{loop};
  Processes processes;
  DWORD client = processes.createProcess("client");
  HWND room = windows.createWindow("AOL Child", "Room", 0, client);
  sim::ClientListBox people{windows, *processes.memory(client), room, client, "_AOL_Listbox"};
};

TEST_F(ClientListReaderTest, EntriesReadFromTheClientsMemoryUpToSixteenCharacters) {
  struct Case {
    std::string stored;
    std::string read;
  };
  const std::vector<Case> cases = {
      {"Bob", "Bob"},
      {"SixteenCharsLong", "SixteenCharsLong"},
      {"SeventeenCharsLng", "SeventeenCharsLn"},
      {"", ""},
      // The client's code page is UTF-8: a character of several bytes is one of the sixteen.
      {"Zoë", "Zoë"},
      {"日本語", "日本語"},
      {"ABCDEFGHIJKLMNOé", "ABCDEFGHIJKLMNOé"},
      {"ABCDEFGHIJKLMNOPé", "ABCDEFGHIJKLMNOP"},
      {"日本語日本語日本語日本語日本語日", "日本語日本語日本語日本語日本語日"},
      {"日本語日本語日本語日本語日本語日本", "日本語日本語日本語日本語日本語日"},
      {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},
      {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},
      // Bytes that are no UTF-8 are read as Windows-1252.
      {"Zo\xEB", "Zoë"},
  };
  for (const Case& c : cases) people.add(c.stored);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(ReadClientListItem(windows, processes, people.window(), static_cast<int>(i)),
              cases[i].read);
  }
  EXPECT_EQ(processes.openHandleCount(), 0u);
}

TEST_F(ClientListReaderTest, FailedReadsGiveEmptyText) {
  people.add("Bob");
  people.add("Alice");
  EXPECT_EQ(ReadClientListItem(windows, processes, people.window(), 2), "");   // past the end
  EXPECT_EQ(ReadClientListItem(windows, processes, people.window(), -1), "");  // before it
  EXPECT_EQ(ReadClientListItem(windows, processes, 0, 0), "");                 // no list box

  // An address taken before the entry was removed points at released memory.
  ClientProcess process(windows, processes, people.window());
  ASSERT_TRUE(process.opened());
  const LRESULT oldData = windows.SendMessageA(people.window(), LB_GETITEMDATA, 0, 0);
  people.remove("Bob");
  const HANDLE handle =
      processes.OpenProcess(STANDARD_RIGHTS_REQUIRED | PROCESS_VM_READ, 0, client);
  std::array<char, 4> buffer = {'k', 'e', 'e', 'p'};
  EXPECT_EQ(processes.ReadProcessMemory(handle, static_cast<std::uint64_t>(oldData) + 24,
                                        buffer.data(), buffer.size(), nullptr),
            0);
  EXPECT_EQ(std::string(buffer.data(), 4), "keep");  // a failed read leaves the buffer alone
  processes.CloseHandle(handle);
  // Removing Bob moved Alice from index 1 to 0, and the object opened beforehand must give the
  // entry that is there now.
  EXPECT_EQ(process.readEntry(people.window(), 0), "Alice");
}

// A client that gives an entry only the 16 bytes the oldest readers take, and a character that
// does not fit whole: the text is what can be read, without the broken character.
TEST(ClientProcess, AnEntryCutByTheEndOfTheClientsMemoryKeepsOnlyWholeCharacters) {
  EventLoop loop{ClockKind::Virtual};
  WindowSystem windows{loop};
  Processes processes;
  const DWORD client = processes.createProcess("client");
  AddressSpace& memory = *processes.memory(client);
  const std::vector<std::string> texts = {std::string("ABCDEFGHIJKLMNO\xC3", 16),
                                          std::string("ABCDEFGHIJKLM\xE6\x97\xA5", 16),
                                          std::string("ABCDEFGHIJKLMN\xE6\x97", 16)};
  std::vector<std::uint32_t> records;
  for (const std::string& text : texts) {
    const std::uint32_t block = memory.allocate(6 + 16);
    memory.write(block + 6, text.data(), text.size());
    const std::uint32_t record = memory.allocate(32);
    const std::array<std::uint8_t, 4> pointer = {
        static_cast<std::uint8_t>(block), static_cast<std::uint8_t>(block >> 8),
        static_cast<std::uint8_t>(block >> 16), static_cast<std::uint8_t>(block >> 24)};
    memory.write(record + 24, pointer.data(), pointer.size());
    records.push_back(record);
  }
  const HWND list = windows.createWindow(
      "_AOL_Listbox", "", 0, client,
      [&records](HWND, UINT message, WPARAM index, LPARAM) -> std::optional<LRESULT> {
        if (message != LB_GETITEMDATA) return std::nullopt;
        return index < records.size() ? static_cast<LRESULT>(records[index]) : LB_ERR;
      });
  EXPECT_EQ(ReadClientListItem(windows, processes, list, 0), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(ReadClientListItem(windows, processes, list, 1), "ABCDEFGHIJKLM日");
  EXPECT_EQ(ReadClientListItem(windows, processes, list, 2), "ABCDEFGHIJKLMN");
  EXPECT_EQ(processes.openHandleCount(), 0u);
}

TEST(ClientProcess, AProcessThatEndedCannotBeOpenedOrRead) {
  EventLoop loop{ClockKind::Virtual};
  WindowSystem windows{loop};
  Processes processes;
  const DWORD gone = processes.createProcess("gone");
  const std::uint32_t block = processes.memory(gone)->allocate(32);
  const HANDLE early = processes.OpenProcess(STANDARD_RIGHTS_REQUIRED | PROCESS_VM_READ, 0, gone);
  ASSERT_NE(early, 0u);
  // The handle was opened while the process lived; ending the process makes reads through it fail
  // although it was never closed.
  processes.endProcess(gone);
  char buffer[4] = {};
  EXPECT_EQ(processes.ReadProcessMemory(early, block, buffer, sizeof buffer, nullptr), 0);

  const HWND orphan = windows.createWindow("_AOL_Listbox", "", 0, gone);
  ClientProcess late(windows, processes, orphan);
  EXPECT_FALSE(late.opened());
  EXPECT_EQ(late.readEntry(orphan, 0), "");
}

TEST(Processes, OpenNeedsReadAccessAndReadsMustLieInsideMappedMemory) {
  Processes processes;
  const DWORD id = processes.createProcess("p");
  const std::uint32_t block = processes.memory(id)->allocate(8);
  const char bytes[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
  processes.memory(id)->write(block, bytes, sizeof bytes);

  EXPECT_EQ(processes.OpenProcess(STANDARD_RIGHTS_REQUIRED, 0, id), 0u);
  EXPECT_EQ(processes.OpenProcess(PROCESS_VM_READ, 0, id + 1), 0u);
  const HANDLE handle = processes.OpenProcess(STANDARD_RIGHTS_REQUIRED | PROCESS_VM_READ, 0, id);
  ASSERT_NE(handle, 0u);

  struct Case {
    std::uint64_t address;
    std::size_t size;
    bool ok;
  };
  // The block has 8 bytes: 4 from block + 4 end exactly at its edge, 5 go one past and fail as a
  // whole. 0x100000000 needs more than 32 bits and would turn into 0 if cut to that width.
  const std::vector<Case> cases = {
      {block, 8, true},      {block + 4, 4, true}, {block + 4, 5, false},
      {block - 1, 2, false}, {0, 4, false},        {0x1'0000'0000ULL, 1, false},
  };
  for (const Case& c : cases) {
    char buffer[16] = {};
    // Starts at 99 so that a failed read is seen to set the count to 0 and not merely leave it
    // alone.
    std::size_t read = 99;
    EXPECT_EQ(processes.ReadProcessMemory(handle, c.address, buffer, c.size, &read) != 0, c.ok)
        << std::hex << c.address << " size " << c.size;
    EXPECT_EQ(read, c.ok ? c.size : 0u);
  }
  EXPECT_EQ(processes.CloseHandle(handle), 1);
  char buffer[8];
  EXPECT_EQ(processes.ReadProcessMemory(handle, block, buffer, 8, nullptr), 0);
  // A handle closes once; the second close reports failure.
  EXPECT_EQ(processes.CloseHandle(handle), 0);
}

}  // namespace
}  // namespace vantro::client
