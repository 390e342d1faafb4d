// The bounds the program puts on waits that could otherwise last for ever (a client that never
// takes a line, ...). They live in one place, the [limits] section of dIr3.ini, each with a
// generous default used when the key is missing or not a positive number; the README lists them.
#pragma once

#include <string_view>

#include "client/ClientBounds.h"

namespace vantro::core {

class Settings;

struct Limits {
  // [limits] sendchat: seconds SendChat waits for the client to take a line.
  double sendChatSeconds = 30.0;
  // [limits] window: seconds any wait for a client window may last; roomattempts: attempts to
  // enter a room that keeps refusing; switchpasses: passes at a member's ignore switch.
  client::ClientBounds client;
  // [limits] scrollback: room lines the full-screen terminal keeps; history: lines sent that its
  // input line (and the desktop room window's input box) recalls.
  int scrollbackLines = 5000;
  int historyLines = 500;
  // [limits] paste: characters one pasted block holds (a longer paste goes on as the next block);
  // pastewait: seconds a paste whose end never comes is waited for before it counts as ended.
  int pasteCharacters = 100000;
  double pasteSeconds = 2.0;
  // The network room's bounds (irc*) are read from the same section by the program that sets the
  // room up (program/NetworkRoom.h), with the readers below.

  // Reads the bot's bounds from dIr3.ini.
  static Limits read(const Settings& settings);
};

// A bound as the settings give it: a positive, finite number of seconds; `fallback` otherwise.
double readSecondsLimit(std::string_view text, double fallback);
// A count as the settings give it: a whole number from 1 to a million; `fallback` otherwise.
int readCountLimit(std::string_view text, int fallback);

}  // namespace vantro::core
