// The sound of the CD player inside the process's audio output. A reader thread of its own reads
// the disc a little ahead (a drive may take its time over a sector, and the audio thread must not
// wait for it) into a short queue that the audio thread plays from. Internal to src/cd; the
// RealCdPlayer drives it from the event loop's thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "cd/CdDisc.h"
#include "media/AudioSource.h"

namespace vantro::cd {

class CdSource final : public media::AudioSource {
 public:
  // Called on the audio thread once the last sector of a run has been heard (`readFailed`: the
  // run ended at a sector that could not be read), with the run it belongs to; it may only hand
  // the news over to another thread.
  using Ended = std::function<void(std::uint64_t run, bool readFailed)>;

  CdSource(std::shared_ptr<CdDisc> disc, Ended ended);
  ~CdSource() override;
  CdSource(const CdSource&) = delete;
  CdSource& operator=(const CdSource&) = delete;

  // Plays sectors [from, end) from the start; returns the run's number.
  std::uint64_t playFrom(std::int32_t from, std::int32_t end);
  void halt();
  // The sector the listener hears (or, halted, would hear next).
  std::int32_t heardSector() const;

  void mixInto(float* mix, std::size_t frames, Clock::time_point heardAt) override;

 private:
  static constexpr std::size_t kAheadSectors = CdDisc::kSectorsPerSecond;  // a second

  struct Read {
    std::int32_t sector;
    CdDisc::Sector samples;
  };

  void readLoop();

  const std::shared_ptr<CdDisc> disc_;
  const Ended onEnded_;

  mutable std::mutex mutex_;
  // Everything below is guarded by mutex_.
  std::condition_variable wake_;  // the reader waits on it for work or room
  bool quit_ = false;
  bool playing_ = false;
  std::uint64_t run_ = 0;
  std::int32_t next_ = 0;  // the next sector the reader reads
  std::int32_t end_ = 0;
  bool readerDone_ = false;  // the reader reached the end of the run
  bool readFailed_ = false;
  std::deque<Read> queue_;
  std::size_t offset_ = 0;  // frames of the queue's front already played
  std::int32_t heard_ = 0;

  std::thread reader_;
};

}  // namespace vantro::cd
