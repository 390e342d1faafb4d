// What an idle tick tells the room, chosen by the three check boxes of the bot window (stats,
// reason, timer): seven rows tried in order, the boxes read again before each, every row that
// holds sending its lines. A command that changes the boxes while a row's lines are being sent
// can make a later row hold too.
#pragma once

#include <vector>

#include "core/Bot.h"

namespace vantro::idle {

// The texts an idle line is made of.
enum class IdleText {
  Counters,      // the counter line
  Upload,        // lblfile + " " + lblper + " " + lblmins
  Away,          // handle + ".idle=" + away message
  AwayWithFile,  // the away line + lblfile
  Idling,        // "idling - " + lblper + " " + lblmins
};

struct IdleLine {
  IdleText text;
  bool styled;
};

struct IdleRow {
  int stats;
  int reason;
  int timer;
  std::vector<IdleLine> lines;
};

const std::vector<IdleRow>& idleRows();

std::string IdleLineText(const core::Form1& form, IdleText text);

// Sends the lines of every row that holds, each line built just before it is sent.
void SendIdleLines(core::Bot& bot);

}  // namespace vantro::idle
