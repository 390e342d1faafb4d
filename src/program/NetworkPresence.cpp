#include "program/NetworkPresence.h"

#include "idle/IdleMode.h"
#include "platform/Text.h"

namespace vantro::program {

std::string topicText(std::string_view format, const std::string& artist,
                      const std::string& title) {
  const std::string song = artist.empty() ? title : artist + " - " + title;
  // {song} last: a title holding "{artist}" stays as it is.
  std::string text = platform::replaceAll(format, "{artist}", artist);
  text = platform::replaceAll(text, "{title}", title);
  return platform::replaceAll(text, "{song}", song);
}

NetworkPresence::NetworkPresence(platform::EventLoop& loop, irc::IrcWorld& world,
                                 BotProgram& program, std::string topicFormat)
    : world_(world),
      program_(program),
      topicFormat_(std::move(topicFormat)),
      look_(
          loop, kLookSeconds, [this] { look(); }, true) {}

void NetworkPresence::look() {
  const core::Form1& form = program_.bot().form;
  if (program_.idleMode().idle.enabled()) {
    world_.setAway(form.Text5.Text.empty() ? std::string(idle::kNoReason) : form.Text5.Text);
  } else {
    world_.setAway("");
  }
  if (topicFormat_.empty() || form.MediaPlayer1 == nullptr) return;
  // Another song loaded is another song started.
  const std::string song = form.MediaPlayer1->FileName();
  if (song == song_) return;
  song_ = song;
  if (song.empty()) return;
  // The labels name the song that plays (the file name when it has no artist).
  world_.setTopic(topicText(topicFormat_, form.Label8.Caption, form.Label3.Caption));
}

}  // namespace vantro::program
