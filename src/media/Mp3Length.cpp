#include "media/Mp3Length.h"

#include <fcntl.h>
#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace vantro::media {

namespace {

constexpr std::int64_t kId3v1Size = 128;
constexpr std::int64_t kApeFooterSize = 32;
constexpr std::uint32_t kApeHasHeader = 0x80000000u;
constexpr std::int64_t kLyrics3TrailerSize = 15;  // six digits of size, then "LYRICS200"
constexpr std::size_t kReadChunk = 64 * 1024;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads exactly `size` bytes at `offset`; false on a short read or an error.
bool readAt(int fd, std::int64_t offset, void* out, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(out);
  while (size > 0) {
    const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
    offset += got;
  }
  return true;
}

bool hasBytesAt(int fd, std::int64_t offset, std::string_view expected) {
  std::array<char, 16> bytes{};
  if (offset < 0 || expected.size() > bytes.size()) return false;
  return readAt(fd, offset, bytes.data(), expected.size()) &&
         std::string_view(bytes.data(), expected.size()) == expected;
}

// Where the audio ends: the file size less the tags taggers append (ID3v1 last; APEv2 or
// Lyrics3v2 before it). They are not frames, so the walk must not see them. nullopt when the
// tail cannot be read.
std::optional<std::int64_t> audioEnd(int fd, std::int64_t size) {
  std::int64_t end = size;
  bool id3v1 = false, ape = false, lyrics3 = false;
  for (bool stripped = true; stripped;) {
    stripped = false;
    if (!id3v1 && end >= kId3v1Size && hasBytesAt(fd, end - kId3v1Size, "TAG")) {
      end -= kId3v1Size;
      id3v1 = stripped = true;
      continue;
    }
    if (!ape && end >= kApeFooterSize && hasBytesAt(fd, end - kApeFooterSize, "APETAGEX")) {
      std::array<unsigned char, kApeFooterSize> footer{};
      if (!readAt(fd, end - kApeFooterSize, footer.data(), footer.size())) return std::nullopt;
      auto le32 = [&](std::size_t at) {
        return std::uint32_t{footer[at]} | std::uint32_t{footer[at + 1]} << 8 |
               std::uint32_t{footer[at + 2]} << 16 | std::uint32_t{footer[at + 3]} << 24;
      };
      // The size counts the items and the footer; an optional header of footer size precedes.
      const std::int64_t total =
          std::int64_t{le32(12)} + ((le32(20) & kApeHasHeader) != 0 ? kApeFooterSize : 0);
      if (total >= kApeFooterSize && total <= end) {
        end -= total;
        ape = stripped = true;
        continue;
      }
    }
    if (!lyrics3 && end >= kLyrics3TrailerSize && hasBytesAt(fd, end - 9, "LYRICS200")) {
      std::array<char, 6> digits{};
      if (!readAt(fd, end - kLyrics3TrailerSize, digits.data(), digits.size())) {
        return std::nullopt;
      }
      std::int64_t total = kLyrics3TrailerSize;
      bool numeric = true;
      std::int64_t lyricsSize = 0;
      for (char digit : digits) {
        numeric = numeric && digit >= '0' && digit <= '9';
        lyricsSize = lyricsSize * 10 + (digit - '0');
      }
      total += lyricsSize;
      if (numeric && total <= end && hasBytesAt(fd, end - total, "LYRICSBEGIN")) {
        end -= total;
        lyrics3 = stripped = true;
        continue;
      }
    }
  }
  return end;
}

// The decoder's view of the file: its first `end` bytes, read in large chunks (the decoder asks
// for a 4-byte header and a body per frame, far too many system calls for a plain descriptor).
struct Source {
  int fd = -1;
  std::int64_t end = 0;
  std::int64_t position = 0;
  std::vector<unsigned char> chunk;
  std::int64_t chunkStart = 0;
  std::size_t chunkSize = 0;
};

mpg123_ssize_t sourceRead(void* handle, void* out, std::size_t count) {
  auto& source = *static_cast<Source*>(handle);
  auto* bytes = static_cast<unsigned char*>(out);
  std::size_t copied = 0;
  while (copied < count && source.position < source.end) {
    const bool inChunk = source.position >= source.chunkStart &&
                         source.position < source.chunkStart + std::int64_t(source.chunkSize);
    if (!inChunk) {
      const auto want = static_cast<std::size_t>(
          std::min<std::int64_t>(kReadChunk, source.end - source.position));
      source.chunk.resize(kReadChunk);
      if (!readAt(source.fd, source.position, source.chunk.data(), want)) return -1;
      source.chunkStart = source.position;
      source.chunkSize = want;
    }
    const auto offset = static_cast<std::size_t>(source.position - source.chunkStart);
    const std::size_t take = std::min(count - copied, source.chunkSize - offset);
    std::memcpy(bytes + copied, source.chunk.data() + offset, take);
    copied += take;
    source.position += static_cast<std::int64_t>(take);
  }
  return static_cast<mpg123_ssize_t>(copied);
}

off_t sourceSeek(void* handle, off_t offset, int whence) {
  auto& source = *static_cast<Source*>(handle);
  std::int64_t target = offset;
  if (whence == SEEK_CUR) target += source.position;
  if (whence == SEEK_END) target += source.end;
  if (target < 0 || target > source.end) {
    errno = EINVAL;
    return -1;
  }
  source.position = target;
  return static_cast<off_t>(target);
}

struct HandleDeleter {
  void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};

bool initLibrary() {
  // A no-op in current libmpg123, but older ones required it once before any handle.
  static const bool ok = mpg123_init() == MPG123_OK;
  return ok;
}

}  // namespace

