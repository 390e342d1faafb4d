// How much CPU a paused song costs: the real player loads a song, plays a moment on SDL's dummy
// driver, pauses, and the process is left idle in the real-clock loop. Once the audio output's
// short idle has passed, no audio thread is left and the loop is blocked; the goal is under
// 0.01% of one core.
//
//   bench_paused_cpu [SECONDS]   (default 10)
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "media/AudioOutput.h"
#include "media/RealMediaPlayer.h"
#include "platform/EventLoop.h"
#include "sim/SilentMp3.h"

int main(int argc, char** argv) {
  using namespace vantro;
  namespace fs = std::filesystem;
  const std::optional<double> durationGiven = bench::secondsArgument(argc, argv, 1, 10);
  if (!durationGiven) {
    std::fprintf(stderr, "usage: %s [SECONDS]\n", argv[0]);
    return 2;
  }
  const double duration = *durationGiven;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);

  const bench::ScratchFolder folder("vantro-bench");
  if (!folder.ready()) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path song = folder.path() / "song.mp3";
  sim::writeSilentMp3(song, 5.0);

  {
    platform::EventLoop loop(platform::ClockKind::Real);
    media::RealMediaPlayer player(loop);
    player.setFileName(song.string());
    player.Play();
    loop.waitFor(0.3);
    player.Pause();
    const double held = player.CurrentPosition();
    loop.waitFor(media::AudioOutput::kReleaseAfterSeconds + 0.1);

    const std::uint64_t pumpsBefore = loop.busyPumps();
    const double cpuBefore = bench::processCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    loop.waitFor(duration);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = bench::processCpuSeconds() - cpuBefore;

    std::printf("driver: %s\n", media::RealMediaPlayer::audioDriver().c_str());
    std::printf("paused CPU: %.4f%% of one core over %g s (goal: under 0.01%%)\n",
                100.0 * cpu / wall, duration);
    std::printf("audio device released: %s\n",
                media::AudioOutput::process().deviceOpen() ? "no" : "yes");
    std::printf("busy pumps: %llu (wall %.3f s, CPU %.6f s, position held at %.3f s: %s)\n",
                static_cast<unsigned long long>(loop.busyPumps() - pumpsBefore), wall, cpu, held,
                player.CurrentPosition() == held ? "yes" : "no");
    std::printf("figure paused_cpu %.5f %%core\n", 100.0 * cpu / wall);
  }
  return 0;
}
