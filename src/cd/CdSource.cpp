/*
 * Turns disc sectors into sound through a bounded queue between two threads. playFrom() sets a
 * range and wakes the reader, which fills the queue one sector at a time; mixInto() adds queued
 * samples to the mix and wakes the reader for the room it made. One mutex guards the shared state,
 * and run_ tells one run's sectors and ending from those of the next.
 */
#include "cd/CdSource.h"

#include <algorithm>

namespace vantro::cd {

namespace {

constexpr float kFullScale = 32768.0F;

}  // namespace

// reader_ is the last member declared, so the thread starts only once the mutex and the state it
// uses are built.
CdSource::CdSource(std::shared_ptr<CdDisc> disc, Ended ended)
    : disc_(std::move(disc)), onEnded_(std::move(ended)), reader_([this] { readLoop(); }) {}

CdSource::~CdSource() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  reader_.join();
}

std::uint64_t CdSource::playFrom(std::int32_t from, std::int32_t end) {
  std::uint64_t run = 0;
  {
    std::lock_guard lock(mutex_);
    run = ++run_;
    playing_ = true;
    next_ = from;
    end_ = end;
    heard_ = from;
    readerDone_ = false;
    readFailed_ = false;
    queue_.clear();
    offset_ = 0;
  }
  wake_.notify_all();
  return run;
}

void CdSource::halt() {
  std::lock_guard lock(mutex_);
  ++run_;
  playing_ = false;
  queue_.clear();
  offset_ = 0;
}

std::int32_t CdSource::heardSector() const {
  std::lock_guard lock(mutex_);
  return heard_;
}

void CdSource::readLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] {
      return quit_ || (playing_ && !readerDone_ && queue_.size() < kAheadSectors);
    });
    if (quit_) return;
    if (next_ >= end_) {
      readerDone_ = true;
      continue;
    }
    const std::uint64_t run = run_;
    const std::int32_t sector = next_;
    // Reading without the lock keeps a slow drive from holding up mixInto(), which takes the same
    // mutex.
    lock.unlock();
    Read read{sector, {}};
    const bool ok = disc_->read(sector, read.samples);
    lock.lock();
    // A seek or halt while reading makes the sector stale.
    if (run != run_) continue;
    if (!ok) {
      readerDone_ = true;
      readFailed_ = true;
      continue;
    }
    queue_.push_back(read);
    ++next_;
  }
}

void CdSource::mixInto(float* mix, std::size_t frames, Clock::time_point) {
  bool ended = false;
  bool failed = false;
  std::uint64_t run = 0;
  {
    std::lock_guard lock(mutex_);
    if (!playing_) return;
    std::size_t done = 0;
    while (done < frames && !queue_.empty()) {
      const Read& front = queue_.front();
      heard_ = front.sector;
      // With offset_ at 500 and 256 frames wanted, this takes 88, pops the sector and takes 168
      // from the next.
      const std::size_t take = std::min(frames - done, CdDisc::kFramesPerSector - offset_);
      const std::int16_t* from = front.samples.data() + offset_ * 2;
      float* to = mix + done * 2;
      for (std::size_t i = 0; i < take * 2; ++i) to[i] += static_cast<float>(from[i]) / kFullScale;
      done += take;
      offset_ += take;
      if (offset_ == CdDisc::kFramesPerSector) {
        queue_.pop_front();
        offset_ = 0;
      }
    }
    // An empty queue alone means a late reader: nothing is added to the mix and the run goes on.
    if (queue_.empty() && readerDone_) {
      playing_ = false;
      ended = true;
      failed = readFailed_;
      run = run_;
    }
  }
  // The reader waits for room in the queue.
  wake_.notify_all();
  if (ended && onEnded_) onEnded_(run, failed);
}

}  // namespace vantro::cd
