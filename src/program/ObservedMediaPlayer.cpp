#include "program/ObservedMediaPlayer.h"

#include "sim/QuotedText.h"

namespace vantro::program {

ObservedMediaPlayer::ObservedMediaPlayer(std::unique_ptr<media::MediaPlayer> inner,
                                         std::function<void(const std::string&)> event)
    : ForwardingPlayer(std::move(inner)), event_(std::move(event)) {}

void ObservedMediaPlayer::say(const std::string& line) {
  if (event_) event_(line);
}

void ObservedMediaPlayer::tell(const std::string& what) {
  say(what + " " + sim::quotedWord(FileName()));
}

// Nothing is loaded after a refusal, so the path would not show through FileName.
void ObservedMediaPlayer::refused(const std::string& path) {
  say("refuse " + sim::quotedWord(path));
}

void ObservedMediaPlayer::volumeSet() {
  say("volume " + std::to_string(Volume()));
}

void ObservedMediaPlayer::muteSet() {
  say(Mute() ? "mute on" : "mute off");
}

}  // namespace vantro::program
