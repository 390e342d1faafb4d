#include "platform/Files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "../support/Unprivileged.h"
#include "platform/Text.h"

namespace vantro::platform {
namespace {

namespace fs = std::filesystem;
using testutil::TempFolder;
using Names = std::vector<std::string>;

TEST(FilesTest, ListsFilesSortedWithoutHiddenFilesOrFolders) {
  TempFolder folder;
  for (const char* name : {"b.mp3", "A.mp3", "a2.mp3", "C.txt", "_first", ".hidden.mp3"}) {
    folder.put(name, "x");
  }
  fs::create_directory(folder / "sub");
  fs::create_directory(folder / ".git");
  fs::create_symlink("b.mp3", folder / "link.mp3");    // a link to a file is listed
  fs::create_symlink("sub", folder / "dirlink");       // a link to a folder is not
  fs::create_symlink("missing", folder / "dangling");  // nor a link to nothing

  // The order ignores case by comparing lower-case forms: '_' comes before 'a' but after 'A', so
  // "_first" leads, and '.' sorts before '2', so "A.mp3" precedes "a2.mp3". Plain byte order would
  // start with "A.mp3" and "C.txt".
  EXPECT_EQ(listFolderFiles(folder.path()),
            (Names{"_first", "A.mp3", "a2.mp3", "b.mp3", "C.txt", "link.mp3"}));
  EXPECT_EQ(listSubfolders(folder.path()), (Names{"dirlink", "sub"}));
  // A trailing separator makes no difference.
  EXPECT_EQ(listSubfolders(folder.path().string() + "/"), (Names{"dirlink", "sub"}));
}

TEST(FilesTest, MissingOrEmptyFolderListsNothing) {
  TempFolder folder;
  EXPECT_TRUE(listFolderFiles(folder.path()).empty());
  EXPECT_TRUE(listSubfolders(folder.path()).empty());
  EXPECT_TRUE(listFolderFiles(folder / "missing").empty());
  EXPECT_TRUE(listSubfolders(folder / "missing").empty());
  EXPECT_TRUE(listFolderFiles("").empty());
  folder.put("file", "x");
  EXPECT_TRUE(listFolderFiles(folder / "file").empty());  // a file is not a folder
}

TEST(FilesTest, ListsALargeFolderQuickly) {
  TempFolder folder;
  constexpr int kCount = 20000;
  for (int i = 0; i < kCount; ++i) {
    // Names count down from 20000 while the first letter alternates, so neither creation order nor
    // a case-sensitive sort yields the expected order.
    const fs::path name =
        folder / ((i % 2 ? "Song " : "song ") + std::to_string(kCount - i) + ".mp3");
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  const auto start = std::chrono::steady_clock::now();
  const Names names = listFolderFiles(folder.path());
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kCount));
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                             [](const auto& a, const auto& b) { return lessIgnoreCase(a, b); }));
  // Generous: a listing that stat-ed or re-sorted per entry would still pass on a slow machine,
  // but not one that was quadratic.
  EXPECT_LT(std::chrono::duration<double>(elapsed).count(), 2.0);
}

TEST(FilesTest, Attributes) {
  TempFolder folder;
  folder.put("song.mp3", "12345");
  folder.put(".hidden", "");
  fs::create_directory(folder / "sub");

  const FileAttributes file = fileAttributes(folder / "song.mp3");
  EXPECT_TRUE(file.exists);
  EXPECT_FALSE(file.isDirectory);
  EXPECT_FALSE(file.readOnly);
  EXPECT_FALSE(file.hidden);
  EXPECT_EQ(file.size, 5u);

  EXPECT_TRUE(fileAttributes(folder / ".hidden").hidden);
  const FileAttributes sub = fileAttributes(folder / "sub");
  EXPECT_TRUE(sub.exists);
  EXPECT_TRUE(sub.isDirectory);
  EXPECT_EQ(sub.size, 0u);
  EXPECT_FALSE(fileAttributes(folder / "sub" / ".").hidden);

  const FileAttributes missing = fileAttributes(folder / "missing");
  EXPECT_FALSE(missing.exists);
  EXPECT_FALSE(missing.isDirectory);

  ASSERT_TRUE(setReadOnly(folder / "song.mp3", true));
  EXPECT_TRUE(fileAttributes(folder / "song.mp3").readOnly);
  struct stat status {};
  ASSERT_EQ(::stat((folder / "song.mp3").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH), 0u);
  ASSERT_TRUE(setReadOnly(folder / "song.mp3", false));
  EXPECT_FALSE(fileAttributes(folder / "song.mp3").readOnly);
  EXPECT_FALSE(setReadOnly(folder / "missing", true));
}

