// An audio disc opened with libcdio: in a drive (a device path) or in a disc image (cue/bin,
// toc/bin, nrg), each given to the one libcdio reader its kind needs once it has passed its check
// (DiscSource.h). It knows the disc's tracks and reads its audio sectors,
// through libcdio-paranoia's error correction on a drive and directly from an image. Opening
// fails with CdFailed and a message a person can act on (no drive, no disc, a broken image, no
// audio tracks).
//
// Threads: the track table is fixed once open and may be read anywhere; read() belongs to one
// thread at a time (the player's reader).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantro::cd {

class CdDisc {
 public:
  static constexpr int kSectorsPerSecond = 75;
  static constexpr std::size_t kFramesPerSector = 588;  // stereo frames of 16 bits at 44.1 kHz
  using Sector = std::array<std::int16_t, kFramesPerSector * 2>;

  struct Track {
    int number = 0;
    std::int32_t first = 0;  // its first sector
    std::int32_t end = 0;    // the sector after its last
    bool audio = false;
  };

  // Opens `source`: a device path or an image file; "" for the first drive that holds an audio
  // disc.
  static std::unique_ptr<CdDisc> open(const std::string& source);
  // The drive `source` names or, for "", the first drive libcdio knows; throws CdFailed when
  // there is none, or when `source` is an image (which has no tray).
  static std::string drivePath(const std::string& source);

  ~CdDisc();
  CdDisc(const CdDisc&) = delete;
  CdDisc& operator=(const CdDisc&) = delete;

  const std::string& source() const { return source_; }
  // Whether the disc is in a drive (read with error correction) rather than an image.
  bool inDrive() const { return inDrive_; }
  const std::vector<Track>& tracks() const { return tracks_; }
  const Track* audioTrack(int number) const;
  const Track& firstAudioTrack() const;
  const Track& lastAudioTrack() const;
  // The audio track holding `sector` (the last one for a sector past it).
  const Track& audioTrackAt(std::int32_t sector) const;
  // The audio track after (or before) `number`, nullptr when there is none.
  const Track* nextAudioTrack(int number) const;
  const Track* previousAudioTrack(int number) const;
  std::int64_t audioSeconds() const;
  // Whether the drive says its disc was changed since the last look; false for an image.
  bool mediaChanged();

  // Reads one sector as 16-bit samples in the machine's order; false when it cannot be read.
  bool read(std::int32_t sector, Sector& out);

 private:
  CdDisc() = default;

  std::string source_;
  struct Handles;
  std::unique_ptr<Handles> handles_;
  bool inDrive_ = false;
  std::vector<Track> tracks_;
};

}  // namespace vantro::cd
