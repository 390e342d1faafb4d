#include "sim/SilentMp3.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/Text.h"

namespace vantro::sim {

namespace {

// Sync, MPEG-1, Layer III, no CRC; 128 kbit/s, 44.1 kHz, no padding; mono, original.
constexpr std::string_view kFrameHeader = "\xFF\xFB\x90\xC4";
constexpr std::size_t kTagFieldSize = 30;
constexpr std::size_t kYearSize = 4;
constexpr char kNoGenre = '\xFF';

void appendField(std::string& out, std::string_view utf8, std::size_t size) {
  std::string bytes = platform::utf8ToCp1252(utf8);
  bytes.resize(size, '\0');
  out += bytes;
}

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

std::size_t silentMp3FrameCount(double seconds) {
  if (!std::isfinite(seconds)) throw std::invalid_argument("MP3 length is not finite");
  const double frames = std::round(seconds * kSilentSampleRate / kSamplesPerFrame);
  // Checked in double: converting a value past the range of size_t is undefined.
  const double maxFrames = static_cast<double>(std::string().max_size() / kSilentFrameSize);
  if (frames > maxFrames) throw std::length_error("MP3 too long");
  return frames < 1 ? 1 : static_cast<std::size_t>(frames);
}

double silentMp3Duration(double seconds) {
  return static_cast<double>(silentMp3FrameCount(seconds) * kSamplesPerFrame) / kSilentSampleRate;
}

std::string makeSilentMp3(double seconds, const std::optional<Id3v1Text>& tag) {
  const std::size_t frames = silentMp3FrameCount(seconds);
  std::string frame(kSilentFrameSize, '\0');
  frame.replace(0, kFrameHeader.size(), kFrameHeader);

  std::string mp3;
  mp3.reserve(frames * kSilentFrameSize + (tag ? kId3v1Size : 0));
  for (std::size_t i = 0; i < frames; ++i) mp3 += frame;
  if (tag) mp3 += id3v1Tag(*tag);
  return mp3;
}

bool writeSilentMp3(const std::filesystem::path& path, double seconds,
                    const std::optional<Id3v1Text>& tag) {
  std::string bytes;
  try {
    bytes = makeSilentMp3(seconds, tag);
  } catch (const std::exception&) {
    return false;
  }
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace vantro::sim
