// What Auto Rename of the tag editor costs over a big folder: every file's tag is read and the
// file renamed after it, with the progress window moved per file, in its steps on the loop. The
// files are short silent MP3s with tags, so reading the tag is a small read at the end of each
// file; the figure is files renamed per second, the folder's creation and removal not counted.
//
//   bench_auto_rename [FILES]   (default 10000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "BenchSupport.h"
#include "client/ClientWindows.h"
#include "core/ChatOutput.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"
#include "sim/SilentMp3.h"
#include "windows/TagEditor.h"

namespace {

using namespace vantro;
namespace fs = std::filesystem;

std::string numbered(int n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%05d", n);
  return digits;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> filesGiven = bench::countArgument(argc, argv, 1, 10000, 1'000'000);
  if (!filesGiven) {
    std::fprintf(stderr, "usage: bench_auto_rename [FILES]   (1 to 1000000)\n");
    return 2;
  }
  const int files = *filesGiven;
  const bench::ScratchFolder folder("vantro-bench-rename");
  if (!folder.ready()) {
    std::fprintf(stderr, "cannot make a temporary folder\n");
    return 1;
  }
  for (int i = 0; i < files; ++i) {
    // Ten-character names: Auto Rename with its default (short names only) takes them all.
    const fs::path file = folder.path() / ("t" + numbered(i) + ".mp3");
    const sim::Id3v1Text tag{"Song " + numbered(i), "Artist " + numbered(i), "Bench", "2024", ""};
    if (!sim::writeSilentMp3(file, 0.05, tag)) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
  }

  platform::EventLoop loop(platform::ClockKind::Virtual);
  platform::WindowSystem windows(loop);
  platform::Processes processes;
  client::ClientWindows clientWindows(loop, windows, processes);
  core::ChatOutput chat(loop, windows, clientWindows);
  // Auto Rename asks once; the answer is Yes.
  bench::YesBoxes boxes;
  windows::TagEditor editor(loop, boxes, chat,
                            [](const std::vector<std::string>&) { return false; });
  editor.Dir1.Path = folder.path();
  editor.show();

  const auto start = std::chrono::steady_clock::now();
  editor.AutoRename();
  // It goes on in steps on the loop (all at one instant of the virtual clock).
  loop.waitUntil(std::nullopt, [&editor] { return editor.AutoRenaming == 0; });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  int renamed = 0;
  for (const std::string& name : platform::listFolderFiles(folder.path())) {
    if (name.rfind("artist ", 0) == 0) ++renamed;
  }
  std::printf("auto rename: %d files (%d renamed) in %.3f s: %.0f files/s\n", files, renamed,
              seconds, files / seconds);
  std::printf("figure auto_rename %.0f files/s\n", files / seconds);
  return renamed == files ? 0 : 1;
}
