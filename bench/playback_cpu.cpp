// How much CPU playing a song costs: the real player decodes a 128 kbit/s MP3 and feeds SDL's dummy
// driver (which keeps real-time pace) for a while, and the process CPU is printed as a share of
// one core. When ffplay is installed it plays the same file for as long, and the ratio of the two
// is printed; the goal is under 0.5.
//
//   bench_playback_cpu [SECONDS [FILE.mp3]]   (default 30 s; without a file one is generated)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "media/RealMediaPlayer.h"
#include "platform/EventLoop.h"
#include "sim/SilentMp3.h"

extern char** environ;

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

// Starts `argv` with SDL on the dummy driver and stdin on /dev/null; -1 when it cannot start.
pid_t spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("SDL_AUDIODRIVER=", 0) != 0) envStrings.emplace_back(*e);
  }
  envStrings.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> env;
  for (auto& e : envStrings) env.push_back(e.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

bool runQuietly(const std::vector<std::string>& argv) {
  const pid_t pid = spawn(argv);
  if (pid < 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Noise under a sweeping tone, 44.1 kHz stereo: something an encoder cannot squeeze to nothing.
bool writeWave(const fs::path& path, double length) {
  constexpr int kRate = 44100;
  const auto frames = static_cast<std::uint32_t>(length * kRate);
  const std::uint32_t dataBytes = frames * 4;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(kRate);
  u32(kRate * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  std::mt19937 random(1);
  std::normal_distribution<double> noise(0.0, 2000.0);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double tone = 8000.0 * std::sin(2 * M_PI * (220.0 + 200.0 * t) * t);
    for (int channel = 0; channel < 2; ++channel) {
      const double v = std::clamp(tone + noise(random), -32768.0, 32767.0);
      u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
  }
  return static_cast<bool>(out);
}

// A 128 kbit/s MP3 of `length` seconds in `folder`: encoded music-like sound when lame or sox is
// installed, else silence.
fs::path makeSong(const fs::path& folder, double length) {
  const fs::path wave = folder / "bench.wav";
  const fs::path mp3 = folder / "bench.mp3";
  const bool haveLame = findOnPath("lame").has_value();
  const bool haveSox = findOnPath("sox").has_value();
  if ((haveLame || haveSox) && writeWave(wave, length)) {
    const bool encoded =
        haveLame ? runQuietly({"lame", "--quiet", "-b", "128", wave.string(), mp3.string()})
                 : runQuietly({"sox", wave.string(), "-C", "128", mp3.string()});
    if (encoded) {
      std::printf("file: %s-encoded tone and noise, 128 kbit/s\n", haveLame ? "lame" : "sox");
      return mp3;
    }
    std::printf("note: %s could not encode MP3\n", haveLame ? "lame" : "sox");
  } else {
    std::printf("note: neither lame nor sox is installed\n");
  }
  std::printf(
      "file: generated silence, 128 kbit/s (silent frames decode almost for free, so the\n"
      "      figure below is a floor, not what music costs)\n");
  vantro::sim::writeSilentMp3(mp3, length);
  return mp3;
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
  const fs::path song = argc > 2 ? fs::path(argv[2]) : makeSong(folder.path(), duration + 1);
  if (argc > 2) std::printf("file: %s\n", song.c_str());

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
  }

  const auto ffplay = findOnPath("ffplay");
  if (!ffplay) {
    std::printf("ffplay not found: the comparison ratio needs the ffmpeg package\n");
    return 0;
  }
  const auto wallBefore = std::chrono::steady_clock::now();
  const pid_t pid =
      spawn({ffplay->string(), "-nodisp", "-autoexit", "-loglevel", "quiet", song.string()});
  if (pid < 0) {
    std::printf("ffplay could not start\n");
    return 0;
  }
  rusage usage{};
  int status = 0;
  bool exited = false;
  while (std::chrono::steady_clock::now() - wallBefore < std::chrono::duration<double>(duration)) {
    if (wait4(pid, &status, WNOHANG, &usage) == pid) {
      exited = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!exited) {
    kill(pid, SIGTERM);
    wait4(pid, &status, 0, &usage);
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  const double cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  const double theirs = 100.0 * cpu / wall;
  std::printf("ffplay: %.3f%% of one core (CPU %.4f s over %.2f s)\n", theirs, cpu, wall);
  if (theirs > 0) {
    std::printf("ratio vantro/ffplay: %.3f (goal: under 0.5)\n", ours / theirs);
  }
  return 0;
}
