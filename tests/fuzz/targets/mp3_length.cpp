// The MP3 length reader on any bytes: it never fails, and a length it gives is a finite,
// non-negative number of seconds. The bytes are handed over as a file in memory.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "media/Mp3Length.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = ::memfd_create("mp3", MFD_CLOEXEC);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ::ftruncate(fd, 0) != 0) std::abort();
  if (size > 0 && ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  const std::optional<double> seconds = vantro::media::readMp3Duration(path);
  if (seconds && !(std::isfinite(*seconds) && *seconds >= 0)) {
    std::fprintf(stderr, "length %f\n", *seconds);
    std::abort();
  }
  return 0;
}
