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

#include "../support/TempFolder.h"
#include "../support/TestPaths.h"
#include "program/DemoSongs.h"
#include "program/ProgramDirectory.h"

namespace vantro::program {
namespace {

namespace fs = std::filesystem;
using platform::testutil::TempFolder;

constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";

// What the program's runs here give LeakSanitizer: Qt's session bus library keeps a buffer for
// the process's life.
const std::string& leakOptions() {
  static const std::string options =
      "suppressions=" + (platform::testutil::sourceFolder() / "tools/lsan-qt.supp").string();
  return options;
}

// Runs the program under xvfb-run with `input` as its standard input and the screenshots going
// to `shots`; returns its exit status.
int runOnVirtualDisplay(const fs::path& home, const std::string& online, const std::string& input,
                        const fs::path& shots, const fs::path& work) {
  const fs::path inputFile = work / "input.txt";
  std::ofstream(inputFile) << input;
  const std::string& program = platform::testutil::vantroProgram();
  const std::string& lsan = leakOptions();
  const pid_t child = fork();
  if (child == 0) {
    const int in = ::open(inputFile.c_str(), O_RDONLY);
    if (in < 0 || dup2(in, STDIN_FILENO) < 0) _exit(126);
    setenv("VANTRO_SCREENSHOTS", shots.c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    // On a real display Qt talks to D-Bus, whose library keeps a buffer for the process's life.
    setenv("LSAN_OPTIONS", lsan.c_str(), 1);
    const std::string homeText = home.string();
    std::vector<std::string> args = {
        "timeout", "60",     kXvfbRun, "-a",       "-s",  "-screen 0 1024x768x24",
        program,   "--home", homeText, "--online", online};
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

TEST_F(DesktopProgramTest, ANamedDisplayThatCannotBeReachedLeavesTheRoomInTheTerminal) {
  const DemoSong& song = demoSongs().front();
  const fs::path input = work.path() / "input.txt";
  const fs::path out = work.path() / "out.txt";
  const fs::path err = work.path() / "err.txt";
  std::ofstream(input) << ".play " << song.title << "\n";
  const std::string& program = platform::testutil::vantroProgram();
  const std::string& lsan = leakOptions();
  const pid_t child = fork();
  if (child == 0) {
    const int in = ::open(input.c_str(), O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || o < 0 || e < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(o, STDOUT_FILENO);
    dup2(e, STDERR_FILENO);
    setenv("DISPLAY", ":4711", 1);  // nothing listens there
    // The terminal's media keys load the session bus library, which keeps a buffer for the
    // process's life.
    setenv("LSAN_OPTIONS", lsan.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    const std::string homeText = home.string();
    execl("/usr/bin/timeout", "timeout", "60", program.c_str(), "--home", homeText.c_str(),
          "--online", "yes", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(
      contents(err).find("the display :4711 cannot be reached; the room stays in the terminal"),
      std::string::npos)
      << contents(err);
  EXPECT_NE(contents(out).find("now playing [" + song.title + "]"), std::string::npos)
      << contents(out);
}

}  // namespace
}  // namespace vantro::program
