// How much CPU playing a CD costs, beside playing an MP3: the real CD player plays a disc image
// (cue/bin, a tone under noise) through the process's audio output on SDL's dummy driver for a
// while, then the real media player plays the same sound as a 128 kbit/s MP3 for as long. Each
// figure is the process CPU over the wall time, as % of one core. A drive would add the reads
// and paranoia's checks; an image shows the player's own cost.
//
//   bench_cd_playback [SECONDS]   (default 20 s for each)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <random>
#include <string>

#include "BenchSong.h"
#include "BenchSupport.h"
#include "cd/RealCdPlayer.h"
#include "media/RealMediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

// A one-track image of `seconds` of tone and noise, like the benchmark song.
bool writeBenchDisc(const fs::path& cue, const fs::path& bin, double seconds) {
  constexpr int kRate = 44100;
  constexpr int kFramesPerSector = 588;
  const auto sectors = static_cast<std::size_t>(std::ceil(seconds * 75));
  std::string bytes;
  bytes.reserve(sectors * kFramesPerSector * 4);
  std::mt19937 random(1);
  std::normal_distribution<double> noise(0.0, 2000.0);
  for (std::size_t i = 0; i < sectors * kFramesPerSector; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double tone = 8000.0 * std::sin(2 * std::numbers::pi * 440.0 * t);
    for (int channel = 0; channel < 2; ++channel) {
      const auto sample = static_cast<std::uint16_t>(
          static_cast<std::int16_t>(std::clamp(tone + noise(random), -32768.0, 32767.0)));
      bytes += static_cast<char>(sample & 0xFF);
      bytes += static_cast<char>(sample >> 8);
    }
  }
  const std::string sheet = "FILE \"" + bin.filename().string() +
                            "\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n";
  return vantro::platform::writeFileAtomically(bin, bytes) &&
         vantro::platform::writeFileAtomically(cue, sheet);
}

// CPU share of one core while `play` runs for `seconds` of wall time.
template <typename Play>
double cpuWhile(vantro::platform::EventLoop& loop, double seconds, Play play) {
  const double cpuBefore = vantro::bench::processCpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  play();
  loop.waitFor(seconds);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  return 100.0 * (vantro::bench::processCpuSeconds() - cpuBefore) / wall;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vantro;
  const std::optional<double> durationGiven = bench::secondsArgument(argc, argv, 1, 20);
  if (!durationGiven) {
    std::fprintf(stderr, "usage: %s [SECONDS]\n", argv[0]);
    return 2;
  }
  const double duration = *durationGiven;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const bench::ScratchFolder folder("vantro-bench-cd");
  if (!folder.ready()) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path cue = folder.path() / "bench.cue";
  const fs::path song = folder.path() / "bench.mp3";
  if (!writeBenchDisc(cue, folder.path() / "bench.bin", duration + 2) ||
      !bench::writeBenchSong(song, duration + 2)) {
    std::fprintf(stderr, "cannot write the benchmark's disc image or song\n");
    return 1;
  }

  platform::EventLoop loop(platform::ClockKind::Real);
  double cdCpu = 0;
  {
    std::string failure;
    cd::RealCdPlayer player(
        loop, [&cue] { return cue.string(); },
        [&failure](const std::string& event) {
          if (event.rfind("cd error", 0) == 0) failure = event;
        });
    try {
      player.TrackCount();  // opened before the measure starts
      cdCpu = cpuWhile(loop, duration, [&] { player.PlayCd(); });
    } catch (const cd::CdFailed& failed) {
      std::fprintf(stderr, "cannot play the disc image: %s\n", failed.what());
      return 1;
    }
    if (!failure.empty()) std::printf("%s\n", failure.c_str());
    std::printf("cd image: %.3f%% of one core over %.1f s\n", cdCpu, duration);
    std::printf("figure cd_playback_cpu %.4f %%core\n", cdCpu);
  }
  // The output gives its device back after a short idle; the MP3 starts on a quiet process.
  loop.waitFor(1);
  {
    media::RealMediaPlayer player(loop);
    try {
      player.setFileName(song.string());
    } catch (const media::MediaRefused& refused) {
      std::fprintf(stderr, "cannot play the song: %s\n", refused.what());
      return 1;
    }
    const double mp3Cpu = cpuWhile(loop, duration, [&] { player.Play(); });
    std::printf("mp3: %.3f%% of one core over %.1f s\n", mp3Cpu, duration);
    std::printf("figure cd_playback_mp3_cpu %.4f %%core\n", mp3Cpu);
  }
  return 0;
}
