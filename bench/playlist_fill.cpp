// What a big MP3 folder costs: filling the playlist from it as start-up does (the file list reads
// the folder, then every full path goes into the playlist), set against `ls -f` listing the same
// folder as a child process; and what a `play` search over that playlist costs the bot.
// The folder holds empty files: listing never opens them.
// The searches go straight into Bot::intake on the virtual clock, so the replies' waits are
// virtual and cost no time; the figure is the search plus the client's work on the replies.
//
//   bench_playlist_fill [FILES]   (default 20000)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/Form1.h"
#include "media/VirtualMediaPlayer.h"
#include "platform/CaseFolding.h"
#include "platform/ChildProcess.h"
#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/Random.h"
#include "platform/WindowSystem.h"
#include "program/BotProgram.h"
#include "sim/SimClient.h"

namespace {

using namespace vantro;
namespace fs = std::filesystem;

constexpr int kFillRuns = 7;
constexpr int kListRuns = 7;
constexpr int kSearches = 200;
constexpr int kFoldedRuns = 50;

// Five digits, so "title 12345" names one song of 20000 and "title 1234" a few.
std::string songName(int n) {
  char name[64];
  std::snprintf(name, sizeof name, "Artist %05d - Title %05d.mp3", n, n);
  return name;
}

bool makeEmptyFiles(const fs::path& folder, int count) {
  for (int i = 0; i < count; ++i) {
    const fs::path file = folder / songName(i);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    ::close(fd);
  }
  return true;
}

double millisecondsSince(std::chrono::steady_clock::time_point before) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before)
      .count();
}

// Best of `runs` fills, each on a fresh window; making and dropping the window is not timed.
double bestFillMilliseconds(const fs::path& folder, int expected, int runs) {
  double best = std::numeric_limits<double>::infinity();
  for (int run = 0; run < runs; ++run) {
    auto form = std::make_unique<core::Form1>();
    const auto before = std::chrono::steady_clock::now();
    form->File1.setPath(folder);
    core::fillPlaylistFromFileList(*form);
    const double elapsed = millisecondsSince(before);
    if (form->List1.ListCount() != expected) {
      std::fprintf(stderr, "the playlist holds %d entries, not %d\n", form->List1.ListCount(),
                   expected);
      return -1;
    }
    best = std::min(best, elapsed);
  }
  return best;
}

// `ls -f FOLDER > /dev/null` from spawn to exit; -1 when it cannot run or fails.
double lsMilliseconds(const fs::path& folder) {
  const auto before = std::chrono::steady_clock::now();
  const std::optional<pid_t> child =
      platform::startChild({{"/bin/ls", "-f", folder.string()}, {}, {}, {}});
  if (!child) return -1;
  const std::optional<int> status = platform::waitForChild(*child);
  const double elapsed = millisecondsSince(before);
  if (status != 0) return -1;
  return elapsed;
}

double bestLsMilliseconds(const fs::path& folder, int runs) {
  double best = std::numeric_limits<double>::infinity();
  for (int run = 0; run < runs; ++run) {
    const double elapsed = lsMilliseconds(folder);
    if (elapsed < 0) return -1;
    best = std::min(best, elapsed);
  }
  return best;
}

// The playlist's paths with every tenth name written with accents and capitals, as a library of
// songs from many languages has them.
std::vector<std::string> withAccentedNames(const std::vector<std::string>& paths) {
  std::vector<std::string> mixed = paths;
  for (std::size_t i = 0; i < mixed.size(); i += 10) {
    const std::size_t slash = mixed[i].rfind('/');
    char name[96];
    std::snprintf(name, sizeof name, "Björk Guðmundsdóttir %05zu - Jóga Über Élan %05zu.mp3", i, i);
    mixed[i] = mixed[i].substr(0, slash + 1) + name;
  }
  return mixed;
}

// Milliseconds one FoldedSearch of `query` takes over all of `texts` (best of `runs`); the query
// is folded inside the timing, as a command folds it once per search.
double bestFoldedSearchMilliseconds(const std::vector<std::string>& texts, const char* query,
                                    int runs, long& found) {
  double best = std::numeric_limits<double>::infinity();
  for (int run = 0; run < runs; ++run) {
    const auto before = std::chrono::steady_clock::now();
    const platform::FoldedSearch search(query);
    long hits = 0;
    for (const std::string& text : texts) hits += search.foundIn(text) ? 1 : 0;
    best = std::min(best, millisecondsSince(before));
    found = hits;
  }
  return best;
}

template <typename Work>
double millisecondsEach(int times, Work&& work) {
  const auto before = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) work();
  return millisecondsSince(before) / static_cast<double>(times);
}

}  // namespace

