// The transcript of a scenario run: every room line and every event a person would notice, with
// its virtual time, printed as it happens and kept for the expects. Paths under the scenario's
// folders are printed by their names ($MUSIC, $HOME) so a transcript reads the same everywhere.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/EventLoop.h"

namespace vantro::scenario {

class Transcript {
 public:
  // `pathNames`: real folder and the name it is printed as.
  Transcript(platform::EventLoop& loop, std::ostream& out,
             std::vector<std::pair<std::string, std::string>> pathNames);

  void roomLine(const std::string& name, const std::string& text);
  void event(const std::string& text);

  // True when `wanted` was shown since the previous match of its kind; the next search then
  // starts after it.
  bool takeRoomLine(const std::string& wanted) { return take(roomLines_, roomCursor_, wanted); }
  bool takeEvent(const std::string& wanted) { return take(events_, eventCursor_, wanted); }
  // True when no room line was shown since the previous match; the next search then starts at
  // the end, so a later quiet check covers only what comes after.
  bool takeQuiet() {
    const bool quiet = roomCursor_ == roomLines_.size();
    roomCursor_ = roomLines_.size();
    return quiet;
  }
  // The room lines shown since the previous match.
  std::vector<std::string> roomLinesSinceMatch() const {
    return {roomLines_.begin() + static_cast<std::ptrdiff_t>(roomCursor_), roomLines_.end()};
  }

  // Nothing may be shown before the loop time `until`: the first room line or event that comes
  // sooner is printed and then handed to `broken` as `room line "..."` or `event "..."`, once.
  // Of two silences asked, the one that ends later is kept.
  void expectSilenceUntil(double until, std::function<void(const std::string& what)> broken);
  void endSilence() { silence_.reset(); }

  // The text with the scenario's folders written by their names.
  std::string withPathNames(std::string text) const;

 private:
  static bool take(const std::vector<std::string>& lines, std::size_t& cursor,
                   const std::string& wanted);
  void print(const std::string& body);
  void checkSilence(const std::string& what);

  struct Silence {
    double until;
    std::function<void(const std::string&)> broken;
  };

  platform::EventLoop& loop_;
  std::ostream& out_;
  std::vector<std::pair<std::string, std::string>> pathNames_;
  std::vector<std::string> roomLines_;
  std::vector<std::string> events_;
  std::size_t roomCursor_ = 0;
  std::size_t eventCursor_ = 0;
  std::optional<Silence> silence_;
};

}  // namespace vantro::scenario
