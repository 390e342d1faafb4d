// Disc images as the CD player opens them: any bytes as a cue sheet with its bin, a bin with its
// cue sheet, a toc file with its data file or a Nero image. Opening either fails with CdFailed or
// gives a table of audio tracks that libcdio reads without crashing: what reaches libcdio has
// passed the image checks, so a crash here is a check that let a damaged image through.
//
// The first byte picks the kind: 'b' the bin (with its cue), 't' a toc, 'n' a Nero image, any
// other a cue sheet. For a cue sheet or toc the sheet runs to the first NUL byte and the data
// file is what follows; a Nero image is the rest whole. libcdio opens a toc's data files from the
// working folder, so "@" in a sheet stands for the scratch folder the files are written to.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "cd/CDPlayer.h"
#include "cd/CdDisc.h"

namespace {

namespace fs = std::filesystem;

const fs::path& scratch() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("vantro-fuzz-disc-" + std::to_string(::getpid()));
    fs::create_directories(made);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(scratch(), ignored);
    });
    return made;
  }();
  return folder;
}

void put(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

std::string withScratch(std::string_view sheet) {
  std::string text;
  for (char c : sheet) {
    if (c == '@') {
      text += scratch().string();
    } else {
      text += c;
    }
  }
  return text;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const char kind = bytes[0];
  const std::string_view rest = bytes.substr(1);
  const fs::path& folder = scratch();
  std::error_code ignored;
  for (const char* name : {"disc.cue", "disc.bin", "disc.toc", "disc.nrg"}) {
    fs::remove(folder / name, ignored);
  }

  fs::path source;
  if (kind == 'n') {
    source = folder / "disc.nrg";
    put(source, rest);
  } else {
    const std::size_t split = rest.find('\0');
    const std::string sheet = withScratch(rest.substr(0, split));
    const std::string_view bin = split == std::string_view::npos ? "" : rest.substr(split + 1);
    put(folder / "disc.bin", bin);
    const bool toc = kind == 't';
    put(folder / (toc ? "disc.toc" : "disc.cue"), sheet);
    source = folder / (toc ? "disc.toc" : kind == 'b' ? "disc.bin" : "disc.cue");
  }

  std::unique_ptr<vantro::cd::CdDisc> disc;
  try {
    disc = vantro::cd::CdDisc::open(source.string());
  } catch (const vantro::cd::CdFailed&) {
    return 0;
  }
  if (disc->tracks().empty()) fail("a disc without tracks opened");
  for (const auto& track : disc->tracks()) {
    if (track.end <= track.first) fail("a track that ends before it starts");
  }
  if (disc->audioSeconds() < 0) fail("a negative length");
  vantro::cd::CdDisc::Sector sector{};
  for (const auto& track : disc->tracks()) {
    if (!track.audio) continue;
    disc->read(track.first, sector);
    disc->read(track.end - 1, sector);
  }
  return 0;
}
