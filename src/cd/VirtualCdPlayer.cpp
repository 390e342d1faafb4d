#include "cd/VirtualCdPlayer.h"

#include <cmath>
#include <numeric>

#include "cd/CdTime.h"

namespace vantro::cd {

VirtualCdPlayer::VirtualCdPlayer(platform::EventLoop& loop, VirtualDrive drive,
                                 std::function<void(const std::string&)> event)
    : loop_(loop), drive_(std::move(drive)), event_(std::move(event)) {}

const VirtualDisc& VirtualCdPlayer::readableDisc() const {
  if (!drive_.present) throw CdFailed("no CD drive");
  if (doorOpen_) throw CdFailed("the tray is open");
  if (!drive_.disc || drive_.disc->trackSeconds.empty()) throw CdFailed("no disc");
  return *drive_.disc;
}

int VirtualCdPlayer::tracks() const {
  return static_cast<int>(readableDisc().trackSeconds.size());
}

void VirtualCdPlayer::PlayCd() {
  // Called for its checks alone: it throws before any state changes.
  readableDisc();
  pending_.reset();
  current_ = 1;
  playing_ = true;
  trackStartedAt_ = loop_.now();
  tell("cd play 1");
  schedule();
}

void VirtualCdPlayer::StopCd() {
  readableDisc();
  // A change under way is completed at once, so "cd track" is told before "cd stop".
  if (pending_) arrive(*pending_);
  playing_ = false;
  tell("cd stop");
  schedule();
}

void VirtualCdPlayer::NextTrack() {
  // Counts from the target of a pending change: on track 1, two quick calls leave track 3 pending,
  // and track 2 is never told.
  const int from = pending_.value_or(current_);
  if (from >= tracks()) throw CdFailed("no track after the last");
  changeTo(from + 1);
}

void VirtualCdPlayer::PreviousTrack() {
  const int from = pending_.value_or(current_);
  readableDisc();
  changeTo(from > 1 ? from - 1 : 1);
}

std::string VirtualCdPlayer::CurrentTrack() {
  readableDisc();
  return std::to_string(current_);
}

void VirtualCdPlayer::CloseDoor() {
  if (!drive_.present) throw CdFailed("no CD drive");
  if (!doorOpen_) return;
  doorOpen_ = false;
  current_ = 1;
  tell("cd door close");
}

void VirtualCdPlayer::OpenDoor() {
  if (!drive_.present) throw CdFailed("no CD drive");
  if (doorOpen_) return;
  playing_ = false;
  pending_.reset();
  doorOpen_ = true;
  tell("cd door open");
  // With nothing playing or pending this plans nothing; it only raises generation_, so a wake
  // already posted has no effect.
  schedule();
}

std::string VirtualCdPlayer::TotalLength() {
  const auto& lengths = readableDisc().trackSeconds;
  const double total = std::accumulate(lengths.begin(), lengths.end(), 0.0);
  // Rounds down after adding: two tracks of 100.6 seconds make 201.2, shown as "3:21", where
  // rounding each first would give "3:20".
  return minutesAndSeconds(static_cast<std::int64_t>(std::floor(total)));
}

int VirtualCdPlayer::TrackCount() {
  return tracks();
}

void VirtualCdPlayer::changeTo(int track) {
  if (drive_.trackChangeSeconds <= 0) {
    arrive(track);
  } else {
    pending_ = track;
    pendingAt_ = loop_.now() + drive_.trackChangeSeconds;
  }
  schedule();
}

void VirtualCdPlayer::arrive(int track) {
  pending_.reset();
  current_ = track;
  trackStartedAt_ = loop_.now();
  tell("cd track " + std::to_string(track));
}

void VirtualCdPlayer::schedule() {
  const std::uint64_t generation = ++generation_;
  std::optional<double> when;
  if (pending_) {
    when = pendingAt_;
  } else if (playing_ && drive_.disc) {
    when = trackStartedAt_ + drive_.disc->trackSeconds[static_cast<std::size_t>(current_ - 1)];
  }
  if (!when) return;
  work_.postAt(*when, [this, generation] { wake(generation); });
}

void VirtualCdPlayer::wake(std::uint64_t generation) {
  // Posted wakes are not withdrawn; any later schedule() call makes them stale, and they stop
  // here.
  if (generation != generation_) return;
  if (pending_) {
    arrive(*pending_);
  } else if (current_ < tracks()) {
    // Played to the end of a track: on to the next one.
    arrive(current_ + 1);
  } else {
    playing_ = false;
    current_ = 1;
    tell("cd end");
  }
  schedule();
}

void VirtualCdPlayer::tell(const std::string& what) const {
  if (event_) event_(what);
}

}  // namespace vantro::cd
