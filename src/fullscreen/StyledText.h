// Room lines as styled runs for the screen. The room's HTML is turned into terminal text by the
// one converter (program/HtmlToTerminal); this reads that text's colour and attribute escapes back
// into runs a drawing layer can paint, and splits it at its line breaks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::fullscreen {

struct Style {
  std::optional<std::uint32_t> colour;  // 0xRRGGBB; none: the terminal's own
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const Style&) const = default;
};

struct Run {
  std::u32string text;
  Style style;
  bool operator==(const Run&) const = default;
};

// One row of text: runs in order, neighbours of the same style merged.
using StyledLine = std::vector<Run>;

// Appends text in a style, merging it into the last run when the style is the same.
void append(StyledLine& line, std::u32string_view text, const Style& style);

// Terminal text (as htmlToTerminal writes it with colours) to styled lines, one per line break.
// Escapes other than the colour and attribute ones it writes are dropped.
std::vector<StyledLine> parseTerminalText(std::string_view text);

// The text of a line without its styles.
std::u32string plainText(const StyledLine& line);

}  // namespace vantro::fullscreen
