// The jukebox on the bot window: the display timers that follow the player, the end-of-song
// announcers, the repeat and skim timers, the two watchers that carry playback from song to song
// through the room, and the playback and mode commands. Its state lives in the bot window's
// controls; the timers are the jukebox's own and stop with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Bot.h"
#include "jukebox/SongNames.h"
#include "platform/EventLoop.h"

namespace vantro::jukebox {

class Jukebox {
 public:
  // How often the timers poll the player: often enough that no song end and no ten-second mark
  // is missed, rarely enough that a playing program costs nothing worth measuring.
  static constexpr double kPollSeconds = 0.2;
  // The displays rest after this many polls in which neither the position nor the length moved
  // (nothing plays), until the jukebox next uses the player: an idle program hardly wakes up.
  // While resting with a song loaded they still look now and then, in case the player moved by
  // itself (a stalled output catching up); with nothing loaded they do not look at all.
  static constexpr int kStillPollsBeforeRest = 3;
  static constexpr double kRestingPollSeconds = 5.0;

  explicit Jukebox(core::Bot& bot);
  Jukebox(const Jukebox&) = delete;
  Jukebox& operator=(const Jukebox&) = delete;

  // Binds the playback and mode commands into the bot's command tables.
  void bindCommands();

  // --- shared by the commands ---
  core::Bot& bot() { return bot_; }
  media::MediaPlayer& player();
  // A whole number from 1 to n with equal chance (0 for an empty list).
  int RandomIndex(int n);
  // True when the position text equals the duration text.
  bool songHasEnded() const;
  // Loads the playlist's selected entry, plays it and returns the song name of the path read
  // back from the player.
  SongName playSelectedEntry();
  void setCurrentSong(const SongName& song);

  // Mouse handlers of the bot window: a double-click on a playlist entry plays and announces it;
  // one on the file list plays the playlist's selected entry.
  void List1_DblClick();
  void File1_DblClick();

  // Position and duration displays: they follow the player whenever anything in it can move.
  platform::Timer Timer1;
  platform::Timer Timer3;
  bool displaysResting() const { return !Timer1.enabled() || Timer1.interval() > kPollSeconds; }
  // End-of-song announcer, random end-of-song announcer, repeat, ten-second skim.
  platform::Timer Timer4;
  platform::Timer Timer2;
  platform::Timer clock;
  platform::Timer Timer9;

 private:
  void Timer1_Timer();
  void Timer3_Timer();
  void Timer4_Timer();
  void Timer2_Timer();
  void clock_Timer();
  void Timer9_Timer();
  // playSelectedEntry, returning the path read back: "" when nothing is loaded (refused).
  std::string playSelectedPath();
  // How a chain picks the song after the one that ended.
  enum class Onward { InOrder, AtRandom };
  // Moves the playlist's selection onward and plays the entry it lands on: the song name of that
  // entry (empty when the player refused it), or nullopt when the chain has nowhere left to go.
  std::optional<SongName> playOnward(Onward onward);
  void Chat3_ChatMsg(const std::string& text);
  void Chat2_ChatMsg(const std::string& text);
  // Posts an announcer's line when the song has ended, then switches the announcer off.
  void announceEnd(platform::Timer& announcer, std::string_view word);
  void showNoFileToPlay();
  // Wakes the displays (and the watchers that follow them) when the player may move.
  void wakeDisplays();
  void dozeWhileDisplaysRest(platform::Timer& watcher);
  const media::MediaPlayer& displayedPlayer() const;
  // Shows a position or length as m:s in a display, noting whether it moved since the last look.
  void showSeconds(double seconds, double& last, platform::TextBox& display);

  core::Bot& bot_;
  // What the displays read last, and for how many polls in a row it stayed the same.
  double lastPosition_ = -1;
  double lastDuration_ = -1;
  int stillPolls_ = 0;
  // Chain steps in a row whose entry the player refused.
  int refusedInARow_ = 0;
};

}  // namespace vantro::jukebox
