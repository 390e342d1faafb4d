// How much CPU the program's loop burns while nothing happens: the real-clock loop with the
// simulated client in a room of 20 people and five chat monitors watching, left alone for a while.
// An idle loop should block in the OS; the goal is well under half a percent of one core.
//
//   bench_idle_loop [SECONDS]   (default 30)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/ChatMonitor.h"
#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"
#include "sim/SimClient.h"

namespace {

constexpr int kPeopleInRoom = 20;  // the user among them
constexpr int kWatchers = 5;

}  // namespace

int main(int argc, char** argv) {
  using namespace vantro;
  const std::optional<double> secondsGiven = bench::secondsArgument(argc, argv, 1, 30);
  if (!secondsGiven) {
    std::fprintf(stderr, "usage: %s [SECONDS]\n", argv[0]);
    return 2;
  }
  const double seconds = *secondsGiven;

  platform::EventLoop loop(platform::ClockKind::Real);
  platform::WindowSystem windows(loop);
  platform::Processes processes;
  sim::SimClient client(loop, windows, processes);
  client.setScreenName("Me");
  client.addRoom("Lobby");
  for (int i = 1; i < kPeopleInRoom; ++i) client.addMember("Member" + std::to_string(i), "Lobby");
  client.start();

  core::ChatFeed feed(windows);
  std::vector<std::unique_ptr<core::Chat>> watchers;
  long lines = 0;
  for (int i = 0; i < kWatchers; ++i) {
    auto chat = std::make_unique<core::Chat>(feed);
    chat->ChatMsg = [&lines](const std::string&, const std::string&) { ++lines; };
    chat->BeginWatch();
    watchers.push_back(std::move(chat));
  }
  // Let whatever starting up queued run before measuring.
  loop.waitFor(0.1);

  const std::uint64_t pumpsBefore = loop.busyPumps();
  const double cpuBefore = bench::processCpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  loop.waitFor(seconds);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  const double cpu = bench::processCpuSeconds() - cpuBefore;

  std::printf("idle CPU: %.3f%% of one core over %g s\n", 100.0 * cpu / wall, seconds);
  std::printf("busy pumps: %llu (wall %.3f s, CPU %.6f s, %ld lines seen)\n",
              static_cast<unsigned long long>(loop.busyPumps() - pumpsBefore), wall, cpu, lines);
  return 0;
}
