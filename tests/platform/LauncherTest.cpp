#include "platform/Launcher.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "../support/TempFolder.h"

namespace vantro::platform {
namespace {

namespace fs = std::filesystem;
using testutil::TempFolder;

// Polls `condition` with short sleeps: the one place a real wait is needed, since a real child
// process has to run. Gives up after 2 seconds.
template <typename Condition>
bool eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1900);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// How many of this process's children are zombies (ended but not reaped).
int zombieChildren() {
  int count = 0;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return 0;
  const std::string self = std::to_string(::getpid());
  while (const dirent* entry = ::readdir(proc)) {
    const std::string name = entry->d_name;
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat("/proc/" + name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: the command may hold blanks and parentheses, so start after
    // the last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    std::string parent;
    std::istringstream fields(line.substr(close + 1));
    fields >> state >> parent;
    if (state == 'Z' && parent == self) ++count;
  }
  ::closedir(proc);
  return count;
}

TEST(LauncherTest, StartsAProgram) {
  EXPECT_TRUE(launchProgram({"/bin/true"}));
  EXPECT_TRUE(launchProgram({"true"}));  // found on PATH
}

TEST(LauncherTest, RefusesWhatCannotBeStarted) {
  EXPECT_FALSE(launchProgram({}));
  EXPECT_FALSE(launchProgram({""}));
  EXPECT_FALSE(launchProgram({"vantro-no-such-program-x7q"}));
  EXPECT_FALSE(launchProgram({"/no/such/folder/program"}));
  TempFolder folder;
  folder.put("not-executable", "#!/bin/sh\nexit 0\n");
  EXPECT_FALSE(launchProgram({(folder / "not-executable").string()}));
}

TEST(LauncherTest, ArgumentsReachTheProgramWholeAndNoShellRunsThem) {
  TempFolder folder;
  const fs::path out = folder / "out";
  const fs::path marker = folder / "X";
  const std::string argument = "a; touch " + marker.string() + " $(touch " + marker.string() + ")";
  // The script writes its first argument through a temporary name, so the file appears whole.
  ASSERT_TRUE(
      launchProgram({"/bin/sh", "-c", "printf %s \"$1\" > \"$2.tmp\" && mv \"$2.tmp\" \"$2\"", "sh",
                     argument, out.string()}));
  ASSERT_TRUE(eventually([&] { return fs::exists(out); })) << "the program did not run";
  EXPECT_EQ(folder.get("out"), argument);
  EXPECT_FALSE(fs::exists(marker));
}

TEST(LauncherTest, LeavesNoZombie) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(launchProgram({"/bin/true"}));
  ASSERT_TRUE(launchProgram({"/bin/sh", "-c", "exit 3"}));
  EXPECT_TRUE(eventually([] { return zombieChildren() == 0; }));
}

}  // namespace
}  // namespace vantro::platform
