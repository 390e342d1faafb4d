/*
 * Reads and patches the tag in the last 128 bytes of a file through POSIX descriptors. decodeTag
 * and encodeFields translate between raw bytes and UTF-8 fields and touch no file; readTagBytes
 * and TagFile move the bytes. TagFile remembers the size found at opening and computes every
 * position from it, so a change of length by someone else is not noticed.
 */
#include "windows/Id3v1.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Text.h"

namespace vantro::windows::id3v1 {
namespace {

// Opens without creating, and without blocking on a FIFO; anything but a regular file is
// refused so a device or pipe is never read or written as a tag.
int openRegular(const std::filesystem::path& path, int flags, std::uint64_t& size) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  // The check is made on the open descriptor, not the path, so it applies to the very file that is
  // used later. size is set only on success, and the caller then owns the descriptor.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  size = static_cast<std::uint64_t>(info.st_size);
  return fd;
}

// An empty string means too short for a tag, nullopt a failed read. For 1000 bytes the read covers
// 872 to 998 and leaves out the genre byte at 999.
std::optional<std::string> readTail(int fd, std::uint64_t size) {
  if (size < kTagSize) return std::string();
  std::string bytes(kReadSize, '\0');
  std::size_t done = 0;
  const auto start = static_cast<off_t>(size - kTagSize);
  while (done < bytes.size()) {
    const ssize_t got =
        ::pread(fd, bytes.data() + done, bytes.size() - done, start + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file ended early, as when it shrank after its size was taken.
    if (got <= 0) return std::nullopt;
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

std::string fieldText(std::string_view bytes, Field field) {
  // substr throws when the offset lies past the end, so short input is caught first.
  if (field.offset >= bytes.size()) return {};
  std::string_view raw = bytes.substr(field.offset, field.width);
  raw = raw.substr(0, raw.find('\0'));
  return platform::cp1252ToUtf8(raw);
}

}  // namespace

std::optional<Fields> decodeTag(std::string_view bytes) {
  if (bytes.substr(0, 3) != "TAG") return std::nullopt;
  return Fields{fieldText(bytes, kTitle), fieldText(bytes, kArtist), fieldText(bytes, kAlbum),
                fieldText(bytes, kYear), fieldText(bytes, kComment)};
}

// Converting first makes width count Windows-1252 bytes: "é" takes one, not its two in UTF-8.
std::string encodeField(std::string_view utf8, std::size_t width) {
  std::string bytes = platform::utf8ToCp1252(utf8);
  bytes.resize(width, ' ');
  return bytes;
}

// Offsets are implied by the order, so it must follow the layout: 30+30+30+4+30 gives 124 bytes,
// to be written at offset 3.
std::string encodeFields(const Fields& fields) {
  return encodeField(fields.title, kTitle.width) + encodeField(fields.artist, kArtist.width) +
         encodeField(fields.album, kAlbum.width) + encodeField(fields.year, kYear.width) +
         encodeField(fields.comment, kComment.width);
}

std::optional<std::string> readTagBytes(const std::filesystem::path& path) {
  std::uint64_t size = 0;
  const int fd = openRegular(path, O_RDONLY, size);
  if (fd < 0) return std::nullopt;
  auto bytes = readTail(fd, size);
  ::close(fd);
  return bytes;
}

TagFile::TagFile(const std::filesystem::path& path) {
  fd_ = openRegular(path, O_RDWR, size_);
}

TagFile::~TagFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> TagFile::readTagBytes() {
  if (fd_ < 0) return std::nullopt;
  return readTail(fd_, size_);
}

bool TagFile::writeAt(std::uint64_t position, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                 static_cast<off_t>(position + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

bool TagFile::appendBlankTag() {
  if (fd_ < 0) return false;
  // The blanks hold no "TAG", so decodeTag finds nothing until it is written. size_ grows only on
  // success, and writeInTag then aims at the new block.
  if (writeAt(size_, std::string(kTagSize, ' '))) {
    size_ += kTagSize;
    return true;
  }
  // A half-written tag would be read as music; give the file back its old length.
  (void)::ftruncate(fd_, static_cast<off_t>(size_));
  return false;
}

bool TagFile::writeInTag(std::size_t offset, std::string_view bytes) {
  if (fd_ < 0 || size_ < kTagSize || offset + bytes.size() > kTagSize) return false;
  // With size_ 1128 and offset 3 this writes at 1003.
  return writeAt(size_ - kTagSize + offset, bytes);
}

bool TagFile::close() {
  if (fd_ < 0) return false;
  const bool synced = ::fdatasync(fd_) == 0;
  // Closes even when the flush failed; fd_ becomes -1 so the destructor doesn't close it again.
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  return synced && closed;
}

}  // namespace vantro::windows::id3v1
