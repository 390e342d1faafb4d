// Bytes of MP3 files as they are found in the wild, built from the silent-MP3 generator: tags
// before and after the audio, Info/Xing frames, and the damage real files carry.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "sim/SilentMp3.h"

namespace vantro::media::testutil {

inline constexpr std::size_t kFrame = sim::kSilentFrameSize;

inline std::string le32(std::uint32_t value) {
  std::string bytes;
  for (int byte = 0; byte < 4; ++byte) bytes += static_cast<char>((value >> (8 * byte)) & 0xFF);
  return bytes;
}

inline std::string be32(std::uint32_t value) {
  std::string bytes;
  for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((value >> shift) & 0xFF);
  return bytes;
}

// A 128-byte ID3v1 tag alone.
inline std::string id3v1Tag() {
  return sim::makeSilentMp3(0, sim::Id3v1Text{"Title", "Artist", "Album", "1999", "Comment"})
      .substr(kFrame);
}

// An ID3v2.3 tag whose body is a text frame and some zero padding.
inline std::string id3v2Tag() {
  std::string body =
      std::string("TIT2") + '\0' + '\0' + '\0' + '\x06' + '\0' + '\0' + '\0' + "Title";
  body.append(100, '\0');
  std::string tag = std::string("ID3") + '\x03' + '\0' + '\0';
  const auto size = static_cast<std::uint32_t>(body.size());  // syncsafe: 7 bits a byte
  for (int shift : {21, 14, 7, 0}) tag += static_cast<char>((size >> shift) & 0x7F);
  return tag + body;
}

// An APEv2 tag with a header, one item and its footer.
inline std::string apeTag() {
  const std::string item = le32(5) + le32(0) + "Title" + '\0' + "Hello";
  auto block = [&](std::uint32_t flags) {
    return "APETAGEX" + le32(2000) + le32(static_cast<std::uint32_t>(item.size() + 32)) + le32(1) +
           le32(flags) + std::string(8, '\0');
  };
  // Bit 31 says a header is present, bit 29 marks the header itself.
  return block(0xA0000000u) + item + block(0x80000000u);
}

inline std::string lyrics3Tag() {
  const std::string lyrics = "LYRICSBEGININD0000210";
  std::string size = std::to_string(lyrics.size());
  size.insert(0, 6 - size.size(), '0');
  return lyrics + size + "LYRICS200";
}

// A LAME-style Info frame (or Xing, as VBR encoders write it) of the silent frames' format,
// announcing `frames` audio frames and the encoder's delay and padding in samples.
inline std::string infoFrame(std::uint32_t frames, unsigned delay, unsigned padding,
                             std::string_view marker = "Info") {
  std::string frame = sim::makeSilentMp3(0);
  std::string info = std::string(marker) + be32(0x0F) + be32(frames) +
                     be32(static_cast<std::uint32_t>((frames + 1) * kFrame)) +
                     std::string(100, '\0') + be32(0);
  info += "LAME3.100";
  info.append(1 + 1 + 8 + 1 + 1, '\0');  // revision, lowpass, replay gain, flags, bitrate
  const std::uint32_t delayPadding = (delay << 12) | padding;
  for (int shift : {16, 8, 0}) info += static_cast<char>((delayPadding >> shift) & 0xFF);
  frame.replace(4 + 17, info.size(), info);  // after the header and mono side information
  return frame;
}

inline std::string randomBytes(std::size_t size, unsigned seed = 20240601) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

// `mp3` with `bytes` put in after its frame number `frame`.
inline std::string insertedAfterFrame(const std::string& mp3, std::size_t frame,
                                      std::string_view bytes) {
  return mp3.substr(0, frame * kFrame) + std::string(bytes) + mp3.substr(frame * kFrame);
}

// `mp3` less its last `count` bytes.
inline std::string cut(const std::string& mp3, std::size_t count) {
  return mp3.substr(0, mp3.size() - count);
}

}  // namespace vantro::media::testutil
