// What the room-name matcher costs on each tick: reading the room's people out of the client's
// process memory (Timer8's CopyRoomMembers), in a full room of 23 people with 30 client windows
// open under the client's MDI client, the room last, so finding it walks past all the others.
// Shown besides: a whole look for a partial name (the read and the match, as lookFor does it).
// Each figure is the best of five rounds.
//
//   bench_room_matcher [READS]   (default 20000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "BusyClient.h"
#include "platform/Controls.h"

namespace {

using namespace vantro;

// "AOL Child" windows, the welcome window and the room among them.
constexpr int kClientWindows = 30;
constexpr int kPeopleInRoom = 23;  // a full room, the user among them

constexpr int kRounds = 5;

template <typename Work>
double microsecondsEach(long times, Work&& work) {
  const auto before = std::chrono::steady_clock::now();
  for (long i = 0; i < times; ++i) work();
  const auto elapsed = std::chrono::steady_clock::now() - before;
  return std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(times);
}

// The best of a few rounds: other work on the machine only ever makes a round slower.
template <typename Work>
double bestMicrosecondsEach(long times, Work&& work) {
  double best = microsecondsEach(times / kRounds + 1, work);
  for (int round = 1; round < kRounds; ++round) {
    best = std::min(best, microsecondsEach(times / kRounds + 1, work));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> readsGiven = bench::countArgument(argc, argv, 1, 20'000, 10'000'000);
  if (!readsGiven) {
    std::fprintf(stderr, "usage: %s [READS]   (1 to 10000000)\n", argv[0]);
    return 2;
  }
  const long reads = *readsGiven;
  const long warmUp = reads / 10 + 1;

  std::vector<std::string> members;
  for (int i = 1; i < kPeopleInRoom; ++i) members.push_back("Person " + std::to_string(i));
  bench::BusyClient busy(kClientWindows, members);
  program::BotProgram& program = *busy.program;
  core::Bot& bot = program.bot();

  if (!busy.ready()) {
    std::fprintf(stderr, "the bot does not see the client\n");
    return 1;
  }

  // As Timer8 does: a fresh list filled from the room.
  auto read = [&] {
    platform::ListBox people;
    bot.client.CopyRoomMembers(people);
    return people.ListCount();
  };
  if (read() != kPeopleInRoom - 1) {
    std::fprintf(stderr, "the read found %d people, not %d\n", read(), kPeopleInRoom - 1);
    return 1;
  }
  auto look = [&] { program.matcher().lookFor("son 2"); };

  microsecondsEach(warmUp, read);
  const double perRead = bestMicrosecondsEach(reads, read);
  microsecondsEach(warmUp, look);
  const double perLook = bestMicrosecondsEach(reads, look);
  if (bot.form.Text2.Text != "Person 22") {
    std::fprintf(stderr, "the look found \"%s\", not \"Person 22\"\n", bot.form.Text2.Text.c_str());
    return 1;
  }
  if (busy.processes.openHandleCount() != 0) {
    std::fprintf(stderr, "%zu process handles left open\n", busy.processes.openHandleCount());
    return 1;
  }

  std::printf("%d client windows, %d people in the room, %ld reads\n", kClientWindows,
              kPeopleInRoom, reads);
  std::printf("people-list read (Timer8):  %8.3f us/read\n", perRead);
  std::printf("look for a partial name:    %8.3f us/look (the read and the match)\n", perLook);
  std::printf("figure room_matcher_read %.4f us\n", perRead);
  std::printf("figure room_matcher_look %.4f us\n", perLook);
  return 0;
}