// Gives the permission bits with the set-id and sticky bits, following links. A failed stat gives
// 0, a mode none of the cases expects, so a missing file shows up as a mismatch.
mode_t modeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(FilesTest, MakeWritableClearsOnlyTheReadOnlyBitOfAFileThatNeedsIt) {
  struct Case {
    const char* name;
    mode_t before;
    mode_t after;
  };
  // Only the owner's write bit, 0200, is added, and only where it is missing: 0444 becomes 0644,
  // and group and others gain nothing. In 0466 others may write but the owner may not, so it still
  // needs the bit and becomes 0666.
  const std::vector<Case> cases = {
      {"Writable", 0640, 0640},
      {"ReadOnly", 0444, 0644},
      {"OwnerCannotWrite", 0466, 0666},
      {"NobodyMayWrite", 0400, 0600},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    folder.put(c.name, "x");
    ASSERT_EQ(::chmod((folder / c.name).c_str(), c.before), 0);
    EXPECT_TRUE(makeWritable(folder / c.name)) << c.name;
    EXPECT_EQ(modeOf(folder / c.name), c.after) << c.name;
    EXPECT_FALSE(fileAttributes(folder / c.name).readOnly) << c.name;
  }
  EXPECT_FALSE(makeWritable(folder / "missing"));
  EXPECT_FALSE(makeWritable(""));
}

