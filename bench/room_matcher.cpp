// What the room-name matcher costs on each tick (Timer8 then Timer7, every 667 ms for as long as
// the program runs), in a full room of 23 people with 30 client windows open under the client's
// MDI client, the room last, so finding it walks past all the others:
//   - the look alone: the room's people read out of the client's process memory;
//   - a tick that finds the room and the partial name as the last one did (the idle case);
//   - a tick after a new partial name (the look and the match);
//   - a tick after someone joined or left (List9 refilled and matched; the simulated client's
//     own work for the join or leave is in it too).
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
#include "client/ClientWindows.h"
#include "core/RoomNameMatcher.h"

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

  core::RoomNameMatcher& matcher = program.matcher();
  client::RoomPeopleLook look;
  auto read = [&] {
    bot.client.lookAtRoomPeople(look);
    return static_cast<int>(look.entries.size());
  };
  if (read() != kPeopleInRoom) {
    std::fprintf(stderr, "the look found %d people, not %d\n", read(), kPeopleInRoom);
    return 1;
  }
  auto tick = [&] {
    matcher.Timer8_Timer();
    matcher.Timer7_Timer();
  };
  bot.form.Text1.Text = "son 2";
  tick();
  if (bot.form.Text2.Text != "Person 22" || bot.form.List9.ListCount() != kPeopleInRoom - 1) {
    std::fprintf(stderr, "the tick found \"%s\" among %d, not \"Person 22\" among %d\n",
                 bot.form.Text2.Text.c_str(), bot.form.List9.ListCount(), kPeopleInRoom - 1);
    return 1;
  }
  long partials = 0;
  auto tickAfterNewPartial = [&] {
    bot.form.Text1.Text = (++partials % 2 == 0) ? "son 2" : "son 1";
    tick();
  };
  long comings = 0;
  auto tickAfterJoinOrLeave = [&] {
    if (++comings % 2 == 0) {
      busy.client.memberLeaves("Newcomer");
    } else {
      busy.client.memberJoins("Newcomer");
    }
    tick();
  };

  microsecondsEach(warmUp, read);
  const double perRead = bestMicrosecondsEach(reads, read);
  microsecondsEach(warmUp, tick);
  const double perStillTick = bestMicrosecondsEach(reads, tick);
  microsecondsEach(warmUp, tickAfterNewPartial);
  const double perPartialTick = bestMicrosecondsEach(reads, tickAfterNewPartial);
  microsecondsEach(warmUp, tickAfterJoinOrLeave);
  const double perComingTick = bestMicrosecondsEach(reads, tickAfterJoinOrLeave);
  if (busy.processes.openHandleCount() != 0) {
    std::fprintf(stderr, "%zu process handles left open\n", busy.processes.openHandleCount());
    return 1;
  }

  std::printf("%d client windows, %d people in the room, %ld reads\n", kClientWindows,
              kPeopleInRoom, reads);
  std::printf("look at the people (read):       %8.3f us\n", perRead);
  std::printf("tick, nothing changed:           %8.3f us\n", perStillTick);
  std::printf("tick after a new partial name:   %8.3f us\n", perPartialTick);
  std::printf("tick after a join or a leave:    %8.3f us (with the client's own work)\n",
              perComingTick);
  std::printf("figure room_matcher_read %.4f us\n", perRead);
  std::printf("figure room_matcher_tick_still %.4f us\n", perStillTick);
  std::printf("figure room_matcher_tick_partial %.4f us\n", perPartialTick);
  std::printf("figure room_matcher_tick_joined %.4f us\n", perComingTick);
  return 0;
}