int main(int argc, char** argv) {
  int files = 20'000;
  if (const std::optional<int> asked = bench::countArgument(argc, argv, 1, files, 100'000)) {
    files = *asked;
  } else {
    std::fprintf(stderr, "usage: %s [FILES]   (1 to 100000)\n", argv[0]);
    return 2;
  }

  const bench::ScratchFolder music("vantro-bench-mp3");
  if (!music.ready() || !makeEmptyFiles(music.path(), files)) {
    std::fprintf(stderr, "cannot make %d files in a temporary folder\n", files);
    return 1;
  }

  // Warm the folder into the cache once for both sides.
  if (bestFillMilliseconds(music.path(), files, 1) < 0) return 1;
  const double fill = bestFillMilliseconds(music.path(), files, kFillRuns);
  if (fill < 0) return 1;
  const double ls = bestLsMilliseconds(music.path(), kListRuns);
  if (ls < 0) {
    std::fprintf(stderr, "/bin/ls -f did not run\n");
    return 1;
  }

  // The bot as it runs in the room: the client signed on, which puts the user in a room.
  platform::EventLoop loop(platform::ClockKind::Virtual);
  platform::WindowSystem windows(loop);
  platform::Processes processes;
  sim::SimClient client(loop, windows, processes);
  client.setScreenName("Me");
  client.start();

  const bench::ScratchFolder home("vantro-bench");
  // The bench never asks; a box would be answered Yes.
  bench::YesBoxes boxes;
  platform::Random random(1);
  program::BotProgram program(
      core::BotServices{loop, windows, processes, boxes, random, home.path(), {}},
      std::make_unique<media::VirtualMediaPlayer>(loop));
  core::Bot& bot = program.bot();
  bot.form.Label24.Caption = ".";
  bot.form.File1.setPath(music.path());
  core::fillPlaylistFromFileList(bot.form);
  if (bot.client.OwnScreenName() != "Me" || bot.client.FindChatRoom() == 0) {
    std::fprintf(stderr, "the bot does not see the client\n");
    return 1;
  }

  long shown = 0;
  client.onRoomLine = [&shown](const std::string&, const std::string&, const std::string&) {
    ++shown;
  };
  // Replies each kind of search gives, checked after a first run that also warms up.
  auto repliesOf = [&](const std::string& line) {
    shown = 0;
    bot.intake(bot.table1, "Me", line);
    return shown;
  };
  const std::string none = ".play zzz";
  const std::string one = ".play title 12345";
  const std::string several = ".play title 1234";
  const long noneReplies = repliesOf(none);
  const long oneReplies = repliesOf(one);
  const long severalReplies = repliesOf(several);
  const int severalMatches = bot.form.List2.ListCount();
  if (noneReplies != 1) {
    std::fprintf(stderr, "\"%s\" gave %ld replies, not 1\n", none.c_str(), noneReplies);
    return 1;
  }
  if (files > 12345 && oneReplies != 1) {
    std::fprintf(stderr, "\"%s\" gave %ld replies, not 1\n", one.c_str(), oneReplies);
    return 1;
  }

  const double noneMs = millisecondsEach(kSearches, [&] { bot.intake(bot.table1, "Me", none); });
  const double oneMs = millisecondsEach(kSearches, [&] { bot.intake(bot.table1, "Me", one); });
  const double severalMs =
      millisecondsEach(kSearches, [&] { bot.intake(bot.table1, "Me", several); });

  const std::vector<std::string>& paths = bot.form.List1.items();
  const std::vector<std::string> mixed = withAccentedNames(paths);
  long asciiFound = 0;
  long mixedFound = 0;
  long accentFound = 0;
  const double foldedAscii =
      bestFoldedSearchMilliseconds(paths, "Title 12345", kFoldedRuns, asciiFound);
  const double foldedMixed =
      bestFoldedSearchMilliseconds(mixed, "Title 12345", kFoldedRuns, mixedFound);
  const double foldedAccent =
      bestFoldedSearchMilliseconds(mixed, "JÓGA ÜBER", kFoldedRuns, accentFound);

  std::printf("%d files, playlist of %d entries\n", files, bot.form.List1.ListCount());
  std::printf("fill the playlist (setPath + fill): %9.3f ms (best of %d)\n", fill, kFillRuns);
  std::printf("ls -f FOLDER > /dev/null:           %9.3f ms (best of %d, spawn to exit)\n", ls,
              kListRuns);
  std::printf("ratio fill / ls:                    %9.2f\n", fill / ls);
  std::printf("play search, %d of each (ms/search):\n", kSearches);
  std::printf("  %-20s %9.3f  no match, 1 reply\n", none.c_str(), noneMs);
  std::printf("  %-20s %9.3f  1 match, the song started, 1 reply\n", one.c_str(), oneMs);
  std::printf("  %-20s %9.3f  %d matches listed, %ld replies\n", several.c_str(), severalMs,
              severalMatches, severalReplies);
  std::printf("FoldedSearch over the %zu paths (ms/search, best of %d):\n", paths.size(),
              kFoldedRuns);
  std::printf("  %-28s %9.4f  all ASCII, %ld found\n", "\"Title 12345\"", foldedAscii, asciiFound);
  std::printf("  %-28s %9.4f  10%% accented names, %ld found\n", "\"Title 12345\"", foldedMixed,
              mixedFound);
  std::printf("  %-28s %9.4f  10%% accented names, %ld found\n", "\"JÓGA ÜBER\"", foldedAccent,
              accentFound);

  std::printf("figure playlist_fill %.3f ms\n", fill);
  std::printf("figure ls_f %.3f ms\n", ls);
  std::printf("figure play_search_none %.4f ms\n", noneMs);
  std::printf("figure play_search_one %.4f ms\n", oneMs);
  std::printf("figure play_search_several %.4f ms\n", severalMs);
  std::printf("figure folded_search_ascii %.4f ms\n", foldedAscii);
  std::printf("figure folded_search_accented %.4f ms\n", foldedMixed);
  std::printf("figure folded_search_accented_query %.4f ms\n", foldedAccent);
  return 0;
}
