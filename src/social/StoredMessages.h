// The messages the user sets from the room for the taunts, sup and the private room: each lives
// in dIr3.ini with a mirror in dIr3.dat and in a bot window label. There are no built-in texts: a
// message never set is empty. Its users read it afresh from dIr3.ini before each use, so an edit
// of the file by hand is in force at once.
#pragma once

#include "core/Bot.h"
#include "core/Form1.h"
#include "platform/Controls.h"

namespace vantro::social {

// Where one message lives.
struct StoredMessage {
  const char* section;  // in dIr3.ini
  const char* key;
  platform::Label core::Form1::*label;
};

inline constexpr StoredMessage kStfuMessage{"stfu", "stf", &core::Form1::Label23};
inline constexpr StoredMessage kSlapMessage{"slap", "slp", &core::Form1::Label18};
inline constexpr StoredMessage kRazzMessage{"razz", "raz", &core::Form1::Label20};
inline constexpr StoredMessage kSupMessage{"supmsg", "sup", &core::Form1::Label19};
inline constexpr StoredMessage kPrivateRoomMessage{"pre", "pr", &core::Form1::Label21};

// Reads the message from dIr3.ini into its label and returns the label's text.
const std::string& readStoredMessage(core::Bot& bot, const StoredMessage& message);

// Binds stfumsg, slapmsg, razzmsg, supmsg and prmsg into the second table.
void bindMessageCommands(core::Bot& bot);

}  // namespace vantro::social
