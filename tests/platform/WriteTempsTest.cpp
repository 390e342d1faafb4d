// The temporary files of whole-file writes: a write's own file is known by its name, and the
// clean-up removes exactly the ones a killed write left behind: files of this user, named so,
// that no writer holds, directly in the folder.
#include "platform/WriteTemps.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "../support/Unprivileged.h"
#include "platform/Files.h"

namespace vantro::platform {
namespace {

namespace fs = std::filesystem;
using testutil::TempFolder;
using Names = std::vector<std::string>;

// A child process, killed and reaped however the test ends.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() { kill(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_;
};

Names sortedEntries(const TempFolder& folder) {
  Names names = folder.allEntries();
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteTemps, NamesAreKnownOnlyInTheirExactForm) {
  struct Case {
    const char* name;
    bool ours;
  };
  const Case cases[] = {
      {".List.txt.tmp-4242-1-987654", true},
      {".a.tmp-1-2-3", true},
      {".List.tmp-1-2-3.txt.tmp-4-5-6", true},  // the last mark counts
      {"List.txt.tmp-1-2-3", false},            // not hidden
      {"..tmp-1-2-3", false},                   // no target name
      {".List.txt.tmp-1-2", false},
      {".List.txt.tmp-1-2-3x", false},
      {".List.txt.tmp-1-2-3-4", false},
      {".List.txt.tmp-a-2-3", false},
      {".List.txt.tmp-1--3", false},
      {".List.txt.tmp-1-2-", false},
      {".List.txt.tmp-1-2-3.bak", false},
      {".List.txt", false},
      {".", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWriteTempName(c.name), c.ours) << '"' << c.name << '"';

  // What the writer makes is what the clean-up knows, even for a very long target name.
  TempFolder folder;
  for (const std::string& base : {std::string("List.txt"), std::string(250, 'n')}) {
    fs::path temp;
    const int fd = createWriteTemp(folder.path(), base, 0600, temp);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(isWriteTempName(temp.filename().string())) << temp;
    ::close(fd);
  }
}

TEST(WriteTemps, OnlyFilesNoWriterHoldsAreRemoved) {
  TempFolder folder;
  const std::string left = ".List.txt.tmp-4242-1-987654";
  folder.put(left, "half a list");
  folder.put("List.txt", "whole\r\n");
  // Look-alikes that are not a write's temporary file.
  folder.put("List.txt.tmp-1-2-3", "x");
  folder.put(".List.txt.tmp-1-2-3.bak", "x");
  fs::create_directory(folder / ".idle.ini.tmp-1-2-3");
  fs::create_directory(folder / "sub");
  folder.put("sub/.List.txt.tmp-1-2-3", "not in the folder itself");
  folder.put("target", "linked");
  fs::create_symlink(folder / "target", folder / ".target.tmp-1-2-3");
  // A write under way, in this process: it holds its file locked.
  fs::path busy;
  const int busyFd = createWriteTemp(folder.path(), "dIr3.ini", 0600, busy);
  ASSERT_GE(busyFd, 0);

  EXPECT_EQ(removeAbandonedWriteTemps(folder.path()), 1u);
  EXPECT_EQ(sortedEntries(folder),
            (Names{".List.txt.tmp-1-2-3.bak", busy.filename().string(), ".idle.ini.tmp-1-2-3",
                   ".target.tmp-1-2-3", "List.txt", "List.txt.tmp-1-2-3", "sub", "target"}));
  EXPECT_EQ(folder.get("sub/.List.txt.tmp-1-2-3"), "not in the folder itself");
  EXPECT_EQ(folder.get("target"), "linked");

  // Once the writer is gone, its file is left behind and goes too.
  ::close(busyFd);
  EXPECT_EQ(removeAbandonedWriteTemps(folder.path()), 1u);
  EXPECT_FALSE(fs::exists(busy));
  EXPECT_EQ(removeAbandonedWriteTemps(folder / "missing"), 0u);
}

// A writer in another process holds its file until that process ends, killed or not.
TEST(WriteTemps, AKilledWritersFileGoesAndALiveOnesStays) {
  TempFolder folder;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    fs::path temp;
    const int fd = createWriteTemp(folder.path(), "List.txt", 0600, temp);
    const char done = fd >= 0 ? 'y' : 'n';
    if (::write(ready[1], &done, 1) != 1) ::_exit(1);
    ::pause();  // mid-write, until killed
    ::_exit(0);
  }
  Child child(writer);
  ::close(ready[1]);
  char done = 0;
  ASSERT_EQ(::read(ready[0], &done, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(done, 'y');
  ASSERT_EQ(folder.allEntries().size(), 1u);

  EXPECT_EQ(removeAbandonedWriteTemps(folder.path()), 0u);
  EXPECT_EQ(folder.allEntries().size(), 1u);

  child.kill();
  EXPECT_EQ(removeAbandonedWriteTemps(folder.path()), 1u);
  EXPECT_TRUE(folder.allEntries().empty());
}

TEST(WriteTemps, AnotherUsersFileIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a file to another user";
  TempFolder folder;
  const std::string name = ".List.txt.tmp-1-2-3";
  folder.put(name, "theirs");
  ASSERT_EQ(::chown((folder / name).c_str(), testutil::kNobodyUid, testutil::kNobodyGid), 0);
  EXPECT_EQ(removeAbandonedWriteTemps(folder.path()), 0u);
  EXPECT_EQ(folder.get(name), "theirs");
}

// The clean-up never takes a file from a write going on beside it: every write ends whole.
TEST(WriteTemps, WritesGoingOnBesideTheCleanUpAllEndWhole) {
  TempFolder folder;
  const pid_t cleaner = ::fork();
  ASSERT_GE(cleaner, 0);
  if (cleaner == 0) {
    for (;;) removeAbandonedWriteTemps(folder.path());
  }
  Child child(cleaner);
  bool allWritten = true;
  for (int i = 0; i < 2000; ++i) {
    allWritten = writeFileAtomically(folder / "List.txt", std::to_string(i)) && allWritten;
  }
  child.kill();
  EXPECT_TRUE(allWritten);
  EXPECT_EQ(folder.get("List.txt"), "1999");
  EXPECT_EQ(folder.allEntries(), Names{"List.txt"});
}

}  // namespace
}  // namespace vantro::platform
