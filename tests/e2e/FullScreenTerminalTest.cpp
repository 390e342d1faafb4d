// The full-screen terminal as a person sees it, in a real terminal: the built program runs in a
// tmux session of a fixed size, keys are sent to it and the screen is read back. A half-typed
// line must stand intact on the input line while a song plays to its end and the room gets
// lines, the status line follows the song, a resize keeps the typed text, and Enter then sends
// the line whole. Every wait polls the screen with a bound; none sleeps for long.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "../support/TempFolder.h"
#include "../support/TestPaths.h"
#include "platform/ChildProcess.h"
#include "program/DemoSongs.h"

namespace vantro::program {
namespace {

namespace fs = std::filesystem;
using platform::testutil::TempFolder;

using platform::ChildRun;

// Runs a program found on the PATH, no shell involved, and reads back what it printed.
ChildRun runCommand(const std::vector<std::string>& args) {
  const TempFolder scratch;
  return platform::runChild(args, scratch.path());
}

bool tmuxFound() {
  return runCommand({"tmux", "-V"}).status == 0;
}

// A song of four seconds, so the test hears one end within its bounds.
program::DemoSong shortSong() {
  Voice beep{Wave::Sine, 0.3, {{69, 4}, {72, 4}}};
  return program::DemoSong{"Tester", "Short Beep", Tune{120, {beep}}};
}

class FullScreenTerminalTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 100;
  static constexpr int kHeight = 30;

  void SetUp() override {
    if (!tmuxFound()) GTEST_SKIP() << "tmux is not installed";
    const fs::path music = home_ / "music";
    fs::create_directories(music);
    const std::optional<std::string> song = demoSongFile(shortSong());
    ASSERT_TRUE(song.has_value());
    home_.put("music/" + shortSong().fileName(), *song);
    home_.put("dIr3.ini", "[trig]\r\ntig=.\r\n[font]\r\nfoo=Arial\r\n[dIr3dir]\r\ndir=" +
                              music.string() + "\r\n");
    socket_ = "vantro-test-" + std::to_string(getpid());
  }

  void TearDown() override {
    if (socket_.empty()) return;
    runCommand({"tmux", "-L", socket_, "kill-server"});
    // The server leaves its socket behind; it is this test's own.
    const char* folder = std::getenv("TMUX_TMPDIR");
    std::error_code ignored;
    fs::remove(fs::path(folder != nullptr && *folder != '\0' ? folder : "/tmp") /
                   ("tmux-" + std::to_string(getuid())) / socket_,
               ignored);
  }

  ChildRun tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"tmux", "-L", socket_});
    return runCommand(args);
  }

  void start() {
    const ChildRun started = tmux({"new-session", "-d", "-s", "t", "-x", std::to_string(kWidth),
                                   "-y", std::to_string(kHeight), "-e", "SDL_AUDIODRIVER=dummy",
                                   platform::testutil::vantroProgram(), "--home",
                                   home_.path().string(), "--online", "yes"});
    ASSERT_EQ(started.status, 0);
  }

  std::vector<std::string> screen() {
    std::vector<std::string> rows;
    std::istringstream text(tmux({"capture-pane", "-p", "-t", "t"}).out);
    for (std::string row; std::getline(text, row);) rows.push_back(row);
    return rows;
  }

  // Polls the screen until `holds` (up to 10 s, every 50 ms); the last screen read.
  std::vector<std::string> waitForScreen(
      const std::function<bool(const std::vector<std::string>&)>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::string> rows = screen();
    while (!holds(rows) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      rows = screen();
    }
    return rows;
  }

  static std::string joined(const std::vector<std::string>& rows) {
    std::string all;
    for (const std::string& row : rows) all += row + "\n";
    return all;
  }
  static bool shows(const std::vector<std::string>& rows, const std::string& text) {
    return joined(rows).find(text) != std::string::npos;
  }
  // The last row that is not blank: the input line.
  static std::string inputRow(const std::vector<std::string>& rows) {
    return rows.empty() ? std::string() : rows.back();
  }
  static std::string statusRow(const std::vector<std::string>& rows) {
    return rows.size() < 2 ? std::string() : rows[rows.size() - 2];
  }

  TempFolder home_;
  std::string socket_;
};

