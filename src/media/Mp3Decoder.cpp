#include "media/Mp3Decoder.h"

#include <fcntl.h>
#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace vantro::media {

namespace {

constexpr std::int64_t kId3v1Size = 128;
constexpr std::int64_t kApeFooterSize = 32;
constexpr std::uint32_t kApeHasHeader = 0x80000000u;
constexpr std::int64_t kLyrics3TrailerSize = 15;  // six digits of size, then "LYRICS200"
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kFrameBytes = Mp3Decoder::kChannels * sizeof(std::int16_t);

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
// Lyrics3v2 before it). The decoder would take their bytes for junk and hunt through them for a
// frame, so it never sees them. nullopt when the tail cannot be read.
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
      bool numeric = true;
      std::int64_t lyricsSize = 0;
      for (char digit : digits) {
        numeric = numeric && digit >= '0' && digit <= '9';
        lyricsSize = lyricsSize * 10 + (digit - '0');
      }
      const std::int64_t total = kLyrics3TrailerSize + lyricsSize;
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
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

enum class Confirm {
  ByNextFrame,      // the first frame counts once the header after it matches
  ByFillingTheFile  // a lone frame counts when it ends exactly where the audio ends
};

struct Opened {
  mpg123_handle* handle;  // owned by the caller
  long rate;
  std::int64_t length;
};

// The decoder set-up every MP3 is played with, opened on `source` and scanned to its end.
std::optional<Opened> openHandle(Source& source, Confirm confirm) {
  int error = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &error));
  mpg123_handle* mh = handle.get();
  if (mh == nullptr) return std::nullopt;
  // One file is one song in one format: no stitched streams, no play past the end an Info frame
  // announces, and never the library's own crude resampler.
  long flags = MPG123_QUIET | MPG123_GAPLESS | MPG123_NO_FRANKENSTEIN;
  if (confirm == Confirm::ByFillingTheFile) flags |= MPG123_NO_READAHEAD;
  if (mpg123_param(mh, MPG123_ADD_FLAGS, flags, 0.0) != MPG123_OK ||
      mpg123_param(mh, MPG123_REMOVE_FLAGS, MPG123_AUTO_RESAMPLE, 0.0) != MPG123_OK) {
    return std::nullopt;
  }
  mpg123_format_none(mh);
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i) {
    mpg123_format(mh, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  if (mpg123_replace_reader_handle(mh, sourceRead, sourceSeek, nullptr) != MPG123_OK ||
      mpg123_open_handle(mh, &source) != MPG123_OK) {
    return std::nullopt;
  }
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
    return std::nullopt;
  }
  if (confirm == Confirm::ByFillingTheFile) {
    mpg123_frameinfo2 frame{};
    if (mpg123_info2(mh, &frame) != MPG123_OK ||
        std::int64_t{mpg123_framepos(mh)} + frame.framesize != source.end) {
      return std::nullopt;
    }
  }
  // Pin the format so nothing midway can change what the listener's output gets.
  mpg123_format_none(mh);
  if (mpg123_format(mh, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK) {
    return std::nullopt;
  }
  // Counts every frame, so the length is exact and seeking sample-exact.
  if (mpg123_scan(mh) != MPG123_OK) return std::nullopt;
  const off_t length = mpg123_length(mh);
  if (length <= 0) return std::nullopt;
  return Opened{handle.release(), rate, static_cast<std::int64_t>(length)};
}

bool initLibrary() {
  // A no-op in current libmpg123, but older ones required it once before any handle.
  static const bool ok = mpg123_init() == MPG123_OK;
  return ok;
}

}  // namespace

struct Mp3Decoder::Impl {
  explicit Impl(int fdIn) : fd(fdIn) {}
  ~Impl() {
    // The handle reads through `source` until it is gone.
    if (handle != nullptr) mpg123_delete(handle);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  FileDescriptor fd;
  Source source;
  mpg123_handle* handle = nullptr;
};

Mp3Decoder::Mp3Decoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Mp3Decoder::~Mp3Decoder() = default;

std::unique_ptr<Mp3Decoder> Mp3Decoder::open(const std::filesystem::path& file) {
  if (file.empty() || !initLibrary()) return nullptr;

  // Non-blocking so a FIFO named like a song cannot hang the caller; fstat then refuses it.
  auto impl = std::make_unique<Impl>(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  const int fd = impl->fd.get();
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) return nullptr;
  const std::optional<std::int64_t> end = audioEnd(fd, info.st_size);
  if (!end || *end <= 0) return nullptr;
  impl->source.fd = fd;
  impl->source.end = *end;

  std::optional<Opened> opened = openHandle(impl->source, Confirm::ByNextFrame);
  if (!opened) {
    // A file of one frame has no next frame to confirm the first. Taken only when that frame fills
    // the file to its end, so noise that happens to hold a frame header stays refused.
    impl->source.position = 0;
    opened = openHandle(impl->source, Confirm::ByFillingTheFile);
  }
  if (!opened) return nullptr;
  impl->handle = opened->handle;

  std::unique_ptr<Mp3Decoder> decoder(new Mp3Decoder(std::move(impl)));
  decoder->rate_ = opened->rate;
  decoder->length_ = opened->length;
  return decoder;
}

std::int64_t Mp3Decoder::seek(std::int64_t sample) {
  sample = std::clamp<std::int64_t>(sample, 0, length_);
  const off_t reached = mpg123_seek(impl_->handle, static_cast<off_t>(sample), SEEK_SET);
  return reached >= 0 ? static_cast<std::int64_t>(reached) : -1;
}

std::size_t Mp3Decoder::read(std::int16_t* out, std::size_t frames) {
  auto* bytes = reinterpret_cast<unsigned char*>(out);
  const std::size_t wanted = frames * kFrameBytes;
  std::size_t have = 0;
  int fruitless = 0;
  while (have < wanted) {
    std::size_t done = 0;
    const int result = mpg123_read(impl_->handle, bytes + have, wanted - have, &done);
    have += done;
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    // A stream that keeps answering OK without output is over; bounded so it cannot spin.
    if (done == 0 && ++fruitless > 8) break;
  }
  return have / kFrameBytes;
}

}  // namespace vantro::media
