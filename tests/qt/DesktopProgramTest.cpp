// The desktop program end to end on a virtual X display: lines piped in are typed into the room
// window, the bot answers in the room and plays, and every window shown is saved as a picture.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/TempFolder.h"
#include "app/DemoSongs.h"
#include "app/ProgramDirectory.h"

namespace vantro::app {
namespace {

namespace fs = std::filesystem;
using platform::testutil::TempFolder;

constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";

// Runs the program under xvfb-run with `input` as its standard input and the screenshots going
// to `shots`; returns its exit status.
int runOnVirtualDisplay(const fs::path& home, const std::string& online, const std::string& input,
                        const fs::path& shots, const fs::path& work) {
  const fs::path inputFile = work / "input.txt";
  std::ofstream(inputFile) << input;
  const pid_t child = fork();
  if (child == 0) {
    const int in = ::open(inputFile.c_str(), O_RDONLY);
    if (in < 0 || dup2(in, STDIN_FILENO) < 0) _exit(126);
    setenv("VANTRO_SCREENSHOTS", shots.c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    // On a real display Qt talks to D-Bus, whose library keeps a buffer for the process's life.
    setenv("LSAN_OPTIONS", "suppressions=" VANTRO_SOURCE_DIR "/tools/lsan-qt.supp", 1);
    const std::string homeText = home.string();
    std::vector<std::string> args = {
        "timeout",     "60",     kXvfbRun, "-a",       "-s",  "-screen 0 1024x768x24",
        VANTRO_BINARY, "--home", homeText, "--online", online};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

class DesktopProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kXvfbRun, X_OK) != 0) GTEST_SKIP() << "xvfb-run is not installed";
    ASSERT_TRUE(prepareDemoProgramDirectory(work.path() / "home"));
  }
  TempFolder work;
  fs::path home = work.path() / "home";
  fs::path shots = work.path() / "shots";
};

TEST_F(DesktopProgramTest, PlayTypedIntoTheRoomIsAnsweredAndEveryWindowIsPictured) {
  const DemoSong& song = demoSongs().front();
  ASSERT_EQ(runOnVirtualDisplay(home, "yes", ".play " + song.title + "\n.cmds\n.id3tag\n", shots,
                                work.path()),
            0);
  const std::string room = contents(shots / "room.txt");
  EXPECT_NE(room.find(".play " + song.title), std::string::npos) << room;
  EXPECT_NE(room.find("Artist: [" + song.artist + "]"), std::string::npos) << room;
  for (const char* window : {"ChatRoom", "Form4", "Form2"}) {
    EXPECT_TRUE(fs::exists(shots / (std::string(window) + ".png"))) << window;
  }
}

TEST_F(DesktopProgramTest, AnsweringNoShowsThePlayerWindow) {
  ASSERT_EQ(runOnVirtualDisplay(home, "no", "", shots, work.path()), 0);
  EXPECT_TRUE(fs::exists(shots / "Form6.png"));
}

}  // namespace
}  // namespace vantro::app
