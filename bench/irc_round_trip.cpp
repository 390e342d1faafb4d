// The network room on loopback against a local ngircd: how long a command takes from the
// person's line reaching the channel to the bot's reply reaching another client there, and how
// much CPU the program uses while people in the channel send it 1,000 lines a second.
//
// Usage: bench_irc_round_trip [ROUND_TRIPS] [FLOOD_SECONDS]
// Needs ngircd (Debian package ngircd).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/support/LocalIrc.h"
#include "BenchSupport.h"
#include "program/ProgramDirectory.h"

namespace {

using namespace vantro;
using irc::testutil::BotProcess;
using irc::testutil::Clock;
using irc::testutil::LocalServer;
using irc::testutil::RawClient;

// CPU seconds a child has used so far, from /proc.
double childCpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double utime = 0;
  double stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) {
      stime = std::stod(field);
      break;
    }
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const auto trips = bench::countArgument(argc, argv, 1, 20, 1000);
  const auto floodSeconds = bench::secondsArgument(argc, argv, 2, 10);
  if (!trips || !floodSeconds) {
    std::fprintf(stderr, "usage: bench_irc_round_trip [ROUND_TRIPS] [FLOOD_SECONDS]\n");
    return 2;
  }
  bench::ScratchFolder folder("vantro-bench-irc");
  bench::ScratchFolder home("vantro-bench-irc-home");
  if (!folder.ready() || !home.ready() || !program::prepareDemoProgramDirectory(home.path())) {
    std::fprintf(stderr, "cannot make the folders\n");
    return 1;
  }
  LocalServer server(folder.path(), irc::testutil::freePort());
  if (!server.start()) {
    std::fprintf(stderr, "ngircd did not start\n");
    return 1;
  }
  RawClient alice(server.port(), "alice");
  alice.waitFor(" 001 ");
  alice.send("JOIN #music");
  alice.waitFor(" 366 ");
  BotProcess dj({"--home", home.path().string(), "--line", "--online", "yes", "--irc",
                 "127.0.0.1:" + std::to_string(server.port()), "--no-tls", "--nick", "DJ",
                 "--channel", "music"});
  if (dj.waitFor("room \"#music\" entered", 15).empty()) {
    std::fprintf(stderr, "the bot did not join\n");
    return 1;
  }

  std::vector<double> millis;
  std::vector<double> typedMillis;
  for (int i = 0; i < *trips; ++i) {
    const std::size_t from = alice.seen();
    const auto typed = Clock::now();
    dj.type(".mp3?");
    if (alice.waitFor("total number of mp3s", 10, from).empty()) break;
    // From the person's line reaching the channel to the reply reaching it.
    std::optional<Clock::time_point> sent;
    std::optional<Clock::time_point> answered;
    for (std::size_t at = from; at < alice.seen(); ++at) {
      const std::string& line = alice.lines()[at];
      if (!sent && line.find("PRIVMSG #music :.mp3?") != std::string::npos)
        sent = alice.times()[at];
      if (sent && line.find("total number of mp3s") != std::string::npos) {
        answered = alice.times()[at];
        break;
      }
    }
    if (!sent || !answered) break;
    millis.push_back(std::chrono::duration<double, std::milli>(*answered - *sent).count());
    typedMillis.push_back(std::chrono::duration<double, std::milli>(*answered - typed).count());
    // Flood control lets two lines a second through once its burst is spent: a pause keeps it
    // out of the figure.
    alice.waitFor("no such line", 1.2);
  }
  if (millis.empty()) {
    std::fprintf(stderr, "no reply came\n");
    return 1;
  }
  std::sort(millis.begin(), millis.end());
  std::printf("round trips: %zu, fastest %.2f ms, slowest %.2f ms\n", millis.size(), millis.front(),
              millis.back());
  std::printf("figure irc_round_trip %.3f ms\n", millis[millis.size() / 2]);
  // With the person's typing: the client waits for a quiet room before it takes a typed line.
  std::sort(typedMillis.begin(), typedMillis.end());
  std::printf("figure irc_typed_to_reply %.3f ms\n", typedMillis[typedMillis.size() / 2]);

  // The flood comes from a server of the benchmark's own: a real server would throttle its
  // senders long before 1,000 lines a second.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(listener, 1);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  BotProcess flooded({"--home", home.path().string(), "--line", "--online", "yes", "--irc",
                      "127.0.0.1:" + std::to_string(ntohs(address.sin_port)), "--no-tls", "--nick",
                      "DJ", "--channel", "music"});
  pollfd waiting{listener, POLLIN, 0};
  if (::poll(&waiting, 1, 10'000) <= 0) {
    std::fprintf(stderr, "the bot did not connect\n");
    return 1;
  }
  irc::testutil::LineSource fromBot(::accept(listener, nullptr, nullptr));
  auto say = [&fromBot](const std::string& text) {
    const std::string line = text + "\r\n";
    return ::send(fromBot.fd(), line.data(), line.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(line.size());
  };
  fromBot.waitFor("USER", 10);
  say(":srv 001 DJ :Welcome");
  fromBot.waitFor("JOIN #music", 10);
  say(":DJ!dj@localhost JOIN #music");
  say(":srv 353 DJ = #music :DJ p0 p1 p2 p3 p4 p5 p6 p7 p8 p9");
  say(":srv 366 DJ #music :End");
  if (flooded.waitFor("room \"#music\" entered", 10).empty()) {
    std::fprintf(stderr, "the bot did not enter the room\n");
    return 1;
  }
  flooded.drain(1.0);
  constexpr double kLinesPerSecond = 1000;
  const std::size_t shownBefore = flooded.seen();
  const double cpuBefore = childCpuSeconds(flooded.pid());
  const auto begin = Clock::now();
  long sent = 0;
  while (std::chrono::duration<double>(Clock::now() - begin).count() < *floodSeconds) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    const long due = static_cast<long>(elapsed * kLinesPerSecond);
    std::string burst;
    for (; sent < due; ++sent) {
      burst += ":p" + std::to_string(sent % 10) + "!p@h PRIVMSG #music :flood line " +
               std::to_string(sent) + "\r\n";
    }
    if (!burst.empty()) ::send(fromBot.fd(), burst.data(), burst.size(), MSG_NOSIGNAL);
    flooded.drain(0.002);
    fromBot.drain(0);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  const double cpu = childCpuSeconds(flooded.pid()) - cpuBefore;
  flooded.drain(1.0);
  const std::size_t shown = flooded.seen() - shownBefore;
  std::printf("lines sent %ld in %.1f s, shown by the bot %zu\n", sent, wall, shown);
  std::printf("figure irc_flood_cpu %.4f %%core\n", 100.0 * cpu / wall);
  ::close(listener);
  return 0;
}
