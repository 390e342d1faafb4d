// Processes and their memory, as far as one program may look into another: open a process,
// read bytes at an address, close the handle. Owners lay their data out in their own address
// space; readers see only bytes, and a read outside mapped memory fails and changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/WinTypes.h"

namespace vantro::platform {

// A 32-bit address space made of separate mapped blocks.
class AddressSpace {
 public:
  // Maps a fresh zeroed block of `size` bytes and returns its address (never 0).
  std::uint32_t allocate(std::size_t size);
  void release(std::uint32_t address);
  // Owner-side access; false when the range is not inside one mapped block.
  bool write(std::uint32_t address, const void* bytes, std::size_t size);
  bool read(std::uint32_t address, void* bytes, std::size_t size) const;

 private:
  std::map<std::uint32_t, std::vector<std::uint8_t>> blocks_;
  std::uint32_t next_ = 0x00400000;
};

class Processes {
 public:
  DWORD createProcess(std::string name);
  void endProcess(DWORD processId);
  // The owner's view of a process's memory; nullptr for no such process.
  AddressSpace* memory(DWORD processId);

  // --- kernel32 ---
  // 0 when there is no such process or the access asked for does not include reading memory.
  HANDLE OpenProcess(DWORD desiredAccess, BOOL inheritHandle, DWORD processId);
  // Copies `size` bytes at `address` into `buffer`; on failure the buffer is left as it was.
  BOOL ReadProcessMemory(HANDLE process, std::uint64_t address, void* buffer, std::size_t size,
                         std::size_t* bytesRead);
  BOOL CloseHandle(HANDLE handle);
  std::size_t openHandleCount() const { return handles_.size(); }

 private:
  struct Process {
    std::string name;
    AddressSpace memory;
  };
  std::unordered_map<DWORD, Process> processes_;
  std::unordered_map<HANDLE, DWORD> handles_;
  DWORD nextProcessId_ = 1000;
  HANDLE nextHandle_ = 0x100;
};

}  // namespace vantro::platform
