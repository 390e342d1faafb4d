// How much CPU the whole program burns while nothing happens: the bot as the terminal front end
// runs it (the real-clock loop, the real media player, the jukebox and its timers, the chat
// monitors) on the simulated client in a room of 20 people, started up on a fresh demo program
// directory, nothing playing, left alone for a while. An idle program should block in the OS;
// the goal is under 0.01% of one core.
//
//   bench_idle_loop [SECONDS]   (default 30)
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "media/RealMediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/Random.h"
#include "platform/WindowSystem.h"
#include "program/BotProgram.h"
#include "program/ProgramDirectory.h"
#include "sim/SimClient.h"

namespace {

constexpr int kPeopleInRoom = 20;  // the user among them
constexpr double kStartUpSeconds = 2.0;

}  // namespace

int main(int argc, char** argv) {
  using namespace vantro;
  const std::optional<double> secondsGiven = bench::secondsArgument(argc, argv, 1, 30);
  if (!secondsGiven) {
    std::fprintf(stderr, "usage: %s [SECONDS]\n", argv[0]);
    return 2;
  }
  const double seconds = *secondsGiven;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);

  const bench::ScratchFolder home("vantro-bench-idle");
  if (!home.ready() || !program::prepareDemoProgramDirectory(home.path())) {
    std::fprintf(stderr, "cannot make a program directory\n");
    return 1;
  }

  platform::EventLoop loop(platform::ClockKind::Real);
  platform::WindowSystem windows(loop);
  platform::Processes processes;
  sim::SimClient client(loop, windows, processes);
  client.setScreenName("Me");
  client.addRoom("Lobby");
  for (int i = 1; i < kPeopleInRoom; ++i) client.addMember("Member" + std::to_string(i), "Lobby");
  client.start();

  // "Are you online?" is answered Yes.
  bench::YesBoxes boxes;
  platform::Random random(1);
  program::BotProgram program(
      core::BotServices{loop, windows, processes, boxes, random, home.path(), {}},
      std::make_unique<media::RealMediaPlayer>(loop));
  long lines = 0;
  client.onRoomLine = [&lines](const std::string&, const std::string&, const std::string&) {
    ++lines;
  };
  program.start();
  // Let start-up's replies reach the room before measuring.
  loop.waitFor(kStartUpSeconds);
  const long startUpLines = lines;

  const std::uint64_t pumpsBefore = loop.busyPumps();
  const double cpuBefore = bench::processCpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  loop.waitFor(seconds);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  const double cpu = bench::processCpuSeconds() - cpuBefore;
  const double share = 100.0 * cpu / wall;

  std::printf("playlist of %d songs, %ld start-up lines, nothing playing\n",
              program.bot().form.List1.ListCount(), startUpLines);
  std::printf("idle CPU: %.4f%% of one core over %g s (goal: under 0.01%%)\n", share, seconds);
  std::printf("busy pumps: %llu (wall %.3f s, CPU %.6f s, %ld lines seen while idle)\n",
              static_cast<unsigned long long>(loop.busyPumps() - pumpsBefore), wall, cpu,
              lines - startUpLines);
  std::printf("figure idle_cpu %.5f %%core\n", share);
  return 0;
}
