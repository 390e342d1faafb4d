// The built program in a real terminal: a tmux server of the test's own (its own socket), one
// session of a fixed size running the program, keys sent to it and the screen read back. Every
// wait polls the screen with a bound; none sleeps for long. The server goes with the object.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/ChildProcess.h"

namespace vantro::platform::testutil {

class TmuxTerminal {
 public:
  using Rows = std::vector<std::string>;

  // Whether tmux can be run here.
  static bool found() { return run({"tmux", "-V"}).status == 0; }

  explicit TmuxTerminal(std::string name)
      : socket_(std::move(name) + "-" + std::to_string(::getpid())) {}
  ~TmuxTerminal() {
    tmux({"kill-server"});
    // The server leaves its socket behind; it is this object's own.
    const char* folder = std::getenv("TMUX_TMPDIR");
    std::error_code ignored;
    std::filesystem::remove(
        std::filesystem::path(folder != nullptr && *folder != '\0' ? folder : "/tmp") /
            ("tmux-" + std::to_string(::getuid())) / socket_,
        ignored);
  }
  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;

  // Starts `program` in a session of `width` x `height`, with the environment's additions.
  bool start(int width, int height, const std::vector<std::string>& program,
             const std::vector<std::string>& environment = {}) {
    std::vector<std::string> args = {
        "new-session", "-d", "-s", "t", "-x", std::to_string(width), "-y", std::to_string(height)};
    for (const std::string& variable : environment) {
      args.push_back("-e");
      args.push_back(variable);
    }
    args.insert(args.end(), program.begin(), program.end());
    return tmux(args).status == 0;
  }

  // Text typed as it stands (no key names), and keys by tmux's names ("Enter", "Escape", "Tab").
  void type(const std::string& text) { tmux({"send-keys", "-t", "t", "-l", text}); }
  void press(const std::string& key) { tmux({"send-keys", "-t", "t", key}); }

  Rows screen() {
    Rows rows;
    std::istringstream text(tmux({"capture-pane", "-p", "-t", "t"}).out);
    for (std::string row; std::getline(text, row);) rows.push_back(row);
    return rows;
  }

  // Polls the screen until `holds` (up to 10 s, every 50 ms); the last screen read.
  Rows waitFor(const std::function<bool(const Rows&)>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    Rows rows = screen();
    while (!holds(rows) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      rows = screen();
    }
    return rows;
  }
  Rows waitForText(const std::string& text) {
    return waitFor([&text](const Rows& rows) { return shows(rows, text); });
  }

  // Whether the session (the program in it) still runs, polled for up to 10 s until it ends.
  bool endsSoon() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (tmux({"has-session", "-t", "t"}).status == 0 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return tmux({"has-session", "-t", "t"}).status != 0;
  }

  static std::string joined(const Rows& rows) {
    std::string all;
    for (const std::string& row : rows) all += row + "\n";
    return all;
  }
  static bool shows(const Rows& rows, const std::string& text) {
    return joined(rows).find(text) != std::string::npos;
  }
  // The last row: the input line; the one above it: the status line.
  static std::string inputRow(const Rows& rows) { return rows.empty() ? "" : rows.back(); }

 private:
  // Runs a program found on the PATH, no shell involved, and reads back what it printed.
  static ChildRun run(const std::vector<std::string>& args) {
    const TempFolder scratch;
    return runChild(args, scratch.path());
  }
  ChildRun tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"tmux", "-L", socket_});
    return run(args);
  }

  std::string socket_;
};

}  // namespace vantro::platform::testutil
