// The Nero images libcdio's NRG reader is given. It reads the last 12 bytes for the trailer
// ("NERO" and a 32-bit footer offset, or "NER5" and a 64-bit one), the footer from that offset to
// the end of the file, and then follows each chunk's length without looking where it lands; the
// chunks it knows it reads as far as it likes. So: a footer inside the file of at most 4 kB, every
// chunk inside the footer ahead of the trailer and ended by END!, one track list of 1 to 99 tracks
// in a size it reads whole, and DAO headers holding an entry for every track it will read.
#include <algorithm>

#include "cd/ImageCheck.h"

namespace vantro::cd {

namespace {

std::uint64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

constexpr std::uint32_t id(const char (&name)[5]) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

constexpr std::size_t kChunkHeader = 8;  // id and length
constexpr std::size_t kDaoHeader = 22;   // size, catalog number, first and last track
constexpr std::size_t kDaoxEntry = 42;   // ISRC, sector size, mode, three 64-bit offsets
constexpr std::size_t kDaoiEntry = 30;   // the same with 32-bit offsets
constexpr std::size_t kCueEntry = 8;     // CUES and CUEX
constexpr std::size_t kEtnfEntry = 20;
constexpr std::size_t kEtn2Entry = 32;
constexpr int kMaxTracks = 99;

// The track modes libcdio knows in ETNF and ETN2 entries.
bool knownEtnfMode(std::uint64_t mode) {
  return mode == 0 || mode == 2 || mode == 3 || mode == 6 || mode == 0x20 || mode == 7;
}
bool knownEtn2Mode(std::uint64_t mode) {
  return mode == 0 || mode == 2 || mode == 3 || mode == 7;
}

std::string chunkName(std::uint32_t chunk) {
  std::string name;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<char>((chunk >> shift) & 0xFF);
    name += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return name;
}

// The tracks a track list chunk gives libcdio, or nullopt when it would read past the chunk.
std::optional<std::uint64_t> listTracks(std::uint32_t chunk, std::string_view data) {
  const std::uint64_t length = data.size();
  if (chunk == id("CUES") || chunk == id("CUEX")) {
    if (length % kCueEntry != 0) return std::nullopt;
    const std::uint64_t entries = length / kCueEntry;
    // CUES reads a pair at entries 1, 3, 5, ... while one starts before the last entry (with no
    // entry at all its unsigned bound runs away); CUEX reads pairs from entry 2, so an odd count
    // reads one entry past the chunk.
    if (chunk == id("CUES")) return entries < 3 ? 0 : (entries - 1) / 2;
    if (entries % 2 != 0) return std::nullopt;
    return entries < 2 ? 0 : (entries - 2) / 2;
  }
  const bool etnf = chunk == id("ETNF");
  const std::size_t entry = etnf ? kEtnfEntry : kEtn2Entry;
  if (length % entry != 0) return std::nullopt;
  const std::size_t modeAt = etnf ? 8 : 16;
  for (std::size_t at = 0; at < length; at += entry) {
    const std::uint64_t mode = bigEndian(data, at + modeAt, 4);
    if (etnf ? !knownEtnfMode(mode) : !knownEtn2Mode(mode)) return std::nullopt;
  }
  return length / entry;
}

}  // namespace

std::optional<std::string> neroImageProblem(std::string_view tail, std::uint64_t fileSize) {
  constexpr std::size_t kTrailer = 12;
  if (fileSize < kTrailer || tail.size() < kTrailer || tail.size() > fileSize) {
    return "too short for a Nero image";
  }
  const std::string_view trailer = tail.substr(tail.size() - kTrailer);
  std::uint64_t footerStart = 0;
  std::size_t trailerBytes = 0;  // the bytes at the end that are the trailer, not chunks
  if (bigEndian(trailer, 4, 4) == id("NERO")) {
    footerStart = bigEndian(trailer, 8, 4);
    trailerBytes = 8;
  } else if (bigEndian(trailer, 0, 4) == id("NER5")) {
    footerStart = bigEndian(trailer, 4, 8);
    trailerBytes = 12;
  } else {
    return "no Nero trailer (NERO or NER5) at the end";
  }
  if (footerStart >= fileSize || fileSize - footerStart > kMaxNeroFooterBytes ||
      fileSize - footerStart > tail.size() || fileSize - footerStart < trailerBytes) {
    return "the footer offset " + std::to_string(footerStart) + " outside the last " +
           std::to_string(std::min<std::uint64_t>(fileSize, kMaxNeroFooterBytes)) + " bytes";
  }
  const std::string_view footer = tail.substr(tail.size() - (fileSize - footerStart));
  const std::size_t chunksEnd = footer.size() - trailerBytes;

  std::uint64_t tracks = 0;
  bool trackList = false;
  bool ended = false;
  std::size_t at = 0;
  while (at < chunksEnd) {
    if (chunksEnd - at < kChunkHeader) return "a chunk header runs into the trailer";
    const auto chunk = static_cast<std::uint32_t>(bigEndian(footer, at, 4));
    const std::uint64_t length = bigEndian(footer, at + 4, 4);
    const std::string where = "chunk " + chunkName(chunk) + " at footer byte " + std::to_string(at);
    if (length > chunksEnd - at - kChunkHeader) return where + " runs past the footer";
    const std::string_view data = footer.substr(at + kChunkHeader, length);
    if (chunk == id("END!")) {
      ended = true;
      break;
    }
    if (chunk == id("CUES") || chunk == id("CUEX") || chunk == id("ETNF") || chunk == id("ETN2")) {
      if (trackList) return where + " is a second track list";
      const std::optional<std::uint64_t> listed = listTracks(chunk, data);
      if (!listed) return where + " has entries of the wrong size or mode";
      if (*listed < 1 || *listed > kMaxTracks) {
        return where + " lists " + std::to_string(*listed) + " tracks (1 to 99 are read)";
      }
      trackList = true;
      tracks = *listed;
    } else if (chunk == id("DAOX") || chunk == id("DAOI")) {
      // Read with the tracks listed so far, and the first entry even when none was.
      const std::size_t entry = chunk == id("DAOX") ? kDaoxEntry : kDaoiEntry;
      if (length < kDaoHeader + std::max<std::uint64_t>(tracks, 1) * entry) {
        return where + " is too short for its tracks";
      }
    } else if (chunk == id("SINF") || chunk == id("MTYP")) {
      if (length != 4) return where + " is not 4 bytes long";
    } else if (chunk == id("NERO") || chunk == id("NER5") || chunk == id("CDTX")) {
      // CD-TEXT goes to another reader of libcdio's; a trailer inside the footer is damage.
      return where + " is not read";
    }
    // Any other chunk libcdio steps over.
    at += kChunkHeader + length;
  }
  if (!ended) return "no END! chunk in the footer";
  if (!trackList) return "no track list in the footer";
  return std::nullopt;
}

}  // namespace vantro::cd
