// What one room line costs the bot's dispatch, with 30 client windows open under the client's MDI
// client: a line that is not a command, and one that is. The extra windows are opened before the
// welcome window and the room, so finding the screen name and the room walks past all of them.
// Lines go straight into Bot::intake on the virtual clock. The command is a stand-in bound for the
// run that only sets a label, so the figure is the dispatch alone; `.font?` is shown besides, and
// its figure includes the reply going through the simulated client (its waits are virtual and
// cost no time, the client's work is counted).
//
//   bench_dispatch [LINES]   (default 20000 of each kind)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchSupport.h"
#include "BusyClient.h"

namespace {

using namespace vantro;

constexpr int kClientWindows =
    30;  // "AOL Child" windows, the welcome window and the room among them

template <typename Work>
double microsecondsPerLine(long lines, Work&& work) {
  const auto before = std::chrono::steady_clock::now();
  for (long i = 0; i < lines; ++i) work();
  const auto elapsed = std::chrono::steady_clock::now() - before;
  return std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(lines);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> linesGiven = bench::countArgument(argc, argv, 1, 20'000, 10'000'000);
  if (!linesGiven) {
    std::fprintf(stderr, "usage: %s [LINES]   (1 to 10000000)\n", argv[0]);
    return 2;
  }
  const long lines = *linesGiven;
  const long warmUp = lines / 10 + 1;

  bench::BusyClient busy(kClientWindows, {"Bob"});
  sim::SimClient& client = busy.client;
  program::BotProgram& program = *busy.program;
  core::Bot& bot = program.bot();
  bot.form.Label24.Caption = ".";
  // A stand-in for a real command: it only takes its argument into a label.
  long handled = 0;
  bot.table1.bind("cmds", [&bot, &handled](const core::CommandLine& line) {
    bot.form.Label7.Caption = line.argument("cmds");
    ++handled;
  });

  if (!busy.ready()) {
    std::fprintf(stderr, "the bot does not see the client\n");
    return 1;
  }

  const std::string chatter = "anyone here seen the new mix? it is on the list";
  const std::string command = ".cmds Verdana";
  auto plainLine = [&] { bot.intake(bot.table1, "Bob", chatter); };
  auto commandLine = [&] { bot.intake(bot.table1, "Me", command); };
  auto fontQuery = [&] { bot.intake(bot.table1, "Me", ".font?"); };

  microsecondsPerLine(warmUp, plainLine);
  microsecondsPerLine(warmUp, commandLine);
  const double plain = microsecondsPerLine(lines, plainLine);
  handled = 0;
  const double dispatched = microsecondsPerLine(lines, commandLine);
  if (handled != lines) {
    std::fprintf(stderr, "the command ran %ld times, not %ld\n", handled, lines);
    return 1;
  }
  long shown = 0;
  client.onRoomLine = [&shown](const std::string&, const std::string&, const std::string&) {
    ++shown;
  };
  microsecondsPerLine(warmUp, fontQuery);
  const double query = microsecondsPerLine(lines, fontQuery);
  if (shown != warmUp + lines) {
    std::fprintf(stderr, "the room showed %ld replies, not %ld\n", shown, warmUp + lines);
    return 1;
  }

  std::printf("%d client windows, %ld lines of each kind\n", kClientWindows, lines);
  std::printf("not a command:          %8.3f us/line\n", plain);
  std::printf("command (sets a label): %8.3f us/line\n", dispatched);
  std::printf(".font? with its reply:  %8.3f us/line (reply through the client included)\n", query);
  std::printf("figure dispatch_plain %.4f us\n", plain);
  std::printf("figure dispatch_command %.4f us\n", dispatched);
  std::printf("figure dispatch_font_query %.4f us\n", query);
  return 0;
}
