// The program's players on a private session bus, driven by a real media client (playerctl) as
// media keys would: the program runs in line mode on the simulated client with the demo songs,
// and what the keys do must show in the room exactly as the room's own commands show it. The
// bus comes from the CTest entry MprisTest (dbus-run-session); run elsewhere, these tests skip.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/TempFolder.h"
#include "../support/TestPaths.h"
#include "program/DemoSongs.h"
#include "program/ProgramDirectory.h"

namespace vantro::program {
namespace {

namespace fs = std::filesystem;
using platform::testutil::TempFolder;
using namespace std::chrono_literals;

constexpr const char* kPlayerctl = "/usr/bin/playerctl";
constexpr auto kDeadline = 20s;

// Runs a program to its end and gives its standard output, without a shell.
std::string output(const std::vector<std::string>& args) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "";
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string jukebox(const std::vector<std::string>& words) {
  std::vector<std::string> args = {kPlayerctl, "-p", "vantro"};
  args.insert(args.end(), words.begin(), words.end());
  return output(args);
}

// Checks again and again, a little apart, until `holds` or the deadline.
bool eventually(const std::function<bool()>& holds) {
  const auto until = std::chrono::steady_clock::now() + kDeadline;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// The title in the last now-playing line with `word` ("next song [" ... "]").
std::string lastTitle(const std::string& room, const std::string& word) {
  const std::size_t at = room.rfind(word);
  if (at == std::string::npos) return "";
  const std::size_t from = at + word.size();
  return room.substr(from, room.find(']', from) - from);
}

class MprisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("VANTRO_PRIVATE_BUS") == nullptr) {
      GTEST_SKIP() << "needs the private bus of the CTest entry MprisTest";
    }
    if (access(kPlayerctl, X_OK) != 0) GTEST_SKIP() << "playerctl is not installed";
    ASSERT_TRUE(prepareDemoProgramDirectory(home_));
    const std::string& program = platform::testutil::vantroProgram();
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    program_ = fork();
    if (program_ == 0) {
      dup2(input[0], STDIN_FILENO);
      close(input[1]);
      const int out = ::open(roomFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, STDOUT_FILENO);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      execl(program.c_str(), program.c_str(), "--line", "--online", online(), "--home",
            home_.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(input[0]);
    typing_ = input[1];
    // The players show on the bus before start-up has read the playlist; until then Play can
    // do nothing, so the keys wait for the program's announcement.
    ASSERT_TRUE(eventually([this] { return room().find("type [.cmds]") != std::string::npos; }))
        << room();
    ASSERT_TRUE(eventually([] { return jukebox({"status"}) == "Stopped"; }))
        << "the jukebox never showed on the bus\n"
        << room();
  }

  // The answer to the start-up question; "no" shows the player window.
  virtual const char* online() const { return "yes"; }

  void TearDown() override {
    if (typing_ >= 0) close(typing_);
    if (program_ <= 0) return;
    // The end of input ends the program; one that hangs is ended here.
    int status = 0;
    const bool ended = eventually([&] { return waitpid(program_, &status, WNOHANG) == program_; });
    if (!ended) {
      kill(program_, SIGKILL);
      waitpid(program_, &status, 0);
    }
    EXPECT_TRUE(ended) << "the program did not end with its input";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  void type(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(write(typing_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  std::string room() const {
    std::ifstream in(roomFile_);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  TempFolder work_;
  fs::path home_ = work_.path() / "home";
  fs::path roomFile_ = work_.path() / "room.txt";
  pid_t program_ = -1;
  int typing_ = -1;
};

TEST_F(MprisTest, BothPlayersAreOnTheBus) {
  const std::string players = output({kPlayerctl, "-l"});
  EXPECT_NE(players.find("vantro\n"), std::string::npos) << players;
  EXPECT_NE(players.find("vantro_player"), std::string::npos) << players;
  EXPECT_EQ(output({kPlayerctl, "-p", "vantro_player", "status"}), "Stopped");
}

TEST_F(MprisTest, TheKeysActAsTheRoomCommandsAndTheRoomHearsThem) {
  jukebox({"play"});
  ASSERT_TRUE(eventually([&] { return count(room(), " next song [") == 1; })) << room();
  const std::string first = lastTitle(room(), " next song [");
  ASSERT_FALSE(first.empty()) << room();
  ASSERT_TRUE(eventually([&] { return jukebox({"status"}) == "Playing"; }));
  EXPECT_EQ(jukebox({"metadata", "xesam:title"}), first);
  EXPECT_EQ(jukebox({"metadata", "xesam:url"}).rfind("file:///", 0), 0u);
  EXPECT_GT(std::stoll(jukebox({"metadata", "mpris:length"})), 0);
  EXPECT_GE(std::stod(jukebox({"position"})), 0.0);

  jukebox({"pause"});
  ASSERT_TRUE(eventually([&] {
    return room().find(" paused [" + first + "]") != std::string::npos;
  })) << room();
  EXPECT_TRUE(eventually([] { return jukebox({"status"}) == "Paused"; }));
  // Pausing what is paused changes nothing and says nothing.
  jukebox({"pause"});

  jukebox({"next"});
  ASSERT_TRUE(eventually([&] { return count(room(), " next song [") == 2; })) << room();
  const std::string second = lastTitle(room(), " next song [");
  EXPECT_NE(second, first);
  EXPECT_TRUE(eventually([&] { return jukebox({"metadata", "xesam:title"}) == second; }));
  EXPECT_TRUE(eventually([] { return jukebox({"status"}) == "Playing"; }));
  EXPECT_EQ(count(room(), " paused ["), 1u) << room();

  jukebox({"stop"});
  EXPECT_TRUE(eventually([&] {
    return room().find(" stoped [" + second + "]") != std::string::npos;
  })) << room();
  EXPECT_TRUE(eventually([] { return jukebox({"status"}) == "Stopped"; }));
}

// A media client that follows the player, printing its state and title whenever the bus tells
// of a change.
class Follower {
 public:
  explicit Follower(const fs::path& file) : file_(file) {
    child_ = fork();
    if (child_ == 0) {
      const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, STDOUT_FILENO);
      execl(kPlayerctl, kPlayerctl, "-p", "vantro", "--follow", "metadata", "--format",
            "{{status}} {{title}}", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Follower() {
    kill(child_, SIGTERM);
    waitpid(child_, nullptr, 0);
  }
  Follower(const Follower&) = delete;
  Follower& operator=(const Follower&) = delete;

  std::string printed() const {
    std::ifstream in(file_);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

 private:
  fs::path file_;
  pid_t child_ = -1;
};

TEST_F(MprisTest, ASongStartedFromTheRoomShowsInTheMetadata) {
  const program::DemoSong& song = demoSongs().back();
  Follower follower(work_.path() / "follow.txt");
  // It prints what it finds first once it listens.
  ASSERT_TRUE(eventually([&] { return follower.printed().find("Stopped") != std::string::npos; }))
      << follower.printed();
  type(".play " + song.title);
  // Told, not asked: the follower only hears what the program signals.
  EXPECT_TRUE(eventually([&] {
    return follower.printed().find("Playing " + song.title) != std::string::npos;
  })) << follower.printed();
  ASSERT_TRUE(eventually([&] {
    return room().find(" now playing [" + song.title + "]") != std::string::npos;
  })) << room();
  EXPECT_TRUE(eventually([&] { return jukebox({"metadata", "xesam:title"}) == song.title; }));
  EXPECT_EQ(jukebox({"metadata", "xesam:artist"}), song.artist);
  EXPECT_TRUE(eventually([] { return jukebox({"status"}) == "Playing"; }));
  // A place in the song, for the track it names.
  jukebox({"position", "5"});
  EXPECT_TRUE(eventually([] { return std::stod(jukebox({"position"})) >= 5.0; }));
}

class MprisWindowTest : public MprisTest {
 protected:
  const char* online() const override { return "no"; }
};

TEST_F(MprisWindowTest, ThePlayerWindowsKeysPressItsButtons) {
  const auto window = [](const std::string& word) {
    return output({kPlayerctl, "-p", "vantro_player", word});
  };
  window("play");
  ASSERT_TRUE(eventually([&] { return window("status") == "Playing"; })) << room();
  EXPECT_EQ(output({kPlayerctl, "-p", "vantro_player", "metadata", "xesam:title"}),
            demoSongs().front().title);
  window("pause");
  EXPECT_TRUE(eventually([&] { return window("status") == "Paused"; }));
  window("play");
  EXPECT_TRUE(eventually([&] { return window("status") == "Playing"; }));
  // The window's player is its own: the jukebox did not move.
  EXPECT_EQ(jukebox({"status"}), "Stopped");
}

}  // namespace
}  // namespace vantro::program
