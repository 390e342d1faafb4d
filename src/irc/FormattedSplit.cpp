#include "irc/FormattedSplit.h"

#include <algorithm>
#include <cctype>

#include "irc/FormatCodes.h"

namespace vantro::irc {

namespace {

using namespace codes;

// The toggles, in the order a continuation turns them back on.
constexpr char kToggles[] = {kBold, kItalic, kUnderline, kStrike, kMonospace, kReverse};

bool digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool hexDigits(std::string_view text, std::size_t at) {
  if (at + 6 > text.size()) return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                     text.begin() + static_cast<std::ptrdiff_t>(at + 6),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// How many digits of a colour number start at text[at]: none, one or two.
std::size_t colourDigits(std::string_view text, std::size_t at) {
  if (at >= text.size() || !digit(text[at])) return 0;
  return at + 1 < text.size() && digit(text[at + 1]) ? 2 : 1;
}

// What is in force at a point of the line.
struct Formatting {
  bool on[sizeof kToggles] = {};
  std::string foreground;  // "" for the default; two digits, or six hex digits
  std::string background;
  bool hexForeground = false;  // a hex colour, not a standard one
  bool hexBackground = false;

  // A colour and a background of different kinds take two codes: the background's kind with the
  // default colour ("99") or white, then the colour's own without a background, which keeps it.
  bool mixed() const { return !background.empty() && hexForeground != hexBackground; }

  // The codes that put this formatting in force on a fresh line; colours first, so that
  // nothing but the toggles can stand between a colour code and the text.
  std::string codes() const {
    std::string out;
    if (!foreground.empty()) {
      if (mixed()) {
        out += hexBackground ? std::string{kHexColour} + "FFFFFF," : std::string{kColour} + "99,";
        out += background;
        out += hexForeground ? kHexColour : kColour;
        out += foreground;
      } else {
        out += hexForeground ? kHexColour : kColour;
        out += foreground;
        if (!background.empty()) out += "," + background;
      }
    }
    for (std::size_t i = 0; i < sizeof kToggles; ++i) {
      if (on[i]) out += kToggles[i];
    }
    return out;
  }
  // A colour code without a background is the last of the codes: a "," and digits right after it
  // would be read as one.
  bool endsInOpenColour() const {
    if (foreground.empty() || (!background.empty() && !mixed())) return false;
    return std::none_of(std::begin(on), std::end(on), [](bool b) { return b; });
  }
};

std::string twoDigits(std::string_view number) {
  return number.size() == 1 ? "0" + std::string(number) : std::string(number);
}

// One code or one character of the line.
struct Atom {
  std::size_t begin;
  std::size_t end;
  bool code;
};

// Reads the atom at text[at] and applies it to `state`.
Atom readAtom(std::string_view text, std::size_t at, Formatting& state) {
  const char c = text[at];
  if (c == kColour) {
    std::size_t i = at + 1;
    const std::size_t fg = colourDigits(text, i);
    if (fg == 0) {
      state.foreground.clear();
      state.background.clear();
      return {at, i, true};
    }
    state.hexForeground = false;
    state.foreground = twoDigits(text.substr(i, fg));
    i += fg;
    if (i < text.size() && text[i] == ',') {
      if (const std::size_t bg = colourDigits(text, i + 1); bg > 0) {
        state.hexBackground = false;
        state.background = twoDigits(text.substr(i + 1, bg));
        i += 1 + bg;
      }
    }
    return {at, i, true};
  }
  if (c == kHexColour) {
    std::size_t i = at + 1;
    if (!hexDigits(text, i)) {
      state.foreground.clear();
      state.background.clear();
      return {at, i, true};
    }
    state.hexForeground = true;
    state.foreground = std::string(text.substr(i, 6));
    i += 6;
    if (i < text.size() && text[i] == ',' && hexDigits(text, i + 1)) {
      state.hexBackground = true;
      state.background = std::string(text.substr(i + 1, 6));
      i += 7;
    }
    return {at, i, true};
  }
  if (c == kReset) {
    state = Formatting();
    return {at, at + 1, true};
  }
  for (std::size_t t = 0; t < sizeof kToggles; ++t) {
    if (c == kToggles[t]) {
      state.on[t] = !state.on[t];
      return {at, at + 1, true};
    }
  }
  // A UTF-8 character: its lead byte and the continuation bytes after it.
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80 &&
         end - at < 4) {
    ++end;
  }
  return {at, end, false};
}

}  // namespace

std::vector<std::string> splitFormatted(std::string_view text, std::size_t maxBytes) {
  maxBytes = std::max<std::size_t>(maxBytes, 64);
  // The atoms, each with the formatting in force after it.
  std::vector<Atom> atoms;
  std::vector<Formatting> after;
  Formatting state;
  for (std::size_t at = 0; at < text.size();) {
    atoms.push_back(readAtom(text, at, state));
    after.push_back(state);
    at = atoms.back().end;
  }
  std::vector<std::string> pieces;
  Formatting inForce;
  std::size_t first = 0;
  while (first < atoms.size() || pieces.empty()) {
    std::string prefix = inForce.codes();
    if (first < atoms.size() && !atoms[first].code && text[atoms[first].begin] == ',' &&
        inForce.endsInOpenColour()) {
      prefix += std::string{kBold, kBold};
    }
    // The codes are 25 bytes at most, so there is always room for text beside them.
    const std::size_t budget = maxBytes - prefix.size();
    std::size_t bytes = 0;
    std::size_t last = first;  // one past the last atom that fits
    while (last < atoms.size() && bytes + (atoms[last].end - atoms[last].begin) <= budget) {
      bytes += atoms[last].end - atoms[last].begin;
      ++last;
    }
    if (last == first && last < atoms.size()) ++last;  // an atom longer than the budget
    std::size_t cut = last;
    if (last < atoms.size()) {
      // A blank in the last third of the piece makes a kinder place to split.
      std::size_t upTo = 0;
      std::size_t blankCut = 0;
      for (std::size_t i = first; i < last; ++i) {
        upTo += atoms[i].end - atoms[i].begin;
        if (!atoms[i].code && text[atoms[i].begin] == ' ' && upTo > budget - budget / 3) {
          blankCut = i + 1;
        }
      }
      if (blankCut > first) cut = blankCut;
    }
    // Codes at the end of a piece act only on what follows: the next piece starts with them.
    std::size_t shownEnd = cut;
    if (cut < atoms.size()) {
      while (shownEnd > first && atoms[shownEnd - 1].code) --shownEnd;
      if (shownEnd == first) shownEnd = cut;
    }
    std::string piece = prefix;
    if (shownEnd > first) {
      piece += text.substr(atoms[first].begin, atoms[shownEnd - 1].end - atoms[first].begin);
    }
    pieces.push_back(std::move(piece));
    if (cut > first) inForce = after[cut - 1];
    first = cut;
    if (atoms.empty()) break;
  }
  return pieces;
}

}  // namespace vantro::irc
