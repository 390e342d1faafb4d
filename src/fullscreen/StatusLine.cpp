#include "fullscreen/StatusLine.h"

namespace vantro::fullscreen {

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;

std::string clockText(int seconds) {
  if (seconds < 0) seconds = 0;
  const int rest = seconds % 60;
  return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string statusText(const Status& status) {
  std::string text = " " + status.room + " | " + status.screenName;
  if (!status.standing.empty()) text += " | " + status.standing;
  if (status.song) {
    const SongStatus& song = *status.song;
    text += std::string(" | ") + (song.playing ? "playing " : "stopped ") +
            clockText(song.position) + "/" + clockText(song.length);
    std::string name = song.artist;
    if (!name.empty() && !song.title.empty()) name += " - ";
    name += song.title;
    if (!name.empty()) text += " " + name;
  }
  if (!status.playMode.empty()) text += " | " + status.playMode;
  if (status.idle) text += " | idle";
  if (status.scrolledBack) text += " | PgDn for newer lines";
  return text;
}

namespace {

const char* keysOf(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::Ok:
      return "[o/Enter]";
    case MessageBoxButtons::OkCancel:
      return "[o/c]";
    case MessageBoxButtons::YesNo:
      return "[y/n]";
    case MessageBoxButtons::YesNoCancel:
      return "[y/n/c]";
  }
  return "[o]";
}

}  // namespace

std::string promptText(const std::string& text, const std::string& title,
                       MessageBoxButtons buttons) {
  std::string line = " " + title + ": " + text + " " + keysOf(buttons);
  // A question of several lines stands on one row.
  for (char& c : line) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return line;
}

std::optional<MessageBoxAnswer> answerForKey(char32_t key, MessageBoxButtons buttons) {
  std::optional<MessageBoxAnswer> answer;
  switch (key) {
    case U'y':
    case U'Y':
      answer = MessageBoxAnswer::Yes;
      break;
    case U'n':
    case U'N':
      answer = MessageBoxAnswer::No;
      break;
    case U'o':
    case U'O':
      answer = MessageBoxAnswer::Ok;
      break;
    case U'c':
    case U'C':
      answer = MessageBoxAnswer::Cancel;
      break;
    case U'\n':
    case U'\r':
      if (buttons == MessageBoxButtons::Ok) answer = MessageBoxAnswer::Ok;
      break;
    default:
      break;
  }
  if (answer && !platform::hasButton(buttons, *answer)) return std::nullopt;
  return answer;
}

}  // namespace vantro::fullscreen
