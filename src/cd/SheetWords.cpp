#include "cd/SheetWords.h"

namespace vantro::cd {

std::optional<std::string_view> SheetLine::next(std::string_view delimiters) {
  const std::size_t start = rest_.find_first_not_of(delimiters);
  if (start == std::string_view::npos) {
    rest_ = {};
    return std::nullopt;
  }
  const std::size_t end = rest_.find_first_of(delimiters, start);
  const std::string_view word =
      rest_.substr(start, end == std::string_view::npos ? end : end - start);
  // strtok overwrites the delimiter after the word, so the next word starts past it.
  rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
  return word;
}

bool SheetLine::atEnd(std::string_view delimiters) const {
  return rest_.find_first_not_of(delimiters) == std::string_view::npos;
}

SheetLines sheetLines(std::string_view text, std::size_t maxLine, bool cutComments) {
  SheetLines result;
  if (text.find('\0') != std::string_view::npos) {
    result.problem = "a NUL byte";
    return result;
  }
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end == std::string_view::npos ? end : end + 1);
    text.remove_prefix(line.size());
    if (line.size() > maxLine) {
      result.problem =
          "line " + std::to_string(number) + " longer than " + std::to_string(maxLine) + " bytes";
      return result;
    }
    if (cutComments) line = line.substr(0, line.find("//"));
    result.lines.emplace_back(number, line);
  }
  return result;
}

bool isNumber(std::string_view word, std::size_t maxDigits) {
  if (word.empty() || word.size() > maxDigits) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool isMsf(std::string_view word) {
  if (word.size() != 8 || word[2] != ':' || word[5] != ':') return false;
  if (!isNumber(word.substr(0, 2), 2) || !isNumber(word.substr(3, 2), 2) ||
      !isNumber(word.substr(6, 2), 2)) {
    return false;
  }
  const int seconds = (word[3] - '0') * 10 + (word[4] - '0');
  const int frames = (word[6] - '0') * 10 + (word[7] - '0');
  return seconds < 60 && frames < 75;
}

std::string shown(std::string_view word) {
  constexpr std::size_t kMaxShown = 40;
  std::string result;
  for (char c : word.substr(0, kMaxShown)) result += (c >= 0x20 && c < 0x7F) ? c : '?';
  if (word.size() > kMaxShown) result += "...";
  return result;
}

}  // namespace vantro::cd
