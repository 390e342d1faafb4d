// Auto Rename on the desktop: the tag editor's Qt view (its file list, boxes and the rename
// progress window) over a folder of 20,000 tagged files, the click on "Auto Rename" handed to the
// model through the loop as the desktop hands it, the loop pumped by Qt as on the desktop, and a
// timer ticking every 20 ms beside it for the room and the bot's timers. Printed: files renamed
// per second on the views, the same with the model alone (no view) on the same loop over another
// such folder, and the longest the loop stood still while the views' Auto Rename ran (the longest
// wait of the timer beyond its interval). Without a display it runs on Qt's offscreen platform
// (tools/bench.sh gives it a virtual display).
//
//   bench_desktop_rename [FILES]   (default 20000)
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "client/ClientWindows.h"
#include "core/ChatOutput.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"
#include "qtloop/QtPump.h"
#include "sim/SilentMp3.h"
#include "views/TagEditorView.h"
#include "windows/TagEditor.h"

namespace {

using namespace vantro;
namespace fs = std::filesystem;

constexpr double kHeartbeatSeconds = 0.02;
// A run that has not ended by then is reported as failed.
constexpr double kGiveUpSeconds = 600;

std::string numbered(int n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%05d", n);
  return digits;
}

// `files` short tagged MP3s with ten-character names, which Auto Rename's default takes.
bool fillFolder(const fs::path& folder, int files) {
  for (int i = 0; i < files; ++i) {
    const sim::Id3v1Text tag{"Song " + numbered(i), "Artist " + numbered(i), "Bench", "2024", ""};
    if (!sim::writeSilentMp3(folder / ("t" + numbered(i) + ".mp3"), 0.05, tag)) return false;
  }
  return true;
}

int renamedIn(const fs::path& folder) {
  int renamed = 0;
  for (const std::string& name : platform::listFolderFiles(folder)) {
    if (name.starts_with("artist ")) ++renamed;
  }
  return renamed;
}

struct Run {
  double seconds = 0;
  double longestStallMs = 0;
  int renamed = 0;
};

// One Auto Rename over `folder`, started by `start`, on `loop` with a heartbeat beside it.
template <typename Start>
std::optional<Run> autoRename(platform::EventLoop& loop, windows::TagEditor& editor,
                              const fs::path& folder, Start&& start) {
  editor.Dir1.Path = folder;
  editor.show();
  editor.Dir1_Change();
  double lastBeat = loop.now();
  double longest = 0;
  platform::Timer heartbeat(
      loop, kHeartbeatSeconds,
      [&] {
        longest = std::max(longest, loop.now() - lastBeat - kHeartbeatSeconds);
        lastBeat = loop.now();
      },
      true);
  const auto before = std::chrono::steady_clock::now();
  start();
  bool began = false;
  const bool ended = loop.waitUntil(loop.now() + kGiveUpSeconds, [&] {
    began = began || editor.AutoRenaming == 1;
    return began && editor.AutoRenaming == 0;
  });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  if (!ended) return std::nullopt;
  // The last stretch, from the last beat to the end, counts too.
  longest = std::max(longest, loop.now() - lastBeat - kHeartbeatSeconds);
  return Run{seconds, 1000 * std::max(0.0, longest), renamedIn(folder)};
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> filesGiven = bench::countArgument(argc, argv, 1, 20000, 1'000'000);
  if (!filesGiven) {
    std::fprintf(stderr, "usage: bench_desktop_rename [FILES]   (1 to 1000000)\n");
    return 2;
  }
  const int files = *filesGiven;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool onDisplay =
      (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
  if (!onDisplay) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

  const bench::ScratchFolder onViews("vantro-bench-desktop-rename");
  const bench::ScratchFolder alone("vantro-bench-model-rename");
  if (!onViews.ready() || !alone.ready() || !fillFolder(onViews.path(), files) ||
      !fillFolder(alone.path(), files)) {
    std::fprintf(stderr, "cannot make the folders\n");
    return 1;
  }

  int qtArgc = 1;
  char name[] = "bench_desktop_rename";
  char* qtArgv[] = {name, nullptr};
  QApplication application(qtArgc, qtArgv);
  qtloop::QtPump pump;
  platform::EventLoop loop(platform::ClockKind::Real);
  loop.setPump(&pump);
  platform::WindowSystem windows(loop);
  platform::Processes processes;
  client::ClientWindows clientWindows(loop, windows, processes);
  core::ChatOutput chat(loop, windows, clientWindows);
  bench::YesBoxes boxes;  // "Auto rename all files?" Yes
  windows::TagEditor editor(loop, boxes, chat,
                            [](const std::vector<std::string>&) { return false; });

  // The model alone first, then the same with the views, the click going through the loop.
  const std::optional<Run> model =
      autoRename(loop, editor, alone.path(), [&] { editor.Command6_Click(); });
  std::optional<Run> desktop;
  {
    views::TagEditorView view(editor,
                              [&loop](views::Action action) { loop.post(std::move(action)); });
    desktop = autoRename(loop, editor, onViews.path(), [&] { view.autoRenameButton().click(); });
    if (desktop && view.files().count() != files) {
      std::fprintf(stderr, "the view lists %d files, not %d\n", view.files().count(), files);
      return 1;
    }
  }
  loop.setPump(nullptr);
  if (!model || !desktop) {
    std::fprintf(stderr, "Auto Rename did not end within %g s\n", kGiveUpSeconds);
    return 1;
  }

  std::printf("%d files, %s\n", files, onDisplay ? "on the display" : "on Qt's offscreen platform");
  std::printf("model alone:  %.3f s, %.0f files/s (%d renamed), loop still at most %.1f ms\n",
              model->seconds, files / model->seconds, model->renamed, model->longestStallMs);
  std::printf("on the views: %.3f s, %.0f files/s (%d renamed), loop still at most %.1f ms\n",
              desktop->seconds, files / desktop->seconds, desktop->renamed,
              desktop->longestStallMs);
  std::printf("figure desktop_auto_rename %.0f files/s\n", files / desktop->seconds);
  std::printf("figure desktop_auto_rename_model %.0f files/s\n", files / model->seconds);
  std::printf("figure desktop_auto_rename_stall %.2f ms\n", desktop->longestStallMs);
  return desktop->renamed == files && model->renamed == files ? 0 : 1;
}
