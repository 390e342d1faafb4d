// The bot window: the one owner of the bot's state for the life of the program, held in its
// controls as the rest of the program knows them by name. It holds state only; the behaviour
// lives with the commands and timers that use it.
#pragma once

#include "platform/Controls.h"

namespace vantro::core {

struct Form1 {
  platform::Form form{"Form1"};

  platform::Label Label1;   // handle: the user's nickname in announcements
  platform::Label Label3;   // playlist entry count
  platform::Label Label4;   // ascii text sent in front of every reply
  platform::Label Label7;   // text font
  platform::Label Label9;   // ascii colour, six hex digits without "#"
  platform::Label Label10;  // text colour, six hex digits without "#"; a click ends the program
  platform::Label Label12;  // ascii font
  platform::Label Label14;  // play mode
  platform::Label Label17;  // entry count of the MP3 list window's file list
  platform::Label Label24;  // command prefix

  platform::ListBox List1;      // playlist: full paths of the songs
  platform::ListBox List8;      // immune screen names
  platform::FileListBox File1;  // the MP3 directory

  int widthTwips = 0;
  int heightTwips = 0;

  const std::string& commandPrefix() const { return Label24.Caption; }
};

// Fills the playlist from the file list: each file's full path, in the file list's order.
void fillPlaylistFromFileList(Form1& form);

}  // namespace vantro::core
