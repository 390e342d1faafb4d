// One block of text pasted into the full-screen terminal, known as one because the terminal marks
// its start and end (bracketed paste): its text cut at the line breaks in it. The keyboard hands
// it on whole, so the front end can take it as a unit (all of it into the input line, each line
// break sending the line before it) or ask about it first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vantro::fullscreen {

class PastedBlock {
 public:
  // A block holds at most `mostCharacters` characters (line breaks included).
  explicit PastedBlock(std::size_t mostCharacters) : most_(mostCharacters) {}

  // Adds a pasted character; false, and nothing added, when the block is full. CR, LF and CR LF
  // each break the line once.
  bool add(char32_t c);

  // Every piece but the last ended with a line break; the last is what follows the last break.
  const std::vector<std::u32string>& pieces() const { return pieces_; }
  // The lines the block sends: one for each line break.
  std::size_t lineBreaks() const { return pieces_.size() - 1; }
  bool empty() const { return characters_ == 0; }

 private:
  std::size_t most_;
  std::size_t characters_ = 0;
  bool afterCarriageReturn_ = false;
  std::vector<std::u32string> pieces_{std::u32string()};
};

}  // namespace vantro::fullscreen
