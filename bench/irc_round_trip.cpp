// The network room on loopback against a local ngircd: how long a command takes from the
// person's line reaching the channel to the bot's reply reaching another client there, from the
// person typing it, and from his typing while someone else talks 3 lines a second; then how much
// CPU the program uses while people in the channel send it 1,000 lines a second, and how long the
// person's command waits for its answer meanwhile.
//
// Usage: bench_irc_round_trip [ROUND_TRIPS] [FLOOD_SECONDS]
// Needs ngircd (Debian package ngircd).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The pacing lets a burst of four lines through, then one every two seconds: a pause after each
// command (its line and the reply) keeps the pacing out of the figures.
constexpr double kPacingPause = 4.2;

// Types `.mp3?` and returns the milliseconds until alice sees the answer; nullopt when none came.
std::optional<double> typedToAnswer(BotProcess& dj, RawClient& alice) {
  const std::size_t from = alice.seen();
  const auto typed = Clock::now();
  dj.type(".mp3?");
  if (alice.waitFor("total number of mp3s", 10, from).empty()) return std::nullopt;
  for (std::size_t at = from; at < alice.seen(); ++at) {
    if (alice.lines()[at].find("total number of mp3s") != std::string::npos) {
      return std::chrono::duration<double, std::milli>(alice.times()[at] - typed).count();
    }
  }
  return std::nullopt;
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
    alice.waitFor("no such line", kPacingPause);
  }
  if (millis.empty()) {
    std::fprintf(stderr, "no reply came\n");
    return 1;
  }
  std::sort(millis.begin(), millis.end());
  std::printf("round trips: %zu, fastest %.2f ms, slowest %.2f ms\n", millis.size(), millis.front(),
              millis.back());
  std::printf("figure irc_round_trip %.3f ms\n", millis[millis.size() / 2]);
  // With the person's typing: on the network the client takes a typed line at once.
  std::printf("figure irc_typed_to_reply %.3f ms\n", median(typedMillis));

  // The same while carol talks three lines a second.
  {
    RawClient carol(server.port(), "carol");
    carol.waitFor(" 001 ");
    carol.send("JOIN #music");
    carol.waitFor(" 366 ");
    std::atomic<bool> stop = false;
    std::thread talking([&carol, &stop] {
      for (int i = 0; !stop; ++i) {
        carol.send("PRIVMSG #music :just chatting " + std::to_string(i));
        std::this_thread::sleep_for(std::chrono::milliseconds(333));
      }
    });
    std::vector<double> busy;
    for (int i = 0; i < std::min(*trips, 10); ++i) {
      const std::optional<double> answer = typedToAnswer(dj, alice);
      if (!answer) break;
      busy.push_back(*answer);
      alice.waitFor("no such line", kPacingPause);
    }
    stop = true;
    talking.join();
    if (busy.empty()) {
      std::fprintf(stderr, "no reply came in the busy channel\n");
      return 1;
    }
    std::printf("figure irc_busy_channel_answer %.3f ms\n", median(busy));
  }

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
  // Half-way through the person types a command; its answer is the bot's line with the count.
  std::optional<Clock::time_point> typed;
  std::optional<double> floodAnswer;
  std::size_t heardFrom = 0;
  while (std::chrono::duration<double>(Clock::now() - begin).count() < *floodSeconds) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    if (!typed && elapsed >= *floodSeconds / 2) {
      typed = Clock::now();
      heardFrom = fromBot.lines().size();
      flooded.type(".mp3?");
    }
    if (typed && !floodAnswer) {
      for (std::size_t at = heardFrom; at < fromBot.lines().size(); ++at) {
        if (fromBot.lines()[at].find("total number of mp3s") != std::string::npos) {
          floodAnswer =
              std::chrono::duration<double, std::milli>(fromBot.times()[at] - *typed).count();
          break;
        }
      }
    }
    const long due = static_cast<long>(elapsed * kLinesPerSecond);
    std::string burst;
    for (; sent < due; ++sent) {
      burst += ":p" + std::to_string(sent % 10) + "!p@h PRIVMSG #music :flood line " +
               std::to_string(sent) + "\r\n";
    }
    if (!burst.empty()) ::send(fromBot.fd(), burst.data(), burst.size(), MSG_NOSIGNAL);
    flooded.drain(0.002);
    fromBot.drain(0.002);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  const double cpu = childCpuSeconds(flooded.pid()) - cpuBefore;
  flooded.drain(1.0);
  const std::size_t shown = flooded.seen() - shownBefore;
  std::printf("lines sent %ld in %.1f s, shown by the bot %zu\n", sent, wall, shown);
  std::printf("figure irc_flood_cpu %.4f %%core\n", 100.0 * cpu / wall);
  if (floodAnswer) {
    std::printf("figure irc_flood_answer %.3f ms\n", *floodAnswer);
  } else {
    std::printf("the command typed during the flood got no answer before it ended\n");
  }
  ::close(listener);
  return 0;
}
