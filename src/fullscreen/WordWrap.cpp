#include "fullscreen/WordWrap.h"

#include <cstddef>

#include "fullscreen/TextCells.h"

namespace vantro::fullscreen {

namespace {

struct Glyph {
  char32_t c;
  std::size_t run;  // index of its run in the line
  int columns;
};

bool isBlank(char32_t c) {
  return c == U' ';
}

}  // namespace

std::vector<StyledLine> wrapLine(const StyledLine& line, int width) {
  if (width < 1) width = 1;
  std::vector<Glyph> glyphs;
  for (std::size_t r = 0; r < line.size(); ++r) {
    for (char32_t c : line[r].text) glyphs.push_back(Glyph{c, r, charColumns(c)});
  }
  std::vector<StyledLine> rows;
  auto emit = [&](std::size_t from, std::size_t to) {
    StyledLine row;
    for (std::size_t i = from; i < to; ++i) {
      append(row, std::u32string_view(&glyphs[i].c, 1), line[glyphs[i].run].style);
    }
    rows.push_back(std::move(row));
  };
  std::size_t start = 0;
  while (start < glyphs.size()) {
    // As much as fits from `start`.
    std::size_t end = start;
    int used = 0;
    while (end < glyphs.size() && used + glyphs[end].columns <= width) {
      used += glyphs[end].columns;
      ++end;
    }
    if (end == start) ++end;  // a character wider than the row still takes a row of its own
    if (end == glyphs.size()) {
      emit(start, end);
      break;
    }
    // Break at the last blank within the row, unless the row is one long word.
    std::size_t cut = end;
    if (!isBlank(glyphs[end].c)) {
      std::size_t blank = end;
      while (blank > start && !isBlank(glyphs[blank - 1].c)) --blank;
      if (blank > start) cut = blank;
    }
    std::size_t rowEnd = cut;
    while (rowEnd > start && isBlank(glyphs[rowEnd - 1].c)) --rowEnd;
    emit(start, rowEnd);
    start = cut;
    while (start < glyphs.size() && isBlank(glyphs[start].c)) ++start;
  }
  if (rows.empty()) rows.emplace_back();
  return rows;
}

}  // namespace vantro::fullscreen