// A file someone else owns cannot have its mode changed; when it may be written anyway, it must
// not be reported as one that cannot be made writable.
TEST(FilesTest, MakeWritableLeavesAWritableFileOfAnotherOwnerAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to make files of two owners and drop rights";
  struct Case {
    const char* name;
    uid_t owner;
    mode_t before;
    bool writable;
    mode_t after;
  };
  // Seen from the unprivileged user: root-shared is writable through the bits for others and needs
  // no chmod; root-private cannot be written, and only its owner or root could change the mode, so
  // the answer is false; own-read-only gains 0200 and goes from 0444 to 0644.
  const std::vector<Case> cases = {
      {"root-shared", 0, 0666, true, 0666},
      {"root-private", 0, 0644, false, 0644},
      {"own-read-only", testutil::kNobodyUid, 0444, true, 0644},
      {"own-writable", testutil::kNobodyUid, 0664, true, 0664},
  };
  TempFolder folder;
  // Lets the unprivileged process reach the files in the folder; the sticky bit keeps it from
  // removing those it does not own.
  ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
  for (const Case& c : cases) {
    folder.put(c.name, "x");
    ASSERT_EQ(::chown((folder / c.name).c_str(), c.owner, testutil::kNobodyGid), 0);
    ASSERT_EQ(::chmod((folder / c.name).c_str(), c.before), 0);
  }
  // The statement runs in a child process, so giving up root there does not affect the parent,
  // which checks the modes afterwards. Exit code 2 means the rights could not be dropped, 1 that
  // an answer was wrong.
  EXPECT_EXIT(
      {
        if (!testutil::becomeNobody()) std::_Exit(2);
        int wrong = 0;
        for (const Case& c : cases) {
          if (makeWritable(folder / c.name) != c.writable) {
            std::fprintf(stderr, "%s: makeWritable gave %d\n", c.name, !c.writable);
            ++wrong;
          }
        }
        std::_Exit(wrong == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  for (const Case& c : cases) EXPECT_EQ(modeOf(folder / c.name), c.after) << c.name;
}

TEST(FilesTest, RenameNeverOverwrites) {
  TempFolder folder;
  folder.put("old.mp3", "old");
  folder.put("taken.mp3", "taken");

  EXPECT_EQ(renameNoOverwrite(folder / "old.mp3", folder / "taken.mp3"),
            RenameResult::TargetExists);
  EXPECT_EQ(folder.get("old.mp3"), "old");
  EXPECT_EQ(folder.get("taken.mp3"), "taken");

  EXPECT_EQ(renameNoOverwrite(folder / "old.mp3", folder / "Artist - Title.mp3"),
            RenameResult::Renamed);
  EXPECT_FALSE(fs::exists(folder / "old.mp3"));
  EXPECT_EQ(folder.get("Artist - Title.mp3"), "old");

  // A dangling link is an existing name too.
  fs::create_symlink("nowhere", folder / "link.mp3");
  // Following the link would find nothing there and call the name free, so the check has to be on
  // the name itself.
  EXPECT_EQ(renameNoOverwrite(folder / "taken.mp3", folder / "link.mp3"),
            RenameResult::TargetExists);
  EXPECT_EQ(folder.get("taken.mp3"), "taken");

  EXPECT_EQ(renameNoOverwrite(folder / "missing.mp3", folder / "x.mp3"), RenameResult::Failed);
  EXPECT_EQ(renameNoOverwrite(folder / "taken.mp3", folder / "no-folder" / "x.mp3"),
            RenameResult::Failed);
  EXPECT_EQ(folder.get("taken.mp3"), "taken");
}

TEST(FilesTest, ReadWholeFile) {
  TempFolder folder;
  // The length is given because the text holds a zero byte, where a constructor without it would
  // stop: a, NUL, b, CR, LF and FF make 6.
  const std::string bytes("a\0b\r\n\xFF", 6);
  folder.put("data.bin", bytes);
  EXPECT_EQ(readWholeFile(folder / "data.bin"), bytes);
  folder.put("empty", "");
  EXPECT_EQ(readWholeFile(folder / "empty"), std::string());
  EXPECT_EQ(readWholeFile(folder / "missing"), std::nullopt);
  EXPECT_EQ(readWholeFile(folder.path()), std::nullopt);
}

TEST(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTempFile) {
  TempFolder folder;
  const auto file = folder / "List.txt";
  ASSERT_TRUE(writeFileAtomically(file, "first\r\n"));
  EXPECT_EQ(folder.get("List.txt"), "first\r\n");
  ASSERT_TRUE(writeFileAtomically(file, std::string(100000, 'z')));
  EXPECT_EQ(folder.get("List.txt"), std::string(100000, 'z'));
  ASSERT_TRUE(writeFileAtomically(file, ""));
  EXPECT_EQ(folder.get("List.txt"), "");
  EXPECT_EQ(folder.allEntries(), Names{"List.txt"});
}

TEST(FilesTest, AtomicWriteKeepsPermissionsAndFollowsLinks) {
  TempFolder folder;
  folder.put("kept.ini", "old");
  ASSERT_EQ(::chmod((folder / "kept.ini").c_str(), 0640), 0);
  ASSERT_TRUE(writeFileAtomically(folder / "kept.ini", "new"));
  struct stat status {};
  ASSERT_EQ(::stat((folder / "kept.ini").c_str(), &status), 0);
  // A file swapped in by rename brings its own mode, so 0640 survives only if it is carried over.
  EXPECT_EQ(status.st_mode & 07777, 0640u);

  fs::create_symlink("kept.ini", folder / "link.ini");
  ASSERT_TRUE(writeFileAtomically(folder / "link.ini", "through the link"));
  // A rename onto the link's own path would put a file in place of the link; the write has to go
  // to the link's target.
  EXPECT_TRUE(fs::is_symlink(folder / "link.ini"));
  EXPECT_EQ(folder.get("kept.ini"), "through the link");

  // A relative path in the working folder works too.
  const fs::path here = fs::current_path();
  fs::current_path(folder.path());
  // The working folder belongs to the whole process, so the result is stored and the old folder
  // restored before anything is checked.
  const bool written = writeFileAtomically("relative.txt", "r");
  fs::current_path(here);
  EXPECT_TRUE(written);
  EXPECT_EQ(folder.get("relative.txt"), "r");
}

TEST(FilesTest, FailedAtomicWriteLeavesTargetUntouched) {
  TempFolder folder;
  EXPECT_FALSE(writeFileAtomically(folder / "missing" / "x.txt", "x"));
  EXPECT_FALSE(writeFileAtomically(folder.path(), "x"));
  EXPECT_FALSE(writeFileAtomically("", "x"));

  folder.put("ro.txt", "keep");
  ASSERT_TRUE(setReadOnly(folder / "ro.txt", true));
  // Replacing a file by rename needs write permission on its folder only, so a read-only target
  // has to be refused by an explicit check.
  EXPECT_FALSE(writeFileAtomically(folder / "ro.txt", "new"));
  EXPECT_EQ(folder.get("ro.txt"), "keep");

  fs::create_directory(folder / "sub");
  EXPECT_FALSE(writeFileAtomically(folder / "sub", "new"));
  EXPECT_TRUE(fs::is_directory(folder / "sub"));
  EXPECT_EQ(folder.allEntries().size(), 2u);  // no temp file left behind
}

TEST(FilesTest, AtomicWriteFailsInAFolderThatCannotBeWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  TempFolder folder;
  fs::create_directory(folder / "locked");
  folder.put("locked/file.txt", "keep");
  // 0555 still allows entering and reading, so the old content can be checked, but no new entry
  // can be made.
  ASSERT_EQ(::chmod((folder / "locked").c_str(), 0555), 0);
  EXPECT_FALSE(writeFileAtomically(folder / "locked" / "file.txt", "new"));
  EXPECT_EQ(folder.get("locked/file.txt"), "keep");
  // Removing the file inside later needs write permission on this folder.
  ASSERT_EQ(::chmod((folder / "locked").c_str(), 0755), 0);
}

TEST(FilesTest, NormaliseFolder) {
  struct Case {
    const char* in;
    const char* out;
  };
  // In "/a/./b/../c/" the "." goes and "b/.." cancels out, leaving "/a/c". "a/.." leaves nothing
  // and becomes ".", while an empty path stays empty, and the root keeps its slash.
  const std::vector<Case> cases = {
      {"/music/", "/music"},
      {"/music", "/music"},
      {"/", "/"},
      {"//", "/"},
      {"/a//b/", "/a/b"},
      {"/a/./b/../c/", "/a/c"},
      {"music/mp3s/", "music/mp3s"},
      {"a/..", "."},
      {"./", "."},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(normaliseFolder(c.in).string(), c.out) << c.in;
  }
}

}  // namespace
}  // namespace vantro::platform
