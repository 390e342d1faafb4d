// The full-screen terminal as a person sees it, in a real terminal: the built program runs in a
// tmux session of a fixed size, keys are sent to it and the screen is read back. A half-typed
// line must stand intact on the input line while a song plays to its end and the room gets
// lines, the status line follows the song, a resize keeps the typed text, and Enter then sends
// the line whole. Nothing typed is lost: keys typed while a question waits reach the room, a paste
// is known as one block (bracketed paste, switched off again however the program leaves), and
// lines pasted while the bot talks arrive once each, in order. Every wait polls the screen with a
// bound; none sleeps for long.
#include <gtest/gtest.h>
#include <unistd.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  static int count(const std::vector<std::string>& rows, const std::string& text) {
    const std::string all = joined(rows);
    int n = 0;
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
      ++n;
    }
    return n;
  }
  // Where `text` first stands on the screen, rows counted from the top.
  static std::size_t at(const std::vector<std::string>& rows, const std::string& text) {
    return joined(rows).find(text);
  }

  // Pastes `text` as a terminal pastes (its line ends as Enter), marked when the program asked
  // for bracketed paste.
  void paste(const std::string& text) {
    ASSERT_EQ(tmux({"set-buffer", "-b", "pasted", "--", text}).status, 0);
    ASSERT_EQ(tmux({"paste-buffer", "-p", "-d", "-b", "pasted", "-t", "t"}).status, 0);
  }

  // Waits until the tmux session has ended (up to 10 s); true when it has.
  bool sessionEnds() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (tmux({"has-session", "-t", "t"}).status == 0 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return tmux({"has-session", "-t", "t"}).status != 0;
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

// Keys typed while the start-up question waits are not lost: a line begun goes on being typed,
// its Enter sends it, a paste is text and never an answer, and the question still takes its key
// on the empty line. The lines reach the room once the bot has started, in the order typed.
TEST_F(FullScreenTerminalTest, KeysTypedWhileTheQuestionWaitsReachTheRoom) {
  const ChildRun started =
      tmux({"new-session", "-d", "-s", "t", "-x", "80", "-y", "24", "-e", "SDL_AUDIODRIVER=dummy",
            platform::testutil::vantroProgram(), "--home", home_.path().string()});
  ASSERT_EQ(started.status, 0);
  auto rows = waitForScreen([](const auto& r) { return shows(r, "Are you Online??? [y/n]"); });
  ASSERT_TRUE(shows(rows, "Are you Online??? [y/n]")) << joined(rows);
  tmux({"send-keys", "-t", "t", "-l", "hey you"});
  rows = waitForScreen([](const auto& r) { return inputRow(r).find("hey you") == 0; });
  EXPECT_EQ(inputRow(rows).find("hey you"), 0u) << joined(rows);
  EXPECT_NE(statusRow(rows).find("[y/n] - with Alt while typing"), std::string::npos)
      << joined(rows);
  tmux({"send-keys", "-t", "t", "Enter"});
  // The paste's own y is text; the key after it, on the empty line, answers.
  paste("yes\nno thanks\n");
  tmux({"send-keys", "-t", "t", "y"});
  rows = waitForScreen([](const auto& r) { return shows(r, "Me: no thanks"); });
  ASSERT_TRUE(shows(rows, "Lobby | Me")) << joined(rows);
  ASSERT_TRUE(shows(rows, "Me: hey you")) << joined(rows);
  ASSERT_TRUE(shows(rows, "Me: yes")) << joined(rows);
  ASSERT_TRUE(shows(rows, "Me: no thanks")) << joined(rows);
  EXPECT_LT(at(rows, "Me: hey you"), at(rows, "Me: yes")) << joined(rows);
  EXPECT_LT(at(rows, "Me: yes"), at(rows, "Me: no thanks")) << joined(rows);
  EXPECT_EQ(count(rows, "Me: hey you"), 1) << joined(rows);
  EXPECT_EQ(count(rows, "Me: yes"), 1) << joined(rows);
}

// A pasted block goes into the line whole; each line end in it sends the line before it, in
// order, and what follows the last one stays on the input line.
TEST_F(FullScreenTerminalTest, APastedBlockSendsItsLinesInOrderAndKeepsTheRest) {
  start();
  auto rows = waitForScreen([](const auto& r) { return shows(r, "Lobby | Me"); });
  ASSERT_TRUE(shows(rows, "Lobby | Me")) << joined(rows);
  tmux({"send-keys", "-t", "t", "-l", "say "});
  paste("first pasted\nsecond pasted\nand the rest");
  rows = waitForScreen([](const auto& r) { return shows(r, "Me: second pasted"); });
  ASSERT_TRUE(shows(rows, "Me: say first pasted")) << joined(rows);
  ASSERT_TRUE(shows(rows, "Me: second pasted")) << joined(rows);
  EXPECT_LT(at(rows, "Me: say first pasted"), at(rows, "Me: second pasted")) << joined(rows);
  EXPECT_EQ(inputRow(rows).find("and the rest"), 0u) << joined(rows);
  EXPECT_FALSE(shows(rows, "200~")) << "the marks are no text\n" << joined(rows);
}

// A paste of more than three lines asks first: yes sends them one after another, in order; no
// keeps the paste in the input line, its lines joined by blanks.
TEST_F(FullScreenTerminalTest, ATenLinePasteAsksBeforeItsLinesGoOut) {
  start();
  auto rows = waitForScreen([](const auto& r) { return shows(r, "Lobby | Me"); });
  ASSERT_TRUE(shows(rows, "Lobby | Me")) << joined(rows);
  std::string block;
  for (int i = 1; i <= 10; ++i) block += "pasted line " + std::to_string(i) + "\n";
  paste(block);
  rows = waitForScreen([](const auto& r) { return shows(r, "Send these 10 lines"); });
  ASSERT_TRUE(shows(rows, "Send these 10 lines to the room, one after another? [y/n]"))
      << joined(rows);
  EXPECT_FALSE(shows(rows, "Me: pasted line")) << "nothing goes out before the answer\n"
                                               << joined(rows);
  tmux({"send-keys", "-t", "t", "y"});
  rows = waitForScreen([](const auto& r) { return shows(r, "Me: pasted line 10"); });
  for (int i = 1; i <= 10; ++i) {
    const std::string line = "Me: pasted line " + std::to_string(i);
    ASSERT_EQ(count(rows, line + " "), 1) << line << "\n" << joined(rows);
    if (i > 1) {
      EXPECT_LT(at(rows, "Me: pasted line " + std::to_string(i - 1) + " "), at(rows, line + " "))
          << joined(rows);
    }
  }
  paste("one\ntwo\nthree\nfour\nfive");
  rows = waitForScreen([](const auto& r) { return shows(r, "Send these 4 lines"); });
  ASSERT_TRUE(shows(rows, "Send these 4 lines")) << joined(rows);
  tmux({"send-keys", "-t", "t", "n"});
  rows = waitForScreen([](const auto& r) { return inputRow(r).find("one two three") == 0; });
  EXPECT_EQ(inputRow(rows).find("one two three four five"), 0u) << joined(rows);
  EXPECT_FALSE(shows(rows, "Me: one")) << joined(rows);
}

// Lines pasted while the bot answers and announces (replies that wait for the client, idle
// mode's line typed straight into the box) each reach the room once, whole and in order.
TEST_F(FullScreenTerminalTest, LinesPastedWhileTheBotTalksArriveOnceEachInOrder) {
  start();
  auto rows = waitForScreen([](const auto& r) { return shows(r, "Lobby | Me"); });
  ASSERT_TRUE(shows(rows, "Lobby | Me")) << joined(rows);
  std::string block;
  const int kLines = 6;
  for (int i = 1; i <= kLines; ++i) {
    block += i % 2 == 1 ? ".font?\n" : ".idle away\n";
    block += "line " + std::to_string(i) + " typed whole\n";
  }
  paste(block);
  // Twelve lines ask first.
  rows = waitForScreen([](const auto& r) { return shows(r, "Send these 12 lines"); });
  ASSERT_TRUE(shows(rows, "Send these 12 lines")) << joined(rows);
  tmux({"send-keys", "-t", "t", "y"});
  const std::string last = "Me: line " + std::to_string(kLines) + " typed whole";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  rows = screen();
  while (!shows(rows, last) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    rows = screen();
  }
  // The idle mode's second start asks whether to restart its counts.
  if (shows(rows, "[y/n]")) tmux({"send-keys", "-t", "t", "n"});
  std::size_t previous = 0;
  for (int i = 1; i <= kLines; ++i) {
    const std::string line = "Me: line " + std::to_string(i) + " typed whole";
    EXPECT_EQ(count(rows, line), 1) << line << "\n" << joined(rows);
    EXPECT_GE(at(rows, line), previous) << line << "\n" << joined(rows);
    previous = at(rows, line);
  }
}

// Bracketed paste is switched off again however the program leaves: a paste into the shell after
// it arrives without marks.
TEST_F(FullScreenTerminalTest, BracketedPasteIsSwitchedOffOnEveryWayOut) {
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  const std::vector<Way> ways = {
      {"Ctrl-C",
       [this] {
         tmux({"send-keys", "-t", "t", "C-c"});
       }},
      {"Ctrl-D",
       [this] {
         tmux({"send-keys", "-t", "t", "C-d"});
       }},
      {".exit",
       [this] {
         tmux({"send-keys", "-t", "t", "-l", ".exit"});
         tmux({"send-keys", "-t", "t", "Enter"});
       }},
      {"TERM",
       [this] {
         // The program is the shell's child.
         const std::string shell = tmux({"display-message", "-p", "-t", "t", "#{pane_pid}"}).out;
         for (const auto& entry : fs::directory_iterator("/proc")) {
           std::ifstream stat(entry.path() / "stat");
           std::string pid, name, state, parent;
           if (!(stat >> pid >> name >> state >> parent)) continue;
           if (parent == shell.substr(0, shell.find('\n'))) ::kill(std::stoi(pid), SIGTERM);
         }
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    tmux({"kill-session", "-t", "t"});
    ASSERT_TRUE(sessionEnds());
    const ChildRun started =
        tmux({"new-session", "-d", "-s", "t", "-x", "80", "-y", "24", "-e", "SDL_AUDIODRIVER=dummy",
              "sh", "-c", "\"$0\" --home \"$1\" --online yes; echo LEFT; exec cat -v",
              platform::testutil::vantroProgram(), home_.path().string()});
    ASSERT_EQ(started.status, 0);
    auto rows = waitForScreen([](const auto& r) { return shows(r, "Lobby | Me"); });
    ASSERT_TRUE(shows(rows, "Lobby | Me")) << joined(rows);
    way.leave();
    rows = waitForScreen([](const auto& r) { return shows(r, "LEFT"); });
    ASSERT_TRUE(shows(rows, "LEFT")) << joined(rows);
    paste("after\n");
    rows = waitForScreen([](const auto& r) { return count(r, "after") >= 2; });
    EXPECT_EQ(count(rows, "after"), 2) << "echoed and printed\n" << joined(rows);
    EXPECT_FALSE(shows(rows, "200~")) << joined(rows);
  }
}

}  // namespace
}  // namespace vantro::program