TEST_F(FullScreenTerminalTest, ATypedLineStaysWholeWhileTheRoomMovesAndIsSentWhole) {
  start();
  auto rows =
      waitForScreen([](const auto& r) { return shows(r, "Lobby | Me") && shows(r, "Bob"); });
  ASSERT_TRUE(shows(rows, "Lobby | Me")) << joined(rows);
  EXPECT_TRUE(shows(rows, "People (4)")) << joined(rows);

  tmux({"send-keys", "-t", "t", "-l", ".play short"});
  tmux({"send-keys", "-t", "t", "Enter"});
  rows = waitForScreen([](const auto& r) { return shows(r, "now playing [Short Beep]"); });
  ASSERT_TRUE(shows(rows, "now playing [Short Beep]")) << joined(rows);

  const std::string typed = "half typed line with words";
  tmux({"send-keys", "-t", "t", "-l", typed});
  // The position moves on while the song plays.
  const std::regex moving("playing 0:0[1-3]/0:04 Tester - Short Beep");
  rows =
      waitForScreen([&moving](const auto& r) { return std::regex_search(statusRow(r), moving); });
  EXPECT_TRUE(std::regex_search(statusRow(rows), moving)) << joined(rows);
  EXPECT_EQ(inputRow(rows).find(typed), 0u) << joined(rows);

  // The song's end is announced in the room while the line is still being typed.
  rows = waitForScreen([](const auto& r) { return shows(r, "finished playing [Short Beep]"); });
  ASSERT_TRUE(shows(rows, "finished playing [Short Beep]")) << joined(rows);
  EXPECT_EQ(inputRow(rows).find(typed), 0u) << joined(rows);
  EXPECT_NE(statusRow(rows).find("Tester - Short Beep"), std::string::npos) << joined(rows);
  for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
    EXPECT_EQ(rows[row].find("half typed"), std::string::npos) << "row " << row << "\n"
                                                               << joined(rows);
  }

  // Narrower than the people list allows: it goes, the typed text stays.
  tmux({"resize-window", "-t", "t", "-x", "50", "-y", "20"});
  rows = waitForScreen([](const auto& r) { return r.size() == 20 && !shows(r, "People ("); });
  EXPECT_FALSE(shows(rows, "People (")) << joined(rows);
  EXPECT_EQ(rows.size(), 20u) << joined(rows);
  EXPECT_NE(inputRow(rows).find("words"), std::string::npos) << joined(rows);

  tmux({"send-keys", "-t", "t", "Enter"});
  rows = waitForScreen([&typed](const auto& r) { return shows(r, "Me: " + typed); });
  EXPECT_TRUE(shows(rows, "Me: " + typed)) << joined(rows);
  EXPECT_EQ(inputRow(rows).find_first_not_of(' '), std::string::npos) << joined(rows);

  // Ctrl-C leaves and the session ends with the program.
  tmux({"send-keys", "-t", "t", "C-c"});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (tmux({"has-session", "-t", "t"}).status == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_NE(tmux({"has-session", "-t", "t"}).status, 0);
}

TEST_F(FullScreenTerminalTest, TheStartUpQuestionIsAnsweredWithAKeyInTheStatusLine) {
  const ChildRun started =
      tmux({"new-session", "-d", "-s", "t", "-x", "80", "-y", "24", "-e", "SDL_AUDIODRIVER=dummy",
            platform::testutil::vantroProgram(), "--home", home_.path().string()});
  ASSERT_EQ(started.status, 0);
  auto rows = waitForScreen([](const auto& r) { return shows(r, "Are you Online??? [y/n]"); });
  ASSERT_NE(statusRow(rows).find("Are you Online??? [y/n]"), std::string::npos) << joined(rows);
  tmux({"send-keys", "-t", "t", "y"});
  rows = waitForScreen([](const auto& r) { return shows(r, "Lobby | Me"); });
  EXPECT_NE(statusRow(rows).find("Lobby | Me"), std::string::npos) << joined(rows);
  // The key answered the box; it did not go to the input line.
  EXPECT_EQ(inputRow(rows).find_first_not_of(' '), std::string::npos) << joined(rows);
}

}  // namespace
}  // namespace vantro::program
