#include "cd/CdDisc.h"

// clang-format off
#include <cdio/cdio.h>
#include <cdio/cd_types.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
// clang-format on

#include <algorithm>
#include <mutex>

#include "cd/CDPlayer.h"
#include "cd/DiscSource.h"

namespace vantro::cd {

namespace {

// libcdio prints its complaints to stderr; the player reports its own failures instead, in words
// that say what to do.
void quietLog(cdio_log_level_t, const char*) {}

void silenceLibcdio() {
  static std::once_flag once;
  // The log handler is one setting for the whole process, so installing it once is enough,
  // whichever entry point comes first.
  std::call_once(once, [] { cdio_log_set_handler(quietLog); });
}

// The one reader of libcdio's a checked source goes to, so no other probes it.
driver_id_t driverFor(SourceKind kind) {
  switch (kind) {
    case SourceKind::CueSheet:
      return DRIVER_BINCUE;
    case SourceKind::TocFile:
      return DRIVER_CDRDAO;
    case SourceKind::NeroImage:
      return DRIVER_NRG;
    case SourceKind::Drive:
      break;
  }
  return DRIVER_DEVICE;
}

// The first drive holding an audio disc, or "".
std::string firstAudioDrive() {
  char** drives = cdio_get_devices_with_cap(nullptr, CDIO_FS_AUDIO, false);
  std::string found;
  // The name is copied before the list that holds it is freed.
  if (drives != nullptr && drives[0] != nullptr) found = drives[0];
  if (drives != nullptr) cdio_free_device_list(drives);
  return found;
}

// Paranoia retries a sector this many times before it gives up on it.
constexpr int kParanoiaRetries = 20;

}  // namespace

// Owns the libcdio handles. They are freed in reverse order of creation, since paranoia works on
// the drive and the drive on cdio. The drive is closed without freeing cdio, which would otherwise
// be destroyed twice.
struct CdDisc::Handles {
  CdIo_t* cdio = nullptr;
  cdrom_drive_t* drive = nullptr;
  cdrom_paranoia_t* paranoia = nullptr;
  lsn_t paranoiaAt = -1;  // the sector paranoia reads next

  ~Handles() {
    if (paranoia != nullptr) cdio_paranoia_free(paranoia);
    if (drive != nullptr) cdio_cddap_close_no_free_cdio(drive);
    if (cdio != nullptr) cdio_destroy(cdio);
  }
};

// Defined here because Handles is complete only in this file, and destroying handles_ needs the
// full type.
CdDisc::~CdDisc() = default;

std::unique_ptr<CdDisc> CdDisc::open(const std::string& source) {
  silenceLibcdio();
  std::unique_ptr<CdDisc> disc(new CdDisc());
  disc->handles_ = std::make_unique<Handles>();
  Handles& h = *disc->handles_;
  std::string path = source;
  if (path.empty()) {
    path = firstAudioDrive();
    if (path.empty()) throw CdFailed("no drive holding an audio CD was found");
  }
  disc->source_ = path;
  const SourceKind kind = checkedSource(path);
  h.cdio = cdio_open(path.c_str(), driverFor(kind));
  if (kind == SourceKind::Drive) {
    if (h.cdio == nullptr) throw CdFailed(path + " is not a CD drive or disc image");
    disc->inDrive_ = true;
  } else if (h.cdio == nullptr) {
    throw CdFailed(path +
                   " is not a disc image libcdio can open (cue/bin, toc/bin, nrg), or "
                   "its data file is missing");
  }

  const track_t first = cdio_get_first_track_num(h.cdio);
  const track_t count = cdio_get_num_tracks(h.cdio);
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
    throw CdFailed("no disc readable in " + path);
  }
  const lsn_t leadout = cdio_get_track_lsn(h.cdio, CDIO_CDROM_LEADOUT_TRACK);
  for (int i = 0; i < count; ++i) {
    const auto number = static_cast<track_t>(first + i);
    Track track;
    track.number = number;
    track.first = cdio_get_track_lsn(h.cdio, number);
    const lsn_t next =
        i + 1 < count ? cdio_get_track_lsn(h.cdio, static_cast<track_t>(number + 1)) : leadout;
    track.end = next;
    track.audio = cdio_get_track_format(h.cdio, number) == TRACK_FORMAT_AUDIO;
    if (track.first == CDIO_INVALID_LSN || next == CDIO_INVALID_LSN || track.end <= track.first) {
      throw CdFailed("the table of contents of " + path + " is damaged (track " +
                     std::to_string(number) + ")");
    }
    disc->tracks_.push_back(track);
  }
  if (std::none_of(disc->tracks_.begin(), disc->tracks_.end(),
                   [](const Track& t) { return t.audio; })) {
    throw CdFailed("the disc in " + path + " has no audio tracks");
  }

