/*
 * Builds an MP3 in memory by repeating one frame, a fixed header followed by zero bytes, as often
 * as the wanted length needs, and can append an ID3v1 tag. A table keyed by sample rate supplies
 * the header and sizes, and a rate missing from it throws. The file writer turns such exceptions
 * into a false result, while the other public functions let them through.
 */
#include "sim/SilentMp3.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/Text.h"

namespace vantro::sim {

namespace {

struct FrameLayout {
  SilentMp3Format format;
  // Sync, MPEG version, Layer III, no CRC; bit rate and sample rate, no padding; mono, original.
  std::string_view header;
};

// At 44.1 kHz a frame is 1152 / 8 * 128000 / 44100 = 417.96 bytes, cut to 417 because no frame is
// padded. A header must hold no zero byte, since its view is measured up to the terminating zero.
constexpr FrameLayout kLayouts[] = {
    {{44100, kSilentFrameSize, kSamplesPerFrame}, "\xFF\xFB\x90\xC4"},
    {{48000, 384, kSamplesPerFrame}, "\xFF\xFB\x94\xC4"},
    {{32000, 576, kSamplesPerFrame}, "\xFF\xFB\x98\xC4"},
    {{22050, 208, 576}, "\xFF\xF3\x80\xC4"},
    {{24000, 192, 576}, "\xFF\xF3\x84\xC4"},
    {{16000, 288, 576}, "\xFF\xF3\x88\xC4"},
};

const FrameLayout& layoutOf(long sampleRate) {
  for (const FrameLayout& layout : kLayouts) {
    if (layout.format.sampleRate == sampleRate) return layout;
  }
  throw std::invalid_argument("no silent MP3 format for " + std::to_string(sampleRate) + " Hz");
}
constexpr std::size_t kTagFieldSize = 30;
constexpr std::size_t kYearSize = 4;
constexpr char kNoGenre = '\xFF';

void appendField(std::string& out, std::string_view utf8, std::size_t size) {
  // Converted before it is sized: "é" takes two bytes in UTF-8 but one here, so the cut cannot
  // split a character. Shorter text is filled with zeros, which keeps the later fields at their
  // offsets.
  std::string bytes = platform::utf8ToCp1252(utf8);
  bytes.resize(size, '\0');
  out += bytes;
}

// The sizes add up to kId3v1Size: 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128.
std::string id3v1Tag(const Id3v1Text& text) {
  std::string tag = "TAG";
  appendField(tag, text.title, kTagFieldSize);
  appendField(tag, text.artist, kTagFieldSize);
  appendField(tag, text.album, kTagFieldSize);
  appendField(tag, text.year, kYearSize);
  appendField(tag, text.comment, kTagFieldSize);
  tag += kNoGenre;
  return tag;
}

}  // namespace

SilentMp3Format silentMp3Format(long sampleRate) {
  return layoutOf(sampleRate).format;
}

// One second at 44.1 kHz is 38.28 frames, so 38; zero and negative lengths give one frame.
std::size_t silentMp3FrameCount(double seconds, long sampleRate) {
  const SilentMp3Format format = silentMp3Format(sampleRate);
  if (!std::isfinite(seconds)) throw std::invalid_argument("MP3 length is not finite");
  const double frames = std::round(seconds * static_cast<double>(format.sampleRate) /
                                   static_cast<double>(format.samplesPerFrame));
  // Checked in double: converting a value past the range of size_t is undefined.
  const double maxFrames = static_cast<double>(std::string().max_size() / format.frameSize);
  if (frames > maxFrames) throw std::length_error("MP3 too long");
  return frames < 1 ? 1 : static_cast<std::size_t>(frames);
}

// One second at 44.1 kHz comes out as 38 * 1152 / 44100, about 0.993 seconds.
double silentMp3Duration(double seconds, long sampleRate) {
  const SilentMp3Format format = silentMp3Format(sampleRate);
  return static_cast<double>(silentMp3FrameCount(seconds, sampleRate) * format.samplesPerFrame) /
         static_cast<double>(format.sampleRate);
}

std::string makeSilentMp3(double seconds, const std::optional<Id3v1Text>& tag, long sampleRate) {
  const FrameLayout& layout = layoutOf(sampleRate);
  const std::size_t frames = silentMp3FrameCount(seconds, sampleRate);
  std::string frame(layout.format.frameSize, '\0');
  frame.replace(0, layout.header.size(), layout.header);

  std::string mp3;
  mp3.reserve(frames * frame.size() + (tag ? kId3v1Size : 0));
  for (std::size_t i = 0; i < frames; ++i) mp3 += frame;
  if (tag) mp3 += id3v1Tag(*tag);
  return mp3;
}

bool writeSilentMp3(const std::filesystem::path& path, double seconds,
                    const std::optional<Id3v1Text>& tag, long sampleRate) {
  // Made before the file is opened, so a bad rate or length leaves an existing file as it was.
  std::string bytes;
  try {
    bytes = makeSilentMp3(seconds, tag, sampleRate);
  } catch (const std::exception&) {
    return false;
  }
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a late write error shows in the state tested next.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace vantro::sim
