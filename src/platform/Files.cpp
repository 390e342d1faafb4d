#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/Text.h"
#include "platform/WriteTemps.h"

namespace vantro::platform {

namespace fs = std::filesystem;

namespace {

// The last component of a path as written, ignoring trailing separators.
std::string lastComponent(const fs::path& path) {
  std::string text = path.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  // "a/b//" has become "a/b" here and gives "b"; the root "/" gives an empty name, which
  // isHiddenName accepts.
  const std::size_t slash = text.rfind('/');
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

bool isHiddenName(std::string_view name) {
  return !name.empty() && name.front() == '.' && name != "." && name != "..";
}

// Sorts as lessIgnoreCase orders, with each name lower-cased once up front: a big folder's sort
// then compares plain bytes (memcmp) instead of folding every byte of every comparison.
void sortIgnoringCase(std::vector<std::string>& names) {
  struct Keyed {
    std::string key;
    std::string* name;
  };
  // The entries point into `names`, so that vector must not grow or shrink until the last loop has
  // moved the strings out. The moves wait for the sort to finish because the comparison still
  // reads the original names on a tie.
  std::vector<Keyed> keyed;
  keyed.reserve(names.size());
  for (std::string& name : names) keyed.push_back({toLowerAscii(name), &name});
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    // Names equal but for case are ordered by their own bytes, as lessIgnoreCase does.
    return a.key != b.key ? a.key < b.key : *a.name < *b.name;
  });
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (Keyed& entry : keyed) sorted.push_back(std::move(*entry.name));
  names = std::move(sorted);
}

enum class EntryKind { File, Folder };

std::vector<std::string> listFolder(const fs::path& folder, EntryKind wanted) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.') continue;  // hidden, and "." and ".."
    unsigned char type = entry->d_type;
    // Some file systems leave the kind unknown in the folder entry.
    if (type == DT_LNK || type == DT_UNKNOWN) {
      // Only here is a stat needed: links count as what they point to.
      struct stat status {};
      // A link whose target is gone, or an entry deleted since it was read, is left out rather
      // than failing the listing.
      if (::fstatat(dirFd, name, &status, 0) != 0) continue;
      type = S_ISREG(status.st_mode) ? DT_REG : S_ISDIR(status.st_mode) ? DT_DIR : DT_UNKNOWN;
    }
    if ((wanted == EntryKind::File && type == DT_REG) ||
        (wanted == EntryKind::Folder && type == DT_DIR)) {
      names.emplace_back(name);
    }
  }
  ::closedir(dir);
  sortIgnoringCase(names);
  return names;
}

// One write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the
// remaining 6. An interrupted call is repeated with the same bytes.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A rename changes the folder, not the file, so the folder needs its own flush for the new name to
// survive a power loss.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename is already done
  ::close(fd);
}

}  // namespace

FileAttributes fileAttributes(const fs::path& path) {
  FileAttributes attributes;
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0) return attributes;
  attributes.exists = true;
  attributes.isDirectory = S_ISDIR(status.st_mode);
  // Reads the permission bit alone, which does not tell whether this process may write;
  // makeWritable asks that separately.
  attributes.readOnly = (status.st_mode & S_IWUSR) == 0;
  attributes.hidden = isHiddenName(lastComponent(path));
  if (S_ISREG(status.st_mode)) attributes.size = static_cast<std::uintmax_t>(status.st_size);
  return attributes;
}

bool setReadOnly(const fs::path& path, bool readOnly) {
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0) return false;
  // Drops the file type and keeps the permission and special bits. Mode 0664 made read-only
  // becomes 0444, and made writable again becomes 0644: the group's bit does not return.
  mode_t mode = status.st_mode & 07777;
  if (readOnly) {
    mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
  } else {
    mode |= S_IWUSR;
  }
  return ::chmod(path.c_str(), mode) == 0;
}

bool makeWritable(const fs::path& path) {
  const FileAttributes attributes = fileAttributes(path);
  if (!attributes.exists) return false;
  // AT_EACCESS tests the effective user and group, the ones an actual open for writing is judged
  // by.
  if (!attributes.readOnly && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) {
    return true;
  }
  return setReadOnly(path, false);
}

std::vector<std::string> listFolderFiles(const fs::path& folder) {
  return listFolder(folder, EntryKind::File);
}

std::vector<std::string> listSubfolders(const fs::path& folder) {
  return listFolder(folder, EntryKind::Folder);
}

RenameResult renameNoOverwrite(const fs::path& from, const fs::path& to) {
  if (from.empty() || to.empty()) return RenameResult::Failed;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return RenameResult::Renamed;
  }
  const int error = errno;
  if (error == EEXIST) return RenameResult::TargetExists;
  // Only errors that can mean an unsupported flag go on to the fallback.
  if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) return RenameResult::Failed;
  // The file system does not take the flag: a hard link cannot replace anything either.
  if (::link(from.c_str(), to.c_str()) != 0) {
    return errno == EEXIST ? RenameResult::TargetExists : RenameResult::Failed;
  }
  // Both names refer to the file at this point. If the old one cannot be removed, the new one is
  // withdrawn and the rename counts as failed.
  if (::unlink(from.c_str()) != 0) {
    ::unlink(to.c_str());
    return RenameResult::Failed;
  }
  return RenameResult::Renamed;
}

std::optional<std::string> readWholeFile(const fs::path& path) {
  if (path.empty()) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  // Checked on the open descriptor, so the answer concerns the very file read below, even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  // The size only saves reallocations. Reading goes on until read returns 0, so a file that grows
  // or reports size 0 is still read to its end.
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    bytes.reserve(static_cast<std::size_t>(status.st_size));
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes) {
  if (path.empty()) return false;
  fs::path target = path;
  struct stat status {};
  if (::lstat(target.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    std::error_code error;
    target = fs::weakly_canonical(target, error);
    if (error) return false;
  }
  const bool exists = ::stat(target.c_str(), &status) == 0;
  if (exists && (!S_ISREG(status.st_mode) || (status.st_mode & S_IWUSR) == 0)) return false;

  const std::string baseName = target.filename().string();
  if (baseName.empty() || baseName == "." || baseName == "..") return false;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

  fs::path tempPath;
  const int fd = createWriteTemp(folder, baseName, exists ? 0600 : 0666, tempPath);
  if (fd < 0) return false;
  bool ok = true;
  if (exists) {
    // The new file takes the old one's place, so it keeps the old one's owner and mode.
    if (::fchown(fd, status.st_uid, status.st_gid) != 0) {
      // Only a privileged writer can give a file away; keeping our own ownership is fine.
    }
    ok = ::fchmod(fd, status.st_mode & 07777) == 0;
  }
  ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
  // The writer's lock lasts while a descriptor of the file is open: `held` keeps it over the
  // rename, so a clean-up never takes the file for one left behind.
  const int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(tempPath.c_str());
  if (held >= 0) ::close(held);
  if (!ok) return false;
  syncFolder(folder);
  return true;
}

fs::path normaliseFolder(const fs::path& folder) {
  // Works on the text alone, without looking at the disk: "a/b/../c/" becomes "a/c".
  std::string text = folder.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return fs::path(text);
}

}  // namespace vantro::platform
