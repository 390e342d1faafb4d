#include "jukebox/Jukebox.h"

#include <algorithm>

#include "jukebox/TimeDisplay.h"
#include "platform/Steps.h"

namespace vantro::jukebox {

namespace {
using platform::Flow;
using platform::runSteps;

constexpr std::string_view kInOrderTrigger = "finished playing";
constexpr std::string_view kRandomTrigger = "finished playing'";
constexpr double kAnnouncePause = 0.7;
constexpr double kRandomAnnouncerPause = 0.8;
constexpr double kRepeatPause = 0.8;

// A chain goes on while it has somewhere to go (see playOnward).
Flow playing(const std::optional<SongName>& song) {
  return song ? Flow::Next : Flow::End;
}
}  // namespace

Jukebox::Jukebox(core::Bot& bot)
    : Timer1(
          bot.services.loop, kPollSeconds, [this] { Timer1_Timer(); }, true),
      Timer3(
          bot.services.loop, kPollSeconds, [this] { Timer3_Timer(); }, true),
      Timer4(bot.services.loop, kPollSeconds, [this] { Timer4_Timer(); }),
      Timer2(bot.services.loop, kPollSeconds, [this] { Timer2_Timer(); }),
      clock(bot.services.loop, kPollSeconds, [this] { clock_Timer(); }),
      Timer9(bot.services.loop, kPollSeconds, [this] { Timer9_Timer(); }),
      bot_(bot) {
  bot_.Chat3.ChatMsg = [this](const std::string&, const std::string& text) { Chat3_ChatMsg(text); };
  bot_.Chat2.ChatMsg = [this](const std::string&, const std::string& text) { Chat2_ChatMsg(text); };
}

media::MediaPlayer& Jukebox::player() {
  if (bot_.form.MediaPlayer1 == nullptr) throw media::MediaRefused("no player");
  // Whatever the jukebox does with the player may move it: the displays follow again.
  wakeDisplays();
  return *bot_.form.MediaPlayer1;
}

void Jukebox::wakeDisplays() {
  stillPolls_ = 0;
  for (platform::Timer* watcher : {&Timer4, &Timer2, &clock, &Timer9}) watcher->rouse();
  if (!displaysResting()) return;
  for (platform::Timer* display : {&Timer1, &Timer3}) {
    display->setInterval(kPollSeconds);
    display->setEnabled(true);
  }
}

int Jukebox::RandomIndex(int n) {
  return n < 1 ? 0 : bot_.draw(n);
}

bool Jukebox::songHasEnded() const {
  return bot_.form.TxtTime.Text == bot_.form.Time.Text;
}

SongName Jukebox::playSelectedEntry() {
  return SplitSongName(SplitPath(playSelectedPath()));
}

std::string Jukebox::playSelectedPath() {
  core::Form1& form = bot_.form;
  std::string path;
  runSteps([&] { player().setFileName(form.List1.List(form.List1.ListIndex)); },
           [&] { player().Play(); }, [&] { path = player().FileName(); });
  return path;
}

std::optional<SongName> Jukebox::playOnward(Onward onward) {
  platform::ListBox& playlist = bot_.form.List1;
  // A refusal leaves nothing loaded, so a song loaded now means none was refused since.
  if (!player().FileName().empty()) refusedInARow_ = 0;
  bool moved = false;
  runSteps([&] {
    moved = onward == Onward::InOrder ? playlist.select(playlist.ListIndex + 1)
                                      : playlist.select(RandomIndex(playlist.ListCount()) - 1);
  });
  const std::string path = playSelectedPath();
  if (!path.empty()) return SplitSongName(SplitPath(path));
  // A refused entry is announced with empty brackets, as a person's .next would show it, and the
  // chain goes on past it. It ends only where it would go round refused entries for ever: in
  // order, when it cannot move past one refused before; at random, when more entries in a row
  // were refused than the list holds. It starts again with the next song that loads.
  ++refusedInARow_;
  const bool stuck = onward == Onward::InOrder ? !moved && refusedInARow_ > 1
                                               : refusedInARow_ > std::max(1, playlist.ListCount());
  if (stuck) return std::nullopt;
  return SplitSongName(SplitPath(path));
}

void Jukebox::setCurrentSong(const SongName& song) {
  bot_.form.Label3.Caption = song.title;
  bot_.form.Label8.Caption = song.artist;
}

void Jukebox::List1_DblClick() {
  core::Form1& form = bot_.form;
  std::string name;
  SongName song;
  runSteps([&] { player().setFileName(form.List1.List(form.List1.ListIndex)); },
           [&] { player().Play(); }, [&] { name = SplitPath(player().FileName()); },
           [&] {
             if (name.find('-') != std::string::npos) return Flow::Next;
             showNoFileToPlay();
             return Flow::End;
           },
           [&] { song = SplitSongName(name); }, [&] { bot_.refreshColours(); },
           [&] {
             bot_.chat.SendChat("<font color=#" + form.Label9.Caption + ">" + form.Label4.Caption +
                                "<font color=#" + form.Label10.Caption + ">" +
                                nowPlayingText(" \u00b7 Now Playing [", song));
           },
           [&] { setCurrentSong(song); });
}

void Jukebox::File1_DblClick() {
  core::Form1& form = bot_.form;
  runSteps([&] { form.Text1.Text = form.List1.List(form.List1.ListIndex); },
           [&] { player().setFileName(form.Text1.Text); },
           [&] {
             if (!form.Text1.Text.empty()) return Flow::Next;
             showNoFileToPlay();
             return Flow::End;
           },
           [&] { player().Play(); });
}

void Jukebox::showNoFileToPlay() {
  bot_.services.messageBoxes.show("No file to play", "Error", platform::MessageBoxButtons::Ok,
                                  platform::MessageBoxIcon::Exclamation);
}

const media::MediaPlayer& Jukebox::displayedPlayer() const {
  // Not player(): reading the player for the displays must not wake them.
  if (bot_.form.MediaPlayer1 == nullptr) throw media::MediaRefused("no player");
  return *bot_.form.MediaPlayer1;
}

void Jukebox::showSeconds(double seconds, double& last, platform::TextBox& display) {
  if (seconds != last) stillPolls_ = 0;
  last = seconds;
  bot_.form.LastSeconds = wholeSeconds(seconds);
  display.Text = minutesSeconds(bot_.form.LastSeconds);
}

void Jukebox::Timer1_Timer() {
  showSeconds(displayedPlayer().CurrentPosition(), lastPosition_, bot_.form.TxtTime);
}

void Jukebox::Timer3_Timer() {
  showSeconds(displayedPlayer().Duration(), lastDuration_, bot_.form.Time);
  // Both displays have read the player by now (Timer3 ticks after Timer1); a count of 0 means
  // one of them saw a change.
  if (displaysResting()) {
    if (stillPolls_ == 0) wakeDisplays();  // the player moved by itself
    return;
  }
  if (++stillPolls_ < kStillPollsBeforeRest) return;
  // With nothing loaded nothing can move until the jukebox loads a song: no need to look at all.
  const bool nothingLoaded = lastDuration_ < 0;
  for (platform::Timer* display : {&Timer1, &Timer3}) {
    display->setInterval(kRestingPollSeconds);
    display->setEnabled(!nothingLoaded);
  }
}

void Jukebox::dozeWhileDisplaysRest(platform::Timer& watcher) {
  // The watchers look only at the displays' texts, which change when a display ticks or when the
  // jukebox uses the player; both rouse them (wakeDisplays). Until then a tick finds nothing new.
  if (displaysResting()) watcher.doze();
}

void Jukebox::announceEnd(platform::Timer& announcer, std::string_view word) {
  // Most ticks find the song still going: they look at the displays alone, so a paused song does
  // not read the settings file five times a second. Reading the colours changes neither display.
  if (!songHasEnded()) {
    dozeWhileDisplaysRest(announcer);
    return;
  }
  runSteps([&] { bot_.refreshColours(); }, [&] { return songHasEnded() ? Flow::Next : Flow::End; },
           [&] {
             bot_.reply(nowPlayingText(word, {bot_.form.Label8.Caption, bot_.form.Label3.Caption}));
           },
           [&] {
             // A line handled during the reply may have started another song: then stay on for it.
             if (songHasEnded()) announcer.setEnabled(false);
           });
}

void Jukebox::Timer4_Timer() {
  announceEnd(Timer4, " finished playing [");
}

void Jukebox::Timer2_Timer() {
  bot_.chat.WaitSeconds(kRandomAnnouncerPause);
  announceEnd(Timer2, " finished playing' [");
}

void Jukebox::clock_Timer() {
  if (!songHasEnded()) {
    dozeWhileDisplaysRest(clock);
    return;
  }
  runSteps([&] { bot_.chat.WaitSeconds(kRepeatPause); }, [&] { player().Play(); },
           [&] {
             bot_.reply(" Repeating [" + bot_.form.Label3.Caption + "]Artist:[" +
                        bot_.form.Label8.Caption);
           });
}

void Jukebox::Timer9_Timer() {
  if (bot_.form.TxtTime.Text != "0:10") {
    dozeWhileDisplaysRest(Timer9);
    return;
  }
  std::optional<SongName> song;
  runSteps([&] { bot_.refreshColours(); }, [&] { song = playOnward(Onward::InOrder); },
           [&] { return playing(song); },
           [&] { bot_.reply(nowPlayingText(" auto skip [", song.value())); },
           [&] { setCurrentSong(song.value()); }, [&] { bot_.chat.WaitSeconds(kAnnouncePause); },
           [&] { Timer4.setEnabled(true); });
}

void Jukebox::Chat3_ChatMsg(const std::string& text) {
  if (text.find(kInOrderTrigger) == std::string::npos) return;
  std::optional<SongName> song;
  runSteps([&] { song = playOnward(Onward::InOrder); }, [&] { return playing(song); },
           [&] { bot_.refreshColours(); },
           [&] { bot_.reply(nowPlayingText(" auto play [", song.value())); },
           [&] { setCurrentSong(song.value()); }, [&] { bot_.chat.WaitSeconds(kAnnouncePause); },
           [&] { Timer4.setEnabled(true); });
}

void Jukebox::Chat2_ChatMsg(const std::string& text) {
  if (text.find(kRandomTrigger) == std::string::npos) return;
  std::optional<SongName> song;
  runSteps([&] { bot_.refreshColours(); }, [&] { song = playOnward(Onward::AtRandom); },
           [&] { return playing(song); },
           [&] { bot_.reply(nowPlayingText(" auto random [", song.value())); },
           [&] { setCurrentSong(song.value()); }, [&] { bot_.chat.WaitSeconds(kAnnouncePause); },
           [&] { Timer2.setEnabled(true); });
}

}  // namespace vantro::jukebox