std::optional<double> readMp3Duration(const std::filesystem::path& file) {
  if (file.empty() || !initLibrary()) return std::nullopt;

  // Non-blocking so a FIFO named like a song cannot hang the caller; fstat then refuses it.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> end = audioEnd(fd.get(), info.st_size);
  if (!end || *end <= 0) return std::nullopt;

  // Declared before the handle: the decoder reads through it until the handle is deleted.
  Source source;
  source.fd = fd.get();
  source.end = *end;

  int error = MPG123_OK;
  const std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, &error));
  if (!handle) return std::nullopt;
  mpg123_handle* mh = handle.get();
  // No resync: garbage between frames is an error, not something to skip. No read-ahead: a
  // one-frame file has no next header to confirm its first. No Frankenstein: a stream that
  // changes format or runs on past its announced end is not one song.
  const long flags = MPG123_QUIET | MPG123_GAPLESS | MPG123_NO_RESYNC | MPG123_NO_READAHEAD |
                     MPG123_NO_FRANKENSTEIN;
  if (mpg123_param(mh, MPG123_ADD_FLAGS, flags, 0) != MPG123_OK) return std::nullopt;

  if (mpg123_replace_reader_handle(mh, sourceRead, sourceSeek, nullptr) != MPG123_OK ||
      mpg123_open_handle(mh, &source) != MPG123_OK) {
    return std::nullopt;
  }

  // Walk every frame; each must start where the one before it ended, and the last must end
  // exactly where the audio ends, or the file is truncated or holds garbage.
  std::int64_t frames = 0;
  std::int64_t previousEnd = -1;
  int status = MPG123_OK;
  while ((status = mpg123_framebyframe_next(mh)) == MPG123_OK || status == MPG123_NEW_FORMAT) {
    mpg123_frameinfo2 frame{};
    if (mpg123_info(mh, &frame) != MPG123_OK || frame.framesize <= 0) break;
    const std::int64_t start = mpg123_framepos(mh);
    if (previousEnd >= 0 && start != previousEnd) break;
    previousEnd = start + frame.framesize;
    ++frames;
  }
  if (status != MPG123_DONE || frames == 0 || previousEnd != *end) return std::nullopt;

  // After a full walk the length is what the decoder outputs (an Info frame's count and gapless
  // trim included); mpg123_scan would drop the gapless trim when the Info count disagrees.
  const off_t samples = mpg123_length(mh);
  long rate = 0;
  int channels = 0, encoding = 0;
  if (samples <= 0 || mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
    return std::nullopt;
  }
  return static_cast<double>(samples) / static_cast<double>(rate);
}

}  // namespace vantro::media
