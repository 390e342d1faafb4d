// The bot window: the one owner of the bot's state for the life of the program, held in its
// controls as the rest of the program knows them by name. It holds state only; the behaviour
// lives with the commands and timers that use it.
#pragma once

#include <cstdint>
#include <memory>

#include "cd/CDPlayer.h"
#include "media/MediaPlayer.h"
#include "platform/Changes.h"
#include "platform/Controls.h"

namespace vantro::core {

struct Form1 {
  platform::Form form{"Form1"};
  // Views hear here that the window was shown, hidden or resized.
  platform::Changes changes;

  platform::Label Label1;    // handle: the user's nickname in announcements
  platform::Label Label2;    // the artist named by the last cmp3 answer
  platform::Label Label3;    // title of the current song ("0", the playlist count, after start-up)
  platform::Label Label6;    // the entry being announced in a match listing
  platform::Label Label8;    // artist of the current song; empty: no song started
  platform::Label Label4;    // ascii text sent in front of every reply
  platform::Label Label7;    // text font
  platform::Label Label9;    // ascii colour, six hex digits without "#"
  platform::Label Label10;   // text colour, six hex digits without "#"; a click ends the program
  platform::Label Label12;   // ascii font
  platform::Label Label14;   // play mode
  platform::Label Label15;   // the room to go back to (exrm), or the room asked for (pr)
  platform::Label Label16;   // the room last examined, as typed
  platform::Label Label17;   // entry count of the MP3 list window's file list
  platform::Label Label18;   // the slap message, from dIr3.ini [slap] slp
  platform::Label Label19;   // the sup message, from dIr3.ini [supmsg] sup
  platform::Label Label20;   // the razz message, from dIr3.ini [razz] raz
  platform::Label Label21;   // the private-room greeting, from dIr3.ini [pre] pr
  platform::Label Label23;   // the stfu message, from dIr3.ini [stfu] stf
  platform::Label Label24;   // command prefix
  platform::Label daFolder;  // the folder last given to setdir

  platform::TextBox Lab7;            // the index text typed for a selection
  platform::TextBox Time{"0:0"};     // the last duration read, as m:s
  platform::TextBox TxtTime{"0:0"};  // the current position, as m:s
  platform::TextBox Text1{"Text1"};  // the partial name for the room-name matcher; also song paths
  platform::TextBox Text2{"Text2"};  // the name the room-name matcher found last

  platform::ListBox List1;  // playlist: full paths of the songs; selection = current entry
  platform::ListBox List2;  // matches of a search; a selection is pending while visible

  Form1() { List2.Visible = false; }
  platform::ListBox List4;      // the room's people copied by x, unx and the taunt commands
  platform::ListBox List5;      // the people seen in the room last examined, the user left out
  platform::ListBox List6;      // notes, kept in List.txt by saven
  platform::ListBox List7;      // auto-ignore trigger words
  platform::ListBox List8;      // immune screen names
  platform::ListBox List9;      // the room's people, refreshed by the room-name matcher
  platform::FileListBox File1;  // the MP3 directory
  std::filesystem::path Dir1;   // the folder list's folder (setdir)

  // The last position or duration read, in whole seconds, shared by the displays and commands.
  std::int16_t LastSeconds = 0;
  // The jukebox's player; set by the front end before start-up.
  media::MediaPlayer* MediaPlayer1 = nullptr;
  // The CD player control; set by the front end before start-up (none: every CD command's call
  // fails).
  std::unique_ptr<cd::CDPlayer> CDPlayer1;

  // File transfers, reworded by the last look at the client's transfer window.
  platform::Label lblfile{"file: n/a"};  // its file line
  platform::Label lblper{"per: n/a"};    // its caption: the percentage done
  platform::Label lblmins{"min: n/a"};   // its time line

  // Idle mode.
  platform::TextBox Text5;                   // the away message
  platform::Label lblmin{"0"};               // minutes of the current idling (one per idle tick)
  platform::Label lblhr{"0"};                // hours of the current idling
  platform::Label lblday{"0"};               // days of the current idling
  platform::CheckBox stats{0, "&up stats"};  // idle lines carry the transfer labels
  platform::CheckBox timer{1, "t&ime"};      // idle lines carry the idle counters
  platform::CheckBox reason{1, "&reason"};   // idle lines carry the away message

  int widthTwips = 0;
  int heightTwips = 0;

  const std::string& commandPrefix() const { return Label24.Caption; }
};

// Fills the playlist from the file list: each file's full path, in the file list's order.
void fillPlaylistFromFileList(Form1& form);

}  // namespace vantro::core
