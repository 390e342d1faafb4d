/*
 * Simulates processes whose memory one side fills and another reads through handles. An owner
 * calls createProcess, takes the space from memory(), then allocates blocks and writes to them; a
 * reader goes from OpenProcess to ReadProcessMemory to CloseHandle. A handle stores just the
 * process id, so each read looks the process up again.
 */
#include "platform/Processes.h"

#include <cstring>
#include <limits>

namespace vantro::platform {

std::uint32_t AddressSpace::allocate(std::size_t size) {
  const std::uint32_t address = next_;
  blocks_.emplace(address, std::vector<std::uint8_t>(size, 0));
  // Leave a gap after each block so that a read running past its end hits unmapped memory.
  const std::size_t step = ((size + 15) / 16) * 16 + 16;
  // A 20-byte block advances next_ by 48, leaving 28 unmapped bytes after it. A size of 0 still
  // advances it by 16, so the next block gets an address of its own.
  next_ = static_cast<std::uint32_t>(next_ + step);
  return address;
}

void AddressSpace::release(std::uint32_t address) {
  blocks_.erase(address);
}

bool AddressSpace::write(std::uint32_t address, const void* bytes, std::size_t size) {
  // upper_bound finds the first block starting past the address, so the block before it is the
  // sole candidate.
  auto it = blocks_.upper_bound(address);
  if (it == blocks_.begin()) return false;
  --it;
  const std::size_t offset = address - it->first;
  // Comparing with the bytes left avoids the overflow that offset + size could have: at offset 16
  // of a 20-byte block, a size of 8 exceeds the 4 left and nothing is written.
  if (offset > it->second.size() || size > it->second.size() - offset) return false;
  if (size > 0) std::memcpy(it->second.data() + offset, bytes, size);
  return true;
}

bool AddressSpace::read(std::uint32_t address, void* bytes, std::size_t size) const {
  auto it = blocks_.upper_bound(address);
  if (it == blocks_.begin()) return false;
  --it;
  const std::size_t offset = address - it->first;
  if (offset > it->second.size() || size > it->second.size() - offset) return false;
  if (size > 0) std::memcpy(bytes, it->second.data() + offset, size);
  return true;
}

DWORD Processes::createProcess(std::string name) {
  const DWORD id = nextProcessId_;
  nextProcessId_ += 4;
  processes_[id].name = std::move(name);
  return id;
}

void Processes::endProcess(DWORD processId) {
  processes_.erase(processId);
  std::erase_if(handles_, [processId](const auto& entry) { return entry.second == processId; });
}

// The pointer survives the creation of other processes, as unordered_map keeps its elements in
// place, but dangles once endProcess erases this one.
AddressSpace* Processes::memory(DWORD processId) {
  auto it = processes_.find(processId);
  return it == processes_.end() ? nullptr : &it->second.memory;
}

HANDLE Processes::OpenProcess(DWORD desiredAccess, BOOL /*inheritHandle*/, DWORD processId) {
  if ((desiredAccess & PROCESS_VM_READ) == 0) return 0;
  if (processes_.find(processId) == processes_.end()) return 0;
  const HANDLE handle = nextHandle_;
  nextHandle_ += 4;
  handles_[handle] = processId;
  return handle;
}

BOOL Processes::ReadProcessMemory(HANDLE process, std::uint64_t address, void* buffer,
                                  std::size_t size, std::size_t* bytesRead) {
  if (bytesRead != nullptr) *bytesRead = 0;
  auto handle = handles_.find(process);
  if (handle == handles_.end() || buffer == nullptr) return 0;
  // Without this check the cast below would wrap 0x100400000 to 0x00400000 and read an unrelated
  // block.
  if (address > std::numeric_limits<std::uint32_t>::max()) return 0;
  AddressSpace* space = memory(handle->second);
  if (space == nullptr) return 0;
  // Read into a scratch copy so that a failed read leaves the caller's buffer untouched.
  std::vector<std::uint8_t> scratch(size);
  if (!space->read(static_cast<std::uint32_t>(address), scratch.data(), size)) return 0;
  if (size > 0) std::memcpy(buffer, scratch.data(), size);
  if (bytesRead != nullptr) *bytesRead = size;
  return 1;
}

BOOL Processes::CloseHandle(HANDLE handle) {
  return handles_.erase(handle) > 0 ? 1 : 0;
}

}  // namespace vantro::platform
