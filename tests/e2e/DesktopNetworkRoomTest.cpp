// The desktop program on the network room, end to end: on a virtual X display and a local ngircd,
// it joins the channel, a person's client there sees it, what others say runs nothing, and the
// user's own command, typed into the room window's input box, is answered in the channel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/LocalIrc.h"
#include "../support/TempFolder.h"
#include "../support/TestPaths.h"
#include "program/ProgramDirectory.h"

namespace vantro::irc {
namespace {

using testutil::LocalServer;
using testutil::RawClient;

constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path == nullptr ? "" : path;
  // ngircd lives in sbin, which a plain user's PATH may leave out.
  folders += ":/usr/sbin:/sbin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::filesystem::path candidate =
        std::filesystem::path(folders.substr(start, end - start)) / program;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The desktop program under xvfb-run, its input a pipe: each line written is typed into the room
// window. With screenshots asked for, it ends once its input has ended and the typing is done.
class DesktopOnVirtualDisplay {
 public:
  DesktopOnVirtualDisplay(const std::vector<std::string>& args,
                          const std::filesystem::path& shots) {
    ::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    ::fcntl(in[1], F_SETFD, FD_CLOEXEC);
    ::fcntl(out[0], F_SETFD, FD_CLOEXEC);
    const std::string& program = platform::testutil::vantroProgram();
    std::vector<std::string> all = {"timeout", "60", kXvfbRun, "-a", "-s", "-screen 0 1024x768x24",
                                    program};
    all.insert(all.end(), args.begin(), args.end());
    pid_ =
        testutil::spawn(all, in[0], out[1],
                        {"VANTRO_SCREENSHOTS=" + shots.string(),
                         // On a real display Qt talks to D-Bus, whose library keeps a buffer for
                         // the process's life.
                         "LSAN_OPTIONS=suppressions=" +
                             (platform::testutil::sourceFolder() / "tools/lsan-qt.supp").string()});
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_.reset(out[0]);
  }
  ~DesktopOnVirtualDisplay() {
    if (input_ >= 0) ::close(input_);
    testutil::stopChild(pid_);
  }
  DesktopOnVirtualDisplay(const DesktopOnVirtualDisplay&) = delete;
  DesktopOnVirtualDisplay& operator=(const DesktopOnVirtualDisplay&) = delete;

  void type(const std::string& line) {
    const std::string framed = line + "\n";
    (void)!::write(input_, framed.data(), framed.size());
  }
  // Ends the input; the exit status once the program has ended (within `seconds`), or -1.
  int finish(double seconds) {
    ::close(input_);
    input_ = -1;
    const auto deadline = testutil::after(seconds);
    while (testutil::Clock::now() < deadline) {
      output_.drain(0.05);
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
    }
    return -1;
  }
  std::string output() const {
    std::string all;
    for (const std::string& line : output_.lines()) all += line + "\n";
    return all;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  testutil::LineSource output_;
};

std::size_t countFrom(const std::vector<std::string>& lines, std::size_t from,
                      const std::string& text) {
  std::size_t found = 0;
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) ++found;
  }
  return found;
}

TEST(DesktopNetworkRoom, TheUsersCommandTypedIntoTheRoomWindowIsAnsweredInTheChannel) {
  if (::access(kXvfbRun, X_OK) != 0) GTEST_SKIP() << "xvfb-run is not installed";
  if (!onPath("ngircd")) GTEST_SKIP() << "ngircd is not installed";
  platform::testutil::TempFolder folder;
  platform::testutil::TempFolder home;
  ASSERT_TRUE(program::prepareDemoProgramDirectory(home.path()));
  LocalServer server(folder.path(), testutil::freePort());
  ASSERT_TRUE(server.start()) << "ngircd did not start";
  RawClient alice(server.port(), "alice");
  ASSERT_NE(alice.waitFor(" 001 "), "");
  alice.send("JOIN #music");
  ASSERT_NE(alice.waitFor(" 366 "), "");

  DesktopOnVirtualDisplay dj({"--home", home.path().string(), "--online", "yes", "--irc",
                              "127.0.0.1:" + std::to_string(server.port()), "--no-tls", "--nick",
                              "DJ", "--channel", "music"},
                             folder.path() / "shots");
  ASSERT_NE(alice.waitFor(":DJ!", 30), "") << "alice sees the bot join\n" << dj.output();
  // What someone else says, command or not, runs nothing.
  alice.send("PRIVMSG #music :.mp3?");
  alice.send("PRIVMSG #music :hello all");
  dj.type(".mp3?");
  const std::size_t from = alice.seen();
  EXPECT_NE(alice.waitFor("PRIVMSG #music :.mp3?", 15, from), "") << dj.output();
  EXPECT_NE(alice.waitFor("total number of mp3s [3]", 15, from), "") << dj.output();
  alice.waitFor("never said", 1.0, from);  // a moment for a second answer, were there one
  EXPECT_EQ(countFrom(alice.lines(), from, "total number of mp3s"), 1u)
      << "only the user's own line is answered";
  const int status = dj.finish(30);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << dj.output();
}

}  // namespace
}  // namespace vantro::irc
