// A room in a flood: members say 1,000 lines a second for 60 seconds of the virtual clock while
// auto-ignore is on with 100 trigger words, with 30 client windows open. Every line takes the
// whole road (the client's room view, the chat monitor, intake, auto-ignore); one line in 500
// holds a trigger word, said by each member in turn, so members get ignored through the client's
// windows as it goes. Half-way through, the user types a command and the time until its answer
// shows in the room is taken, on the virtual clock (what a person in the room would wait) and on
// the real one. Printed: lines handled per real second, the CPU they took, resident memory at the
// start and the end, and how many of the members who said a trigger word end up ignored (all of
// them, and nobody else, or the run fails).
//
//   bench_flood [SECONDS] [LINES_PER_SECOND]   (default 60 and 1000)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "BusyClient.h"

namespace {

using namespace vantro;

constexpr int kClientWindows = 30;
constexpr int kTriggerWords = 100;
constexpr int kMembers = 40;
constexpr long kTriggerEvery = 500;

}  // namespace

int main(int argc, char** argv) {
  const std::optional<double> secondsGiven = bench::secondsArgument(argc, argv, 1, 60);
  const std::optional<int> rateGiven = bench::countArgument(argc, argv, 2, 1000, 100'000);
  if (!secondsGiven || !rateGiven) {
    std::fprintf(stderr, "usage: %s [SECONDS] [LINES_PER_SECOND]\n", argv[0]);
    return 2;
  }
  const double floodSeconds = *secondsGiven;
  const int rate = *rateGiven;

  std::vector<std::string> members;
  for (int i = 0; i < kMembers; ++i) members.push_back("Member" + std::to_string(i));
  bench::BusyClient busy(kClientWindows, members);
  sim::SimClient& client = busy.client;
  core::Bot& bot = busy.bot();
  platform::EventLoop& loop = busy.loop;
  if (!busy.ready()) {
    std::fprintf(stderr, "the bot does not see the client\n");
    return 1;
  }
  busy.writeHomeFile("dIr3.ini", "[trig]\r\nTIG=.\r\n");
  busy.program->start();

  std::string words;
  for (int i = 0; i < kTriggerWords; ++i) words += "badword" + std::to_string(i) + "\r\n";
  busy.writeHomeFile("Listy.txt", words);
  client.userSends(".axon");
  loop.waitUntil(loop.now() + 5);
  if (bot.form.List7.ListCount() != kTriggerWords || !bot.Chat5.watching()) {
    std::fprintf(stderr, "axon loaded %d words, not %d\n", bot.form.List7.ListCount(),
                 kTriggerWords);
    return 1;
  }

  // The command's answer: the first line of the user's in the room after it was typed.
  const std::string command = ".mode";
  double typedAt = -1, answeredAt = -1;
  std::chrono::steady_clock::time_point typedReal{}, answeredReal{};
  long shownLines = 0, autoIgnored = 0;
  client.onRoomLine = [&](const std::string&, const std::string& name, const std::string& text) {
    ++shownLines;
    if (name == "Me" && text.find("auto xed") != std::string::npos) ++autoIgnored;
    if (typedAt >= 0 && answeredAt < 0 && name == "Me" && text.find(command) == std::string::npos) {
      answeredAt = loop.now();
      answeredReal = std::chrono::steady_clock::now();
    }
  };

  const long lines = static_cast<long>(floodSeconds * rate);
  long said = 0;
  const double start = loop.now();
  // Timers tick at most every 10 ms: each tick says that tick's share of lines.
  const double tick = platform::Timer::kMinimumInterval;
  const long perTick = std::max(1L, std::lround(rate * tick));
  std::set<std::string> triggered;  // the members who said a trigger word
  platform::Timer flood(loop, tick, [&] {
    for (long i = 0; i < perTick && said < lines; ++i, ++said) {
      const bool trigger = said % kTriggerEvery == kTriggerEvery - 1;
      // Trigger lines go round the members in turn; every member says his share of the rest.
      const long speaker = trigger ? said / kTriggerEvery : said;
      const std::string& member = members[static_cast<std::size_t>(speaker % kMembers)];
      if (trigger) triggered.insert(member);
      const std::string text = trigger
                                   ? "you are a badword" + std::to_string(said % kTriggerWords)
                                   : "line " + std::to_string(said) + " of the flood, nothing more";
      client.memberSays(member, text);
    }
  });
  platform::Timer* typistTimer = nullptr;
  platform::Timer typist(loop, floodSeconds / 2, [&] {
    typistTimer->setEnabled(false);
    typedAt = loop.now();
    typedReal = std::chrono::steady_clock::now();
    client.userSends(command);
  });
  typistTimer = &typist;

  const double rssStart = bench::residentMiB();
  const double cpuStart = bench::processCpuSeconds();
  const auto realStart = std::chrono::steady_clock::now();
  flood.setEnabled(true);
  typist.setEnabled(true);
  loop.waitUntil(start + floodSeconds + 1);
  flood.setEnabled(false);
  const double realSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
  const double cpuSeconds = bench::processCpuSeconds() - cpuStart;
  const double rssEnd = bench::residentMiB();

  if (said != lines) {
    std::fprintf(stderr, "only %ld of %ld lines were said\n", said, lines);
    return 1;
  }
  if (answeredAt < 0) {
    std::fprintf(stderr, "the command typed during the flood was never answered\n");
    return 1;
  }
  int ignored = 0;
  int ignoredWithoutTrigger = 0;
  for (const std::string& member : members) {
    if (!client.isIgnored(member)) continue;
    ++ignored;
    if (triggered.count(member) == 0) ++ignoredWithoutTrigger;
  }
  const double answerVirtual = answeredAt - typedAt;
  const double answerReal = std::chrono::duration<double>(answeredReal - typedReal).count();
  const double perSecond = static_cast<double>(lines) / realSeconds;

  std::printf("%ld lines in %.0f virtual s (%d/s), %d client windows, %d trigger words\n", lines,
              floodSeconds, rate, kClientWindows, kTriggerWords);
  std::printf("handled in %.2f real s: %.0f lines/s, CPU %.2f s (%.1f us/line)\n", realSeconds,
              perSecond, cpuSeconds, cpuSeconds / static_cast<double>(lines) * 1e6);
  std::printf(
      "room lines shown %ld; auto-ignore told the room %ld times; members ignored %d of the %zu "
      "who said a trigger word (%d in the room)\n",
      shownLines, autoIgnored, ignored - ignoredWithoutTrigger, triggered.size(), kMembers);
  std::printf("resident memory: %.1f MiB at the start, %.1f MiB at the end\n", rssStart, rssEnd);
  std::printf("%s answered after %.3f virtual s (%.3f ms real)\n", command.c_str(), answerVirtual,
              answerReal * 1e3);
  std::printf("figure flood_lines_per_second %.0f lines/s\n", perSecond);
  std::printf("figure flood_cpu_per_line %.3f us\n", cpuSeconds / static_cast<double>(lines) * 1e6);
  std::printf("figure flood_rss_start %.1f MiB\n", rssStart);
  std::printf("figure flood_rss_end %.1f MiB\n", rssEnd);
  std::printf("figure flood_answer_virtual %.3f s\n", answerVirtual);
  std::printf("figure flood_answer_real %.3f ms\n", answerReal * 1e3);
  if (ignoredWithoutTrigger > 0 || ignored != static_cast<int>(triggered.size())) {
    std::fprintf(stderr,
                 "FAILED: %d ignored, %zu said a trigger word, %d of those ignored did not\n",
                 ignored, triggered.size(), ignoredWithoutTrigger);
    return 1;
  }
  return 0;
}
