// A day of playing on the virtual clock: 20,000 songs in the music folder, the first half of the
// day in order (apon), the second half at random (aron), and the user typing a command every few
// seconds all day, as a person types (program::Typist: into an empty input box, when the room has
// been quiet for a moment). Every song end must be announced once, never twice, and must start the
// next song; the run fails loudly at the first song end that is announced twice or missed.
// Printed: the songs played and announced, the commands answered, the real time the day took and
// resident memory at the start and the end. SOAK_TRACE=1 prints every room line and player event
// to stderr.
//
//   bench_soak [HOURS] [SONGS]   (default 24 and 20000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "BusyClient.h"
#include "media/VirtualMediaPlayer.h"
#include "platform/EventLoop.h"
#include "program/ObservedMediaPlayer.h"
#include "program/Typist.h"
#include "sim/SilentMp3.h"

namespace {

using namespace vantro;

// Distinct song lengths; the 20,000 files are hard links to one file of each length.
constexpr double kLengths[] = {61, 97, 143, 180, 215, 242, 288, 333};
constexpr double kCommandEverySeconds = 7;
// How late a song end may be announced: the announcer polls, and its line goes through the client.
constexpr double kAnnounceSlackSeconds = 3;

// How far the run got, printed with a failure too.
struct Progress {
  long plays = 0;
  long announcements = 0;
  double rssStart = 0;
};

[[noreturn]] void failLoudly(double at, const std::string& what, const Progress& progress) {
  std::fprintf(stderr, "FAILED at %.1f virtual s: %s\n", at, what.c_str());
  std::printf(
      "failed after %ld songs and %ld announcements; resident memory %.1f MiB at the "
      "start, %.1f MiB at the failure\n",
      progress.plays, progress.announcements, progress.rssStart, bench::residentMiB());
  std::exit(1);
}

bool makeMusic(const std::filesystem::path& folder, int songs) {
  std::error_code error;
  std::filesystem::create_directories(folder / ".lengths", error);
  for (std::size_t i = 0; i < std::size(kLengths); ++i) {
    if (!sim::writeSilentMp3(folder / ".lengths" / (std::to_string(i) + ".mp3"), kLengths[i])) {
      return false;
    }
  }
  for (int i = 0; i < songs; ++i) {
    const auto length = static_cast<std::size_t>(i) % std::size(kLengths);
    std::filesystem::create_hard_link(
        folder / ".lengths" / (std::to_string(length) + ".mp3"),
        folder / ("Artist " + std::to_string(i) + " - Title " + std::to_string(i) + ".mp3"), error);
    if (error) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> hoursGiven = bench::countArgument(argc, argv, 1, 24, 24 * 30);
  const std::optional<int> songsGiven = bench::countArgument(argc, argv, 2, 20'000, 1'000'000);
  if (!hoursGiven || !songsGiven) {
    std::fprintf(stderr, "usage: %s [HOURS] [SONGS]\n", argv[0]);
    return 2;
  }
  const double day = *hoursGiven * 3600.0;

  bench::ScratchFolder music("vantro-soak-music");
  if (!music.ready() || !makeMusic(music.path(), *songsGiven)) {
    std::fprintf(stderr, "cannot make the music folder\n");
    return 1;
  }

  // What the checks follow: the song playing, when it started, how long it is, its announcements.
  struct Playing {
    std::string path;
    double startedAt = -1;
    double length = 0;
    int announced = 0;
  } playing;
  Progress progress;
  long& plays = progress.plays;
  long& announcements = progress.announcements;
  long answers = 0;
  bool checking = true;
  const bool trace = std::getenv("SOAK_TRACE") != nullptr;
  media::MediaPlayer* player = nullptr;
  auto onPlayerEvent = [&](double now, const std::string& event) {
    if (trace) std::fprintf(stderr, "%.2f # %s\n", now, event.c_str());
    if (event.rfind("play ", 0) != 0) return;
    if (checking && playing.startedAt >= 0 && playing.announced == 0) {
      failLoudly(now, "a new song started before the end of " + playing.path, progress);
    }
    playing = {event.substr(5), now, player->Duration(), 0};
    ++plays;
    checking = true;
  };
  // The room and the bot alone: no other client windows, nobody else in the room.
  bench::BusyClient busy(2, {}, [&](platform::EventLoop& loop) {
    auto observed = std::make_unique<program::ObservedMediaPlayer>(
        std::make_unique<media::VirtualMediaPlayer>(loop),
        [&onPlayerEvent, &loop](const std::string& event) { onPlayerEvent(loop.now(), event); });
    player = observed.get();
    return observed;
  });
  platform::EventLoop& loop = busy.loop;
  if (!busy.ready()) {
    std::fprintf(stderr, "the bot does not see the client\n");
    return 1;
  }
  busy.writeHomeFile("dIr3.ini",
                     "[trig]\r\nTIG=.\r\n[dIr3dir]\r\nDIR=" + music.path().string() + "\r\n");
  busy.program->start();

  // The person types as a person does: each line waits for an empty input box and a quiet room.
  program::Typist typist(loop, busy.windows, busy.client);
  auto type = [&typist](const std::string& line) { typist.type(line); };
  busy.client.onRoomLine = [&](const std::string&, const std::string& name,
                               const std::string& text) {
    if (trace) std::fprintf(stderr, "%.2f %s: %s\n", loop.now(), name.c_str(), text.c_str());
    typist.lineShown(name, text);
    if (name != "Me") return;
    if (text.find("finished playing") != std::string::npos) {
      ++announcements;
      if (!checking) return;
      if (++playing.announced > 1)
        failLoudly(loop.now(), "a second end of " + playing.path, progress);
      if (loop.now() < playing.startedAt + playing.length - kAnnounceSlackSeconds) {
        failLoudly(loop.now(), "an end announced early for " + playing.path, progress);
      }
    } else if (text.find("current mp3 mode") != std::string::npos) {
      ++answers;
    }
  };
  platform::Timer watchdog(loop, 1.0, [&] {
    if (checking && playing.startedAt >= 0 && playing.announced == 0 &&
        loop.now() > playing.startedAt + playing.length + kAnnounceSlackSeconds) {
      failLoudly(loop.now(), "the end of " + playing.path + " was missed", progress);
    }
  });
  long commands = 0;
  platform::Timer commanding(loop, kCommandEverySeconds, [&] {
    ++commands;
    type(".mode");
  });

  const double rssStart = bench::residentMiB();
  progress.rssStart = rssStart;
  const auto realStart = std::chrono::steady_clock::now();
  const double cpuStart = bench::processCpuSeconds();
  const double start = loop.now();
  typist.open();
  type(".apon");
  loop.waitUntil(start + 1);
  type(".next");
  watchdog.setEnabled(true);
  commanding.setEnabled(true);
  loop.waitUntil(start + day / 2);
  const long inOrderPlays = plays;

  // Half-way the chain turns random. The song playing then ends unannounced (the in-order chain
  // is off), and the random announcer's first line names it; the checks start again with the
  // first song the random chain plays.
  type(".apoff");
  checking = false;
  loop.waitUntil(loop.now() + 1);
  type(".aron");
  loop.waitUntil(start + day);

  const double realSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
  const double cpuSeconds = bench::processCpuSeconds() - cpuStart;
  const double rssEnd = bench::residentMiB();
  if (plays - inOrderPlays < 10 || inOrderPlays < 10) {
    std::fprintf(stderr, "FAILED: the chains stopped (%ld in order, %ld at random)\n", inOrderPlays,
                 plays - inOrderPlays);
    return 1;
  }
  std::printf("%d virtual hours, %d songs: %ld played in order, %ld at random\n", *hoursGiven,
              *songsGiven, inOrderPlays, plays - inOrderPlays);
  std::printf("song ends announced %ld (none twice, none missed); %ld of %ld .mode answered\n",
              announcements, answers, commands);
  std::printf("the day took %.1f real s, CPU %.1f s\n", realSeconds, cpuSeconds);
  std::printf("resident memory: %.1f MiB at the start, %.1f MiB at the end\n", rssStart, rssEnd);
  std::printf("figure soak_announcements %ld lines\n", announcements);
  std::printf("figure soak_real_seconds %.1f s\n", realSeconds);
  std::printf("figure soak_rss_start %.1f MiB\n", rssStart);
  std::printf("figure soak_rss_end %.1f MiB\n", rssEnd);
  return 0;
}
