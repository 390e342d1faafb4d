// The CD player on a real drive or a disc image, through libcdio (CdDisc), sounding through the
// process's one audio output beside every other player. The source is asked for each time the
// disc is opened (the `device` setting of dIr3.ini's [cd] section: a device path or an image
// file; "" for the first drive holding an audio CD). The disc is opened when an operation first
// needs it and again after the tray opened or the drive saw the disc change.
//
// Its public members belong to the event loop's thread. What it does is told as event lines
// ("cd play 1", "cd track 2", "cd stop", "cd end", "cd door open", "cd door close"); a failure to
// open the disc or read it is told once, as "cd error \"WHY\"", which is where a person looks to
// learn why the CD commands answer with empty brackets.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cd/CDPlayer.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"

namespace vantro::cd {

class CdDisc;
class CdSource;

class RealCdPlayer final : public CDPlayer {
 public:
  using SourceSetting = std::function<std::string()>;
  using Event = std::function<void(const std::string&)>;

  RealCdPlayer(platform::EventLoop& loop, SourceSetting source, Event event);
  ~RealCdPlayer() override;
  RealCdPlayer(const RealCdPlayer&) = delete;
  RealCdPlayer& operator=(const RealCdPlayer&) = delete;

  void PlayCd() override;
  void StopCd() override;
  void NextTrack() override;
  void PreviousTrack() override;
  std::string CurrentTrack() override;
  void CloseDoor() override;
  void OpenDoor() override;
  std::string TotalLength() override;
  int TrackCount() override;

 private:
  // The open disc, opened now when needed; throws CdFailed (told as an event).
  CdDisc& disc();
  void closeDisc();
  int currentTrack();
  void playFrom(int track);
  void halt();
  void onEnded(std::uint64_t run, bool readFailed);
  void tell(const std::string& what) const;
  [[noreturn]] void fail(const std::string& why);

  platform::EventLoop& loop_;
  SourceSetting sourceSetting_;
  Event event_;
  // The ends the reader thread reports; cancelled with the player, so none reaches it after.
  platform::OwnedWork work_{loop_};

  std::shared_ptr<CdDisc> disc_;
  std::unique_ptr<CdSource> source_;
  bool attached_ = false;
  bool playing_ = false;
  std::uint64_t run_ = 0;
  int selected_ = 0;       // the current track while not playing
  std::string lastError_;  // told already; not told again until something works
};

}  // namespace vantro::cd
