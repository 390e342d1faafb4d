// What reading a song's length costs: readMp3Duration runs on every song load (it counts every
// frame header of the file, without decoding), against decoding the whole file, which is what
// exact counting would cost without the header scan. The song is the benchmarks' non-silent
// 128 kbit/s file (a tone under noise), which decodes as slowly as music does.
//
//   bench_mp3_length [SECONDS [FILE.mp3]]   (default a 300 s song)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchSong.h"
#include "BenchSupport.h"
#include "media/Mp3Decoder.h"
#include "media/Mp3Length.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vantro;
  namespace fs = std::filesystem;
  const std::optional<double> length = bench::secondsArgument(argc, argv, 1, 300);
  if (!length) {
    std::fprintf(stderr, "usage: %s [SECONDS [FILE.mp3]]\n", argv[0]);
    return 2;
  }
  const bench::ScratchFolder folder("vantro-bench");
  if (!folder.ready()) {
    std::perror("mkdtemp");
    return 1;
  }
  fs::path song = folder.path() / "song.mp3";
  if (argc > 2) {
    song = argv[2];
  } else if (!bench::writeBenchSong(song, *length)) {
    std::fprintf(stderr, "cannot write %s\n", song.c_str());
    return 1;
  }
  std::printf("file: %s, %.1f MB\n", argc > 2 ? song.c_str() : "generated tone under noise",
              static_cast<double>(fs::file_size(song)) / 1e6);

  constexpr int kRounds = 20;
  std::optional<double> seconds;
  const auto lengthStart = Clock::now();
  for (int round = 0; round < kRounds; ++round) seconds = media::readMp3Duration(song);
  const double perLength = secondsSince(lengthStart) / kRounds;
  if (!seconds) {
    std::fprintf(stderr, "refused: %s\n", song.c_str());
    return 1;
  }
  std::printf("length %.3f s: readMp3Duration takes %.2f ms a call (%d calls, file cached)\n",
              *seconds, perLength * 1e3, kRounds);

  const auto decodeStart = Clock::now();
  const std::unique_ptr<media::Mp3Decoder> decoder = media::Mp3Decoder::open(song);
  std::vector<std::int16_t> buffer(4096 * media::Mp3Decoder::kChannels);
  std::int64_t samples = 0;
  while (const std::size_t got = decoder->read(buffer.data(), 4096)) {
    samples += static_cast<std::int64_t>(got);
  }
  const double decode = secondsSince(decodeStart);
  std::printf("full decode: %.2f ms for %lld samples (%s the length read)\n", decode * 1e3,
              static_cast<long long>(samples), samples == decoder->length() ? "equal to" : "NOT");
  std::printf("figure mp3_length_read %.4f ms\n", perLength * 1e3);
  std::printf("figure mp3_full_decode %.4f ms\n", decode * 1e3);
  return 0;
}
