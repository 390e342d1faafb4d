#include "platform/WriteTemps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <string_view>

namespace vantro::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMark = ".tmp-";
// Keeps the temporary name within NAME_MAX however long the target's name is.
constexpr std::size_t kBaseNameKept = 180;

// Takes the lock, waiting out a clean-up that holds it for the moment it takes to look.
void lockExclusively(int fd) {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// A run of one or more decimal digits from `at`, then `end` or a '-'; `at` moves past it.
bool digitsThen(std::string_view text, std::size_t& at, bool last) {
  const std::size_t from = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) ++at;
  if (at == from) return false;
  if (last) return at == text.size();
  if (at >= text.size() || text[at] != '-') return false;
  ++at;
  return true;
}

}  // namespace

int createWriteTemp(const fs::path& folder, const std::string& baseName, mode_t mode,
                    fs::path& tempPath) {
  static std::atomic<unsigned long> counter{0};
  const std::string stem = "." + baseName.substr(0, kBaseNameKept) + std::string(kTempMark);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    tempPath = folder / (stem + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
                         std::to_string(ticks % 1000000007ULL));
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno != EEXIST) return -1;
      continue;
    }
    // Where the file system keeps no locks, a clean-up can take none either, so the file is safe
    // unlocked too. A clean-up that got in between the open and the lock has removed the file:
    // then another name.
    lockExclusively(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_nlink > 0) return fd;
    ::close(fd);
  }
  return -1;
}

bool isWriteTempName(const std::string& name) {
  const std::size_t mark = name.rfind(kTempMark);
  // A dot, the target's name (not empty), the mark, then PID-N-T.
  if (name.size() < 2 || name.front() != '.' || mark == std::string::npos || mark < 2) {
    return false;
  }
  std::size_t at = mark + kTempMark.size();
  return digitsThen(name, at, false) && digitsThen(name, at, false) && digitsThen(name, at, true);
}

std::size_t removeAbandonedWriteTemps(const fs::path& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  const int dirFd = ::dirfd(dir);
  std::size_t removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!isWriteTempName(name)) continue;
    // Never through a link, and never blocking on something that is not a plain file.
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    struct stat named {};
    const bool ours =
        ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid();
    // Held by nobody: its writer has ended. Removed while locked, and only if the name still is
    // the file looked at, so a writer that locks it next sees it gone and takes another name.
    if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
        ::unlinkat(dirFd, name.c_str(), 0) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  ::closedir(dir);
  return removed;
}

}  // namespace vantro::platform
