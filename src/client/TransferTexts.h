// What the client's transfer window says, reworded for a reply: its file line, its caption (the
// percentage) and its time line, each lower-cased and run through a table of phrase
// replacements. The transfer commands and idle mode read the same window with tables of their
// own and keep the texts in the bot window's transfer labels.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "client/ClientWindows.h"

namespace vantro::client {

// One phrase replacement of a rewording.
struct Rewording {
  std::string_view phrase;
  std::string_view replacement;
};

// The rewordings of the three texts; each table runs in its order.
struct TransferRewordings {
  std::span<const Rewording> file;
  std::span<const Rewording> percent;
  std::span<const Rewording> time;
};

struct TransferTexts {
  std::string file;
  std::string percent;
  std::string time;
};

// The first transfer window and its two lines as found now; 0 for any that is not there.
struct TransferWindow {
  platform::HWND window = 0;
  platform::HWND fileLine = 0;
  platform::HWND timeLine = 0;
};

// For each replacement in turn: the text lower-cased, then every occurrence of the phrase
// (lower-cased, so found without regard to case) replaced. The result ends in lower case.
std::string Reword(std::string_view text, std::span<const Rewording> table);

// The transfer window with its first and second "_AOL_Static" children.
TransferWindow FindTransferLines(ClientWindows& client);

// The three texts of `window`, reworded; a window or line that has gone reads as "" before its
// rewording.
TransferTexts ReadTransferTexts(ClientWindows& client, const TransferWindow& window,
                                const TransferRewordings& rewordings);

}  // namespace vantro::client
