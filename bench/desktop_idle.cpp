// What the idle program costs on the desktop beside the terminal: the program itself (the
// simulated client, the bot, the jukebox with a song paused; on the desktop also the room window
// and the bot's views on Qt) is started on a fresh demo program directory, a song is played and
// paused by lines typed into the room, and then it is left alone. Its CPU share over the quiet
// time and its resident memory are read from /proc. The desktop needs a display (tools/bench.sh
// runs this under xvfb-run); without one only the terminal is measured. Goal: under 0.05% of a
// core on the desktop.
//
//   bench_desktop_idle [SECONDS]   (default 20)
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "program/DemoSongs.h"
#include "program/ProgramDirectory.h"

namespace {

constexpr double kSettleSeconds = 3.0;

struct Usage {
  double cpuSeconds = 0;
  double residentMiB = 0;
};

// The time a process's threads have run and its resident set, from /proc.
std::optional<Usage> usageOf(pid_t pid) {
  const std::optional<double> run = vantro::bench::threadsRunSeconds(std::to_string(pid));
  if (!run) return std::nullopt;
  return Usage{*run, vantro::bench::residentMiB(std::to_string(pid))};
}

void pause(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Runs the program as one front end, plays and pauses a song, measures it idle.
std::optional<Usage> measure(bool desktop, double seconds) {
  const vantro::bench::ScratchFolder home("vantro-bench-desktop");
  if (!home.ready() || !vantro::program::prepareDemoProgramDirectory(home.path()))
    return std::nullopt;
  int input[2];
  if (pipe(input) != 0) return std::nullopt;
  const std::string& program = vantro::bench::vantroProgram();
  const pid_t child = fork();
  if (child == 0) {
    dup2(input[0], STDIN_FILENO);
    close(input[1]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> args = {program, "--home", home.path().string(), "--online", "yes"};
    if (!desktop) args.emplace_back("--terminal");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(input[0]);
  const std::string lines = ".play " + vantro::program::demoSongs().front().title + "\n";
  pause(kSettleSeconds);
  (void)!write(input[1], lines.data(), lines.size());
  pause(kSettleSeconds);
  (void)!write(input[1], ".pause\n", 7);
  pause(kSettleSeconds);
  const std::optional<Usage> before = usageOf(child);
  const auto wallBefore = std::chrono::steady_clock::now();
  pause(seconds);
  const std::optional<Usage> after = usageOf(child);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  close(input[1]);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  if (!before || !after) return std::nullopt;
  return Usage{100.0 * (after->cpuSeconds - before->cpuSeconds) / wall, after->residentMiB};
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<double> seconds = vantro::bench::secondsArgument(argc, argv, 1, 20);
  if (!seconds) {
    std::fprintf(stderr, "usage: %s [SECONDS]\n", argv[0]);
    return 2;
  }
  const char* display = std::getenv("DISPLAY");
  for (const bool desktop : {true, false}) {
    const char* name = desktop ? "desktop" : "terminal";
    if (desktop && (display == nullptr || *display == '\0')) {
      std::printf("no display: the desktop is not measured\n");
      continue;
    }
    const std::optional<Usage> usage = measure(desktop, *seconds);
    if (!usage) {
      std::printf("%s: could not be measured\n", name);
      continue;
    }
    std::printf("%s, a song paused: %.4f%% of one core over %g s, resident %.1f MiB\n", name,
                usage->cpuSeconds, *seconds, usage->residentMiB);
    const char* figure = desktop ? "desktop" : "line_terminal";
    std::printf("figure %s_paused_cpu %.5f %%core\n", figure, usage->cpuSeconds);
    std::printf("figure %s_rss %.1f MiB\n", figure, usage->residentMiB);
  }
  return 0;
}
