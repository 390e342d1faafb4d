// The lines and words of a cue sheet or toc file cut exactly as libcdio's readers cut them: a
// line at a time, then strtok with the delimiters each word is read with (blanks for keywords
// and numbers, quotes for file names and texts). The image checks read a sheet through it, so
// what they check is what libcdio will see. Lines libcdio would cut differently (a NUL byte, a
// line longer than its buffer) are refused before any word is read.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::cd {

// The delimiters libcdio reads a keyword or number with, and a quoted name or text with.
inline constexpr std::string_view kWordDelimiters = " \t\n\r";
inline constexpr std::string_view kQuotedDelimiters = "\"\t\n\r";

// One line, read word by word like strtok: each call starts where the last word ended.
class SheetLine {
 public:
  SheetLine(int number, std::string_view text) : number_(number), rest_(text) {}

  int number() const { return number_; }
  // The next word up to one of `delimiters`, leading ones skipped; nullopt at the end.
  std::optional<std::string_view> next(std::string_view delimiters = kWordDelimiters);
  // Whether no word is left.
  bool atEnd(std::string_view delimiters = kWordDelimiters) const;

 private:
  int number_;
  std::string_view rest_;
};

// Cuts `text` into lines of at most `maxLine` bytes each (the reader's buffer less its NUL);
// `cutComments` drops what follows "//" on each line, as the toc reader does. A problem is told
// in words ("line 4 is longer than 500 bytes").
struct SheetLines {
  std::vector<SheetLine> lines;
  std::optional<std::string> problem;
};
SheetLines sheetLines(std::string_view text, std::size_t maxLine, bool cutComments);

// Whether `word` is all decimal digits, 1 to `maxDigits` of them.
bool isNumber(std::string_view word, std::size_t maxDigits);
// Whether `word` is a time mm:ss:ff (ss below 60, ff below 75).
bool isMsf(std::string_view word);
// `word` fit for a message: control and other bytes outside printable ASCII as '?', cut short.
std::string shown(std::string_view word);

// The CD-TEXT words, each followed by its text, in cue sheets and toc files alike.
inline constexpr std::array<std::string_view, 9> kTextWords = {
    "TITLE",   "PERFORMER", "SONGWRITER", "COMPOSER", "ARRANGER",
    "MESSAGE", "GENRE",     "DISC_ID",    "UPC_EAN"};

template <std::size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// A problem named with its line ("line 4: ...").
inline std::string at(const SheetLine& line, std::string_view what) {
  return "line " + std::to_string(line.number()) + ": " + std::string(what);
}

}  // namespace vantro::cd