  if (disc->inDrive_) {
    // Error correction where the reads can go wrong; a drive paranoia cannot handle is read
    // directly.
    h.drive = cdio_cddap_identify_cdio(h.cdio, CDDA_MESSAGE_FORGETIT, nullptr);
    if (h.drive != nullptr && cdio_cddap_open(h.drive) == 0) {
      h.paranoia = cdio_paranoia_init(h.drive);
      if (h.paranoia != nullptr) {
        cdio_paranoia_modeset(h.paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
      }
    }
  }
  return disc;
}

std::string CdDisc::drivePath(const std::string& source) {
  silenceLibcdio();
  if (!source.empty()) {
    if (isImageFile(source)) throw CdFailed(source + " is a disc image: it has no tray");
    return source;
  }
  std::string path = firstAudioDrive();
  if (!path.empty()) return path;
  // With no audio disc in a drive, as when the tray is open or empty, the system's default drive
  // is used, so the tray can still be worked.
  char* fallback = cdio_get_default_device(nullptr);
  if (fallback != nullptr) {
    path = fallback;
    cdio_free(fallback);
  }
  if (path.empty()) throw CdFailed("no CD drive was found");
  return path;
}

// The pointer leads into tracks_ and is valid as long as the disc. A data track's number gives
// null, just like a number not on the disc.
const CdDisc::Track* CdDisc::audioTrack(int number) const {
  for (const Track& track : tracks_) {
    if (track.number == number && track.audio) return &track;
  }
  return nullptr;
}

const CdDisc::Track& CdDisc::firstAudioTrack() const {
  return *std::find_if(tracks_.begin(), tracks_.end(), [](const Track& t) { return t.audio; });
}

const CdDisc::Track& CdDisc::lastAudioTrack() const {
  return *std::find_if(tracks_.rbegin(), tracks_.rend(), [](const Track& t) { return t.audio; });
}

// Finds the last audio track starting at or before the sector. With audio tracks at 0 and 15000,
// sector 14999 gives the first and 15000 the second. A sector inside a data track gives the audio
// track before it, and one ahead of all audio gives the first.
const CdDisc::Track& CdDisc::audioTrackAt(std::int32_t sector) const {
  const Track* found = &firstAudioTrack();
  for (const Track& track : tracks_) {
    if (track.audio && track.first <= sector) found = &track;
  }
  return *found;
}

const CdDisc::Track* CdDisc::nextAudioTrack(int number) const {
  for (const Track& track : tracks_) {
    if (track.audio && track.number > number) return &track;
  }
  return nullptr;
}

const CdDisc::Track* CdDisc::previousAudioTrack(int number) const {
  const Track* found = nullptr;
  for (const Track& track : tracks_) {
    // Later matches replace earlier ones, so the nearest lower audio track remains, or null at the
    // first.
    if (track.audio && track.number < number) found = &track;
  }
  return found;
}

std::int64_t CdDisc::audioSeconds() const {
  std::int64_t sectors = 0;
  for (const Track& track : tracks_) {
    if (track.audio) sectors += track.end - track.first;
  }
  // Divided once after summing, so the part seconds of the tracks are not lost one by one.
  return sectors / kSectorsPerSecond;
}

bool CdDisc::mediaChanged() {
  // Only a result of 1 counts as a change; a disc image is never asked.
  return inDrive_ && cdio_get_media_changed(handles_->cdio) == 1;
}

// Fills out with one sector of samples; on failure it returns false and leaves out untouched.
bool CdDisc::read(std::int32_t sector, Sector& out) {
  Handles& h = *handles_;
  if (h.paranoia != nullptr) {
    // Paranoia moves on by itself after a read, so reading sectors in order needs no seek; only a
    // jump does.
    if (h.paranoiaAt != sector) {
      if (cdio_paranoia_seek(h.paranoia, sector, SEEK_SET) < 0) return false;
    }
    const std::int16_t* samples = cdio_paranoia_read_limited(h.paranoia, nullptr, kParanoiaRetries);
    if (samples == nullptr) {
      // After a failed read the position is not relied on, and -1 makes the next read of a real
      // sector seek first.
      h.paranoiaAt = -1;
      return false;
    }
    h.paranoiaAt = sector + 1;
    // The samples lie in paranoia's own buffer, so they are copied out before another read can
    // replace them.
    std::copy_n(samples, out.size(), out.begin());
    return true;
  }
  std::array<unsigned char, CDIO_CD_FRAMESIZE_RAW> raw{};
  if (cdio_read_audio_sectors(h.cdio, raw.data(), sector, 1) != DRIVER_OP_SUCCESS) return false;
  // Audio sectors hold little-endian samples.
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The low byte comes first: 0x34, 0x12 gives 0x1234, and 0xFF, 0xFF gives -1 after the cast.
    out[i] = static_cast<std::int16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
  }
  return true;
}

}  // namespace vantro::cd
