// How much CPU playing a song costs: the real player decodes a non-silent 128 kbit/s MP3 and feeds
// SDL's dummy driver (which keeps real-time pace) for a while; the process CPU is printed as a
// share of one core. Two peers play the same file: `ffplay -nodisp -autoexit` for as long (when
// ffmpeg is installed; goal: under 0.15 of its CPU), and `mpg123 -q -t`, the decoder alone with
// no output, as fast as it can (the floor; goal: under twice its CPU per second of audio).
// Every figure is CPU seconds per second of audio, as % of one core.
//
//   bench_playback_cpu [SECONDS [FILE.mp3]]   (default 30 s; without a file one is generated)
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchSong.h"
#include "BenchSupport.h"
#include "media/Mp3Length.h"
#include "media/RealMediaPlayer.h"
#include "platform/ChildProcess.h"
#include "platform/EventLoop.h"

namespace {

namespace fs = std::filesystem;

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

std::optional<fs::path> findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::string folders = path;
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

// Starts `argv` with SDL on the dummy driver; -1 when it cannot start.
pid_t spawn(const std::vector<std::string>& argv) {
  const std::optional<pid_t> child = vantro::platform::startChild(
      {argv, {}, {}, vantro::platform::environmentWith("SDL_AUDIODRIVER", "dummy")});
  return child ? *child : -1;
}

// Runs `argv` to its end (killed after `limit` seconds) and returns the CPU seconds it used;
// nullopt when it cannot start or fails.
std::optional<double> cpuSecondsOf(const std::vector<std::string>& argv, double limit) {
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = spawn(argv);
  if (pid < 0) return std::nullopt;
  rusage usage{};
  int status = 0;
  bool exited = false;
  while (std::chrono::steady_clock::now() - started < std::chrono::duration<double>(limit)) {
    if (wait4(pid, &status, WNOHANG, &usage) == pid) {
      exited = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!exited) {
    kill(pid, SIGTERM);
    wait4(pid, &status, 0, &usage);
  }
  // Killed at the limit is how a player that plays on is stopped; anything else must succeed.
  if (exited && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) return std::nullopt;
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vantro;
  const std::optional<double> durationGiven = bench::secondsArgument(argc, argv, 1, 30);
  if (!durationGiven) {
    std::fprintf(stderr, "usage: %s [SECONDS [FILE.mp3]]\n", argv[0]);
    return 2;
  }
  const double duration = *durationGiven;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);

  const bench::ScratchFolder folder("vantro-bench");
  if (!folder.ready()) {
    std::perror("mkdtemp");
    return 1;
  }
  fs::path song;
  if (argc > 2) {
    song = argv[2];
    std::printf("file: %s\n", song.c_str());
  } else {
    song = folder.path() / "bench.mp3";
    if (!bench::writeBenchSong(song, duration + 1)) {
      std::fprintf(stderr, "cannot encode the benchmark song\n");
      return 1;
    }
    std::printf("file: tone and noise, 128 kbit/s stereo, encoded by vantro\n");
  }
  const std::optional<double> songSeconds = media::readMp3Duration(song);
  if (!songSeconds) {
    std::fprintf(stderr, "cannot read the length of %s\n", song.c_str());
    return 1;
  }

  double ours = 0;
  {
    platform::EventLoop loop(platform::ClockKind::Real);
    media::RealMediaPlayer player(loop);
    try {
      player.setFileName(song.string());
    } catch (const media::MediaRefused& refused) {
      std::fprintf(stderr, "cannot play %s: %s\n", song.c_str(), refused.what());
      return 1;
    }
    // A song shorter than the run starts over.
    player.DVDNotify = [&player](int, int, int) { player.Play(); };
    std::printf("driver: %s, song %.2f s\n", media::RealMediaPlayer::audioDriver().c_str(),
                player.Duration());

    const double cpuBefore = bench::processCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    player.Play();
    loop.waitFor(duration);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = bench::processCpuSeconds() - cpuBefore;
    ours = 100.0 * cpu / wall;
    std::printf("vantro: %.3f%% of one core (CPU %.4f s over %.2f s, reached %.2f s)\n", ours, cpu,
                wall, player.CurrentPosition());
    std::printf("figure playback_cpu %.4f %%core\n", ours);
  }

  // The decoder alone, in test mode: it decodes the whole file as fast as it can and outputs
  // nothing.
  if (const auto mpg123 = findOnPath("mpg123")) {
    const std::optional<double> cpu =
        cpuSecondsOf({mpg123->string(), "-q", "-t", song.string()}, 120);
    if (cpu) {
      const double theirs = 100.0 * *cpu / *songSeconds;
      std::printf("mpg123 -t: %.3f%% of one core per second of audio (CPU %.4f s for %.2f s)\n",
                  theirs, *cpu, *songSeconds);
      std::printf("figure playback_cpu_mpg123 %.4f %%core\n", theirs);
    } else {
      std::printf("mpg123 -t did not run\n");
    }
  } else {
    std::printf("mpg123 not found: the decoder-alone figure needs the mpg123 package\n");
  }

  const auto ffplay = findOnPath("ffplay");
  if (!ffplay) {
    std::printf("ffplay not found: the comparison needs the ffmpeg package\n");
    return 0;
  }
  const auto wallBefore = std::chrono::steady_clock::now();
  const std::optional<double> cpu = cpuSecondsOf(
      {ffplay->string(), "-nodisp", "-autoexit", "-loglevel", "quiet", song.string()}, duration);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  if (!cpu) {
    std::printf("ffplay could not play the file\n");
    return 0;
  }
  const double theirs = 100.0 * *cpu / wall;
  std::printf("ffplay: %.3f%% of one core (CPU %.4f s over %.2f s)\n", theirs, *cpu, wall);
  std::printf("figure playback_cpu_ffplay %.4f %%core\n", theirs);
  if (theirs > 0) std::printf("ratio vantro/ffplay: %.3f (goal: under 0.15)\n", ours / theirs);
  return 0;
}
