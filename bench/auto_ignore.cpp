// What auto-ignore costs the bot for each room line while it is on: a member's line checked
// against 100 trigger words that it does not hold (the common case), with the same 30 client
// windows as the dispatch benchmark, so finding the user's screen name walks past all of them.
// Lines go straight to Chat5's handler on the virtual clock. Beside it, what a 10 MB Listy.txt
// costs: loading it with axon (short words, and one quote that never closes) and one room line
// checked against the short words.
//
//   bench_auto_ignore [LINES]   (default 20000)
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "BusyClient.h"

namespace {

using namespace vantro;

// "AOL Child" windows, the welcome window and the room among them.
constexpr int kClientWindows = 30;
constexpr int kTriggerWords = 100;
constexpr std::size_t kBigFileBytes = 10 * 1000 * 1000;

template <typename Work>
double secondsFor(long times, Work&& work) {
  const auto before = std::chrono::steady_clock::now();
  for (long i = 0; i < times; ++i) work();
  const auto elapsed = std::chrono::steady_clock::now() - before;
  return std::chrono::duration<double>(elapsed).count();
}

bool writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

// Short words, ten to a line, commas between them, up to `bytes`.
std::string shortWords(std::size_t bytes) {
  std::string text;
  text.reserve(bytes + 16);
  for (long i = 0; text.size() < bytes; ++i)
    text += "w" + std::to_string(i % 1000) + (i % 10 == 9 ? "\r\n" : ",");
  return text;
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
  if (!busy.ready()) {
    std::fprintf(stderr, "the bot does not see the client\n");
    return 1;
  }
  const std::filesystem::path listy = busy.home.path() / "Listy.txt";
  auto axon = [&bot] { bot.intake(bot.table2, "Me", ".axon"); };

  // 100 trigger words, some of them phrases.
  std::string words;
  for (int i = 0; i < kTriggerWords; ++i) {
    words += (i % 3 == 0 ? "bad phrase " : "badword") + std::to_string(i) + "\r\n";
  }
  if (!writeFile(listy, words)) return 1;
  axon();
  if (bot.form.List7.ListCount() != kTriggerWords || !bot.Chat5.watching()) {
    std::fprintf(stderr, "axon loaded %d words, not %d\n", bot.form.List7.ListCount(),
                 kTriggerWords);
    return 1;
  }

  long shown = 0;
  client.onRoomLine = [&shown](const std::string&, const std::string&, const std::string&) {
    ++shown;
  };
  const std::string chatter = "anyone here seen the new mix? it is on the list";
  auto checkLine = [&bot, &chatter] { bot.Chat5.ChatMsg("Bob", chatter); };
  secondsFor(warmUp, checkLine);
  const double perLine = secondsFor(lines, checkLine) / static_cast<double>(lines) * 1e6;
  if (shown != 0) {
    std::fprintf(stderr, "a line that holds no trigger word was answered\n");
    return 1;
  }

  // A 10 MB file of short words.
  if (!writeFile(listy, shortWords(kBigFileBytes))) return 1;
  const double loadShort = secondsFor(1, axon);
  const int shortCount = bot.form.List7.ListCount();
  const double lineAgainstShort = secondsFor(1, checkLine);

  // A 10 MB file whose quote never closes: one entry.
  if (!writeFile(listy, "\"" + std::string(kBigFileBytes - 1, 'x'))) return 1;
  const double loadQuote = secondsFor(1, axon);
  const int quoteCount = bot.form.List7.ListCount();

  std::printf("%d client windows, %d trigger words, %ld lines\n", kClientWindows, kTriggerWords,
              lines);
  std::printf("a line holding none of them:        %10.3f us/line\n", perLine);
  std::printf("axon, 10 MB of short words:         %10.1f ms (%d words)\n", loadShort * 1e3,
              shortCount);
  std::printf("a line against those words:         %10.1f ms\n", lineAgainstShort * 1e3);
  std::printf("axon, 10 MB in an unclosed quote:   %10.1f ms (%d entry)\n", loadQuote * 1e3,
              quoteCount);
  std::printf("figure auto_ignore_line %.4f us\n", perLine);
  std::printf("figure auto_ignore_load_10mb_words %.1f ms\n", loadShort * 1e3);
  std::printf("figure auto_ignore_line_10mb_words %.1f ms\n", lineAgainstShort * 1e3);
  std::printf("figure auto_ignore_load_10mb_quote %.1f ms\n", loadQuote * 1e3);
  return 0;
}
