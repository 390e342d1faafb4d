// How much CPU the full-screen terminal costs while a song plays and nothing else happens: the
// built program runs in a tmux session (a real terminal), a long song is started with `.play`,
// and then it is left alone while the status line's position moves once a second. The figure is
// the CPU of the program's loop thread (the interface, the bot's timers, the client), as a share
// of one core; goal: under 0.2 %. The whole process, which also decodes the song on the audio
// thread, is printed beside it for reference.
//
//   bench_terminal_idle_cpu [SECONDS]   (default 30)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "BenchSong.h"
#include "BenchSupport.h"
#include "platform/ChildProcess.h"
#include "platform/Decimal.h"

namespace {

// Nanoseconds a process or thread has run, from /proc/.../schedstat; nullopt when unreadable.
std::optional<double> runSeconds(const std::string& schedstat) {
  std::ifstream in(schedstat);
  std::string nanoseconds;
  if (!(in >> nanoseconds)) return std::nullopt;
  const std::optional<double> value = vantro::platform::parseDecimal(nanoseconds);
  if (!value) return std::nullopt;
  return *value / 1e9;
}

// The whole process's CPU seconds, all threads, from /proc/PID/stat (clock ticks).
std::optional<double> processSeconds(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = all.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(all.substr(close + 2));
  std::string field;
  std::vector<std::string> values;
  while (fields >> field) values.push_back(field);
  // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
  if (values.size() < 13) return std::nullopt;
  const auto user = vantro::platform::parseDecimal(values[11]);
  const auto system = vantro::platform::parseDecimal(values[12]);
  if (!user || !system) return std::nullopt;
  return (*user + *system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vantro;
  const std::optional<double> secondsGiven = bench::secondsArgument(argc, argv, 1, 30);
  if (!secondsGiven) {
    std::fprintf(stderr, "usage: %s [SECONDS]\n", argv[0]);
    return 2;
  }
  const double seconds = *secondsGiven;
  const bench::ScratchFolder home("vantro-bench-terminal");
  if (platform::runChild({"tmux", "-V"}, home.path()).status != 0) {
    std::fprintf(stderr, "tmux is not installed\n");
    return 1;
  }
  const auto music = home.path() / "music";
  std::filesystem::create_directories(music);
  // Long enough to play through start-up and the whole measurement.
  if (!home.ready() || !bench::writeBenchSong(music / "Bench - Long Song.mp3", seconds + 30)) {
    std::fprintf(stderr, "cannot make the program directory\n");
    return 1;
  }
  {
    std::ofstream ini(home.path() / "dIr3.ini", std::ios::binary);
    ini << "[trig]\r\ntig=.\r\n[dIr3dir]\r\ndir=" << music.string() << "\r\n";
  }
  const std::string socket = "vantro-bench-" + std::to_string(getpid());
  auto tmux = [&socket, &home](std::vector<std::string> args) {
    args.insert(args.begin(), {"tmux", "-L", socket});
    return platform::runChild(args, home.path());
  };
  auto waitForScreen = [&tmux](const std::string& text) {
    for (int tries = 0; tries < 400; ++tries) {
      if (tmux({"capture-pane", "-p", "-t", "b"}).out.find(text) != std::string::npos) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  int code = 0;
  if (tmux({"new-session", "-d", "-s", "b", "-x", "100", "-y", "30", "-e", "SDL_AUDIODRIVER=dummy",
            vantro::bench::vantroProgram(), "--home", home.path().string(), "--online", "yes"})
          .status != 0) {
    std::fprintf(stderr, "cannot start tmux\n");
    return 1;
  }
  std::string pidText = tmux({"display-message", "-p", "-t", "b", "#{pane_pid}"}).out;
  while (!pidText.empty() && (pidText.back() == '\n' || pidText.back() == '\r')) pidText.pop_back();
  const std::optional<double> pid = platform::parseDecimal(pidText);
  tmux({"send-keys", "-t", "b", "-l", ".play long"});
  tmux({"send-keys", "-t", "b", "Enter"});
  if (!pid || !waitForScreen("playing 0:0")) {
    std::fprintf(stderr, "the song did not start\n");
    code = 1;
  } else {
    const int process = static_cast<int>(*pid);
    const std::string loopThread =
        "/proc/" + std::to_string(process) + "/task/" + std::to_string(process) + "/schedstat";
    // Start-up's replies and the first paints are over before measuring.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::string before = tmux({"capture-pane", "-p", "-t", "b"}).out;
    const auto threadBefore = runSeconds(loopThread);
    const auto processBefore = processSeconds(process);
    const auto wallBefore = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const auto threadAfter = runSeconds(loopThread);
    const auto processAfter = processSeconds(process);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const std::string after = tmux({"capture-pane", "-p", "-t", "b"}).out;
    if (!threadBefore || !threadAfter || !processBefore || !processAfter) {
      std::fprintf(stderr, "cannot read the program's CPU time\n");
      code = 1;
    } else {
      const double loopShare = 100.0 * (*threadAfter - *threadBefore) / wall;
      const double processShare = 100.0 * (*processAfter - *processBefore) / wall;
      std::printf("status line moved: %s\n", before != after ? "yes" : "NO");
      std::printf("loop thread: %.4f%% of one core over %.1f s (goal: under 0.2%%)\n", loopShare,
                  wall);
      std::printf("whole process, decoding included: %.4f%% of one core\n", processShare);
      std::printf("figure terminal_idle_cpu %.5f %%core\n", loopShare);
      std::printf("figure terminal_playing_process_cpu %.5f %%core\n", processShare);
    }
  }
  tmux({"kill-server"});
  // The server leaves its socket behind; it is this run's own.
  const char* folder = std::getenv("TMUX_TMPDIR");
  std::error_code ignored;
  std::filesystem::remove(
      std::filesystem::path(folder != nullptr && *folder != '\0' ? folder : "/tmp") /
          ("tmux-" + std::to_string(getuid())) / socket,
      ignored);
  return code;
}
