#include "fullscreen/StyledText.h"

#include "fullscreen/TextCells.h"
#include "platform/Decimal.h"

namespace vantro::fullscreen {

namespace {

// Applies one "ESC [ ... m" parameter list.
void applySgr(std::string_view parameters, Style& style) {
  std::vector<int> numbers;
  std::size_t from = 0;
  while (from <= parameters.size()) {
    std::size_t to = parameters.find(';', from);
    if (to == std::string_view::npos) to = parameters.size();
    const auto number = platform::parseWholeNumber(parameters.substr(from, to - from), 0, 255);
    numbers.push_back(number ? static_cast<int>(*number) : 0);
    from = to + 1;
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    switch (numbers[i]) {
      case 0:
        style = Style{};
        break;
      case 1:
        style.bold = true;
        break;
      case 3:
        style.italic = true;
        break;
      case 4:
        style.underline = true;
        break;
      case 38:
        if (i + 4 < numbers.size() && numbers[i + 1] == 2) {
          style.colour = static_cast<std::uint32_t>((numbers[i + 2] << 16) | (numbers[i + 3] << 8) |
                                                    numbers[i + 4]);
          i += 4;
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace

void append(StyledLine& line, std::u32string_view text, const Style& style) {
  if (text.empty()) return;
  if (!line.empty() && line.back().style == style) {
    line.back().text += text;
  } else {
    line.push_back(Run{std::u32string(text), style});
  }
}

std::vector<StyledLine> parseTerminalText(std::string_view text) {
  std::vector<StyledLine> lines(1);
  Style style;
  std::size_t plainFrom = 0;
  auto flush = [&](std::size_t upTo) {
    append(lines.back(), decodeUtf8(text.substr(plainFrom, upTo - plainFrom)), style);
  };
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      flush(i);
      lines.emplace_back();
      plainFrom = ++i;
    } else if (text[i] == '\x1b') {
      flush(i);
      std::size_t end = i + 1;
      if (end < text.size() && text[end] == '[') {
        ++end;
        while (end < text.size() && (text[end] < 0x40 || text[end] > 0x7e)) ++end;
        if (end < text.size() && text[end] == 'm') applySgr(text.substr(i + 2, end - i - 2), style);
        if (end < text.size()) ++end;
      }
      i = end;
      plainFrom = i;
    } else {
      ++i;
    }
  }
  flush(text.size());
  return lines;
}

std::u32string plainText(const StyledLine& line) {
  std::u32string text;
  for (const Run& run : line) text += run.text;
  return text;
}

}  // namespace vantro::fullscreen
