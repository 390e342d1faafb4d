#include "cd/RealCdPlayer.h"

// clang-format off
#include <cdio/cdio.h>
// clang-format on

#include "cd/CdDisc.h"
#include "cd/CdSource.h"
#include "cd/CdTime.h"
#include "media/AudioOutput.h"
#include "media/MediaPlayer.h"

namespace vantro::cd {

RealCdPlayer::RealCdPlayer(platform::EventLoop& loop, SourceSetting source, Event event)
    : loop_(loop), sourceSetting_(std::move(source)), event_(std::move(event)) {}

RealCdPlayer::~RealCdPlayer() {
  closeDisc();
}

CdDisc& RealCdPlayer::disc() {
  if (disc_ && !playing_ && disc_->mediaChanged()) closeDisc();
  if (!disc_) {
    try {
      disc_ = CdDisc::open(sourceSetting_ ? sourceSetting_() : std::string());
    } catch (const CdFailed& failed) {
      fail(failed.what());
    }
    selected_ = disc_->firstAudioTrack().number;
    source_ = std::make_unique<CdSource>(
        disc_, [this, poster = work_.poster()](std::uint64_t run, bool readFailed) {
          poster.post([this, run, readFailed] { onEnded(run, readFailed); });
        });
    lastError_.clear();
  }
  return *disc_;
}

void RealCdPlayer::closeDisc() {
  halt();
  // The reader thread ends with the source, before the disc closes.
  source_.reset();
  disc_.reset();
}

int RealCdPlayer::currentTrack() {
  CdDisc& d = disc();
  if (!playing_) return selected_;
  return d.audioTrackAt(source_->heardSector()).number;
}

void RealCdPlayer::playFrom(int track) {
  CdDisc& d = disc();
  const CdDisc::Track* chosen = d.audioTrack(track);
  if (chosen == nullptr) fail("no audio track " + std::to_string(track));
  // Attached once and kept through track changes. A refusal fails here, before run_ or playing_
  // changes.
  if (!attached_) {
    try {
      media::AudioOutput::process().attach(*source_);
    } catch (const media::MediaRefused& refused) {
      fail(refused.what());
    }
    attached_ = true;
  }
  // The range ends with the last audio track, not this one, so play carries on by itself and
  // selected_ may lag behind until halt().
  run_ = source_->playFrom(chosen->first, d.lastAudioTrack().end);
  playing_ = true;
  selected_ = track;
}

void RealCdPlayer::halt() {
  if (source_) {
    // Keeps the track that was being heard as the current one. This needs disc_, so closeDisc()
    // must halt before it resets the disc.
    if (playing_) selected_ = disc_->audioTrackAt(source_->heardSector()).number;
    source_->halt();
    if (attached_) media::AudioOutput::process().detach(*source_);
  }
  attached_ = false;
  playing_ = false;
}

void RealCdPlayer::PlayCd() {
  const int first = disc().firstAudioTrack().number;
  playFrom(first);
  tell("cd play " + std::to_string(first));
}

void RealCdPlayer::StopCd() {
  disc();
  halt();
  tell("cd stop");
}

void RealCdPlayer::NextTrack() {
  const CdDisc::Track* next = disc().nextAudioTrack(currentTrack());
  // Thrown directly, not through fail(), so no error event is told.
  if (next == nullptr) throw CdFailed("no track after the last");
  if (playing_) {
    playFrom(next->number);
  } else {
    selected_ = next->number;
  }
  tell("cd track " + std::to_string(next->number));
}

void RealCdPlayer::PreviousTrack() {
  const int current = currentTrack();
  const CdDisc::Track* previous = disc().previousAudioTrack(current);
  // On the first audio track this picks the same track again, which restarts it if playing.
  const int track = previous != nullptr ? previous->number : current;
  if (playing_) {
    playFrom(track);
  } else {
    selected_ = track;
  }
  tell("cd track " + std::to_string(track));
}

std::string RealCdPlayer::CurrentTrack() {
  return std::to_string(currentTrack());
}

void RealCdPlayer::OpenDoor() {
  std::string drive;
  try {
    drive = CdDisc::drivePath(sourceSetting_ ? sourceSetting_() : std::string());
  } catch (const CdFailed& failed) {
    fail(failed.what());
  }
  // Comes after drivePath(), which throws for an image, so a refused command leaves playback
  // untouched.
  closeDisc();
  if (cdio_eject_media_drive(drive.c_str()) != DRIVER_OP_SUCCESS) {
    fail("the tray of " + drive + " did not open");
  }
  tell("cd door open");
}

void RealCdPlayer::CloseDoor() {
  std::string drive;
  try {
    drive = CdDisc::drivePath(sourceSetting_ ? sourceSetting_() : std::string());
  } catch (const CdFailed& failed) {
    fail(failed.what());
  }
  closeDisc();
  if (cdio_close_tray(drive.c_str(), nullptr) != DRIVER_OP_SUCCESS) {
    fail("the tray of " + drive + " did not close");
  }
  tell("cd door close");
}

std::string RealCdPlayer::TotalLength() {
  return minutesAndSeconds(disc().audioSeconds());
}

int RealCdPlayer::TrackCount() {
  // Counts every entry of tracks(), whether or not it is flagged as audio.
  return static_cast<int>(disc().tracks().size());
}

void RealCdPlayer::onEnded(std::uint64_t run, bool readFailed) {
  // An end already posted can arrive after a stop or a new start: once run 2 has begun, the news
  // of run 1 is dropped.
  if (run != run_ || !playing_) return;
  // Taken before halt() and the return to the first track, because the error line names the track
  // that broke off.
  const int stoppedAt = currentTrack();
  halt();
  selected_ = disc_->firstAudioTrack().number;
  if (readFailed) {
    tell("cd error \"track " + std::to_string(stoppedAt) + " of " + disc_->source() +
         " cannot be read past here\"");
  }
  tell("cd end");
}

void RealCdPlayer::tell(const std::string& what) const {
  if (event_) event_(what);
}

// Throws every time but tells a repeated reason once: two commands with no disc give two CdFailed
// and one event line. A successful open clears lastError_.
void RealCdPlayer::fail(const std::string& why) {
  if (why != lastError_) {
    lastError_ = why;
    tell("cd error \"" + why + "\"");
  }
  throw CdFailed(why);
}

}  // namespace vantro::cd
