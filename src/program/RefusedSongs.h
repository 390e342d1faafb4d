// A player in front of another that says, in plain words, why a song could not be played: the
// file is not there, cannot be read, or is no MP3 the player can decode. The room's replies stay
// as they are ("now playing" and all); the person is told once per file on the event line.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "media/ForwardingPlayer.h"

namespace vantro::program {

// Why the file at `path` could not be played, as a sentence.
std::string refusedSongInWords(const std::filesystem::path& path);

class RefusedSongs final : public media::ForwardingPlayer {
 public:
  RefusedSongs(std::unique_ptr<media::MediaPlayer> inner,
               std::function<void(const std::string&)> tell)
      : ForwardingPlayer(std::move(inner)), tell_(std::move(tell)) {}

 private:
  void refused(const std::string& path) override;

  std::function<void(const std::string&)> tell_;
  std::set<std::string> told_;
};

}  // namespace vantro::program
