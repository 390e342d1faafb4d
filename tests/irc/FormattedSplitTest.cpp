// Splitting formatted lines: every piece must show as its part of the whole line would.
#include "irc/FormattedSplit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/Text.h"

namespace vantro::irc {
namespace {

// What a client shows of a line: each character with the formatting it is shown in.
struct Shown {
  std::string character;
  std::string formatting;
  bool operator==(const Shown&) const = default;
};

// Reads a line as a client does: a colour code takes one or two digits, then "," and one or two
// more; a hex colour six hex digits.
std::vector<Shown> shownAs(const std::string& line) {
  std::vector<Shown> out;
  bool bold = false, italic = false, underline = false;
  std::string fg, bg;
  auto digits = [&line](std::size_t& i, std::size_t most, bool hex) {
    std::string number;
    while (i < line.size() && number.size() < most &&
           (hex ? std::isxdigit(static_cast<unsigned char>(line[i]))
                : std::isdigit(static_cast<unsigned char>(line[i])))) {
      number += line[i++];
    }
    if (hex && number.size() != 6) {
      i -= number.size();
      return std::string();
    }
    // "4" and "04" are the same colour.
    if (!hex && number.size() == 1) number = "0" + number;
    return number;
  };
  for (std::size_t i = 0; i < line.size();) {
    const char c = line[i++];
    if (c == '\x02') {
      bold = !bold;
    } else if (c == '\x1d') {
      italic = !italic;
    } else if (c == '\x1f') {
      underline = !underline;
    } else if (c == '\x0f') {
      bold = italic = underline = false;
      fg.clear();
      bg.clear();
    } else if (c == '\x03' || c == '\x04') {
      const bool hex = c == '\x04';
      const std::size_t most = hex ? 6 : 2;
      fg = digits(i, most, hex);
      if (fg.empty()) {
        bg.clear();
      } else if (i + 1 < line.size() && line[i] == ',') {
        std::size_t j = i + 1;
        const std::string b = digits(j, most, hex);
        if (!b.empty()) {
          bg = b;
          i = j;
        }
      }
    } else {
      std::string character(1, c);
      while (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) {
        character += line[i++];
      }
      out.push_back({character, std::string(bold ? "b" : "") + (italic ? "i" : "") +
                                    (underline ? "u" : "") + "/" + fg + "/" + bg});
    }
  }
  return out;
}

void expectEveryPieceShowsItsPart(const std::string& line, std::size_t most) {
  std::vector<Shown> joined;
  for (const std::string& piece : splitFormatted(line, most)) {
    EXPECT_LE(piece.size(), most);
    EXPECT_TRUE(platform::isValidUtf8(piece));
    const std::vector<Shown> shown = shownAs(piece);
    joined.insert(joined.end(), shown.begin(), shown.end());
  }
  EXPECT_EQ(joined, shownAs(line)) << "split at " << most;
}

TEST(FormattedSplit, ShortLinesStayWhole) {
  EXPECT_EQ(splitFormatted("", 100), (std::vector<std::string>{""}));
  EXPECT_EQ(splitFormatted("\x03"
                           "04red\x0f",
                           100),
            (std::vector<std::string>{"\x03"
                                      "04red\x0f"}));
}

TEST(FormattedSplit, EveryPieceIsWellFormedAndKeepsTheFormattingInForce) {
  const std::string note(454, 'n');
  const std::vector<std::string> lines = {
      // The line that was cut after "\x030": a note, then red text.
      note +
          "\x03"
          "4RED text after the note",
      note +
          "\x03"
          "04,01RED on black " +
          std::string(300, 'r'),
      "\x02"
      "bold " +
          std::string(200, 'b') + "\x1d italic too " + std::string(300, 'i') + "\x0f plain " +
          std::string(100, 'p'),
      // A colour without a background, and text starting with a comma and digits at a cut.
      "\x03"
      "4" +
          std::string(95, 'x') + ",12 not a background " + std::string(200, 'y'),
      "\x04"
      "FF0000hex red " +
          std::string(150, 'h') +
          "\x04"
          "00FF00,000000green " +
          std::string(200, 'g'),
      // Many codes in a row, a colour ended with a bare \x03, and multi-byte characters.
      std::string(40, '\x02') +
          "\x03"
          "3,4\x03"
          "5" +
          std::string(120, 'c') + "\x03 " +
          [] {
            std::string notes;
            for (int i = 0; i < 150; ++i) notes += "\xe2\x99\xaa ";
            return notes;
          }(),
  };
  for (const std::string& line : lines) {
    for (std::size_t most : {64u, 97u, 100u, 250u, 400u}) expectEveryPieceShowsItsPart(line, most);
  }
}

TEST(FormattedSplit, PlainTextSplitsOnCharacterBoundariesAndLosesNothing) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::vector<std::string> pieces;
  };
  std::string notes;
  for (int i = 0; i < 20; ++i) notes += "\xf0\x9f\x8e\xb5";  // four bytes each
  std::string accents;
  for (int i = 0; i < 40; ++i) accents += "\xc3\xa9";  // two bytes each
  const std::vector<Case> cases = {
      {"short", 100, {"short"}},
      {std::string(150, 'a'),
       64,
       {std::string(64, 'a'), std::string(64, 'a'), std::string(22, 'a')}},
      {std::string(50, 'x') + " " + std::string(20, 'y'),
       64,
       {std::string(50, 'x') + " ", std::string(20, 'y')}},
      // Never a character cut in half.
      {accents, 65, {accents.substr(0, 64), accents.substr(64)}},
      {notes, 66, {notes.substr(0, 64), notes.substr(64)}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitFormatted(c.text, c.maxBytes), c.pieces) << c.text;
}

TEST(FormattedSplit, EveryPieceOfPlainTextIsValidAndFits) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += (i % 7 == 0) ? " " : "\xe2\x99\xaa";  // ♪
  for (std::size_t most : {64u, 65u, 100u, 400u}) {
    std::string joined;
    for (const std::string& piece : splitFormatted(text, most)) {
      EXPECT_LE(piece.size(), most);
      EXPECT_TRUE(platform::isValidUtf8(piece));
      joined += piece;
    }
    EXPECT_EQ(joined, text);
  }
}

TEST(FormattedSplit, PrefersABlankNearTheEnd) {
  const std::vector<std::string> pieces =
      splitFormatted("\x02" + std::string(60, 'a') + " " + std::string(60, 'b'), 70);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], "\x02" + std::string(60, 'a') + " ");
  EXPECT_EQ(pieces[1], "\x02" + std::string(60, 'b'));
}

}  // namespace
}  // namespace vantro::irc
