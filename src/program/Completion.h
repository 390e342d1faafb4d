// Tab in the terminal's input line, as chat clients have it: after the command prefix, in the
// line's first word, it completes the bot's command words; anywhere else the nicks of the room.
// One match is written out whole (a blank after it); several are completed as far as they agree,
// and named, so the person sees what to type next.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vantro::program {

struct Completion {
  // The word before the cursor as typed, and what takes its place (the same when nothing matches).
  std::string typed;
  std::string written;
  // Every match when there was more than one; empty otherwise.
  std::vector<std::string> candidates;
};

// Completes the word that ends at `cursor` (a byte offset into `line`). Command words match
// from their start, nicks too, without regard to ASCII case.
Completion complete(const std::string& line, std::size_t cursor, const std::string& prefix,
                    const std::vector<std::string>& commandWords,
                    const std::vector<std::string>& nicks);

}  // namespace vantro::program
