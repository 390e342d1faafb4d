// The status line of the full screen: where the user is (and, on a live network, that he is not
// really there when the server has him out of the channel), what plays and how far it is, the
// play mode and whether idle mode is on; or, while a message box waits, its question and the keys
// that answer it.
#pragma once

#include <optional>
#include <string>

#include "platform/MessageBoxes.h"

namespace vantro::fullscreen {

struct SongStatus {
  std::string title;
  std::string artist;
  int position = 0;  // whole seconds
  int length = 0;
  bool playing = false;
};

struct Status {
  std::string room;
  std::string screenName;
  // How the user stands on the network when that is news ("not in #music: banned (+b)").
  std::string standing;
  std::optional<SongStatus> song;  // none: nothing loaded
  std::string playMode;
  bool idle = false;
  bool scrolledBack = false;
};

// "m:ss"; negative seconds read as 0.
std::string clockText(int seconds);

// The whole status text (UTF-8); the caller cuts it to the width.
std::string statusText(const Status& status);

// The message box as the status line asks it: "title: text [keys]".
std::string promptText(const std::string& text, const std::string& title,
                       platform::MessageBoxButtons buttons);

// The answer a key gives in a box with these buttons: y, n, o, c (either case) for the buttons
// the box has, Enter for a box with the one button OK.
std::optional<platform::MessageBoxAnswer> answerForKey(char32_t key,
                                                       platform::MessageBoxButtons buttons);

}  // namespace vantro::fullscreen
