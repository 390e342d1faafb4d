#include "platform/IniText.h"

#include <algorithm>
#include <vector>

#include "platform/Text.h"

namespace vantro::platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

enum class LineKind { Blank, Comment, Section, Key, Other };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string name;   // section or key name, without the blanks around it
  std::string value;  // key lines: the value without the blanks around it
};

// One line of the file as it is: its text (without the line end) and its line end.
struct RawLine {
  std::string text;
  std::string ending;  // "\r\n", "\n", or "" for a last line without one
};

ParsedLine parseLine(std::string_view text) {
  ParsedLine parsed;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  const std::string trimmed = trimBlanks(text);
  if (trimmed.empty()) {
    parsed.kind = LineKind::Blank;
  } else if (trimmed.front() == ';') {
    parsed.kind = LineKind::Comment;
  } else if (trimmed.front() == '[') {
    const std::size_t close = trimmed.find(']');
    if (close != std::string::npos) {
      parsed.kind = LineKind::Section;
      parsed.name = trimBlanks(std::string_view(trimmed).substr(1, close - 1));
    }
  } else if (const std::size_t equals = trimmed.find('='); equals != std::string::npos) {
    parsed.kind = LineKind::Key;
    parsed.name = trimBlanks(std::string_view(trimmed).substr(0, equals));
    parsed.value = trimBlanks(std::string_view(trimmed).substr(equals + 1));
  }
  return parsed;
}

// Splits text at LF; a CR before the LF belongs to the line end. A final line end does not
// start another (empty) line.
std::vector<RawLine> splitLines(std::string_view text) {
  std::vector<RawLine> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t newline = text.find('\n', pos);
    if (newline == std::string_view::npos) {
      lines.push_back({std::string(text.substr(pos)), ""});
      break;
    }
    std::size_t end = newline;
    if (end > pos && text[end - 1] == '\r') --end;
    lines.push_back({std::string(text.substr(pos, end - pos)),
                     std::string(text.substr(end, newline + 1 - end))});
    pos = newline + 1;
  }
  return lines;
}

// A value enclosed in a matching pair of double or single quotes loses them.
std::string unquote(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Text handed in for writing: decoded like a file, and unable to break a line.
std::string cleanForWriting(std::string_view text) {
  std::string cleaned = decodeText(text);
  std::replace(cleaned.begin(), cleaned.end(), '\r', ' ');
  std::replace(cleaned.begin(), cleaned.end(), '\n', ' ');
  return cleaned;
}

std::optional<std::string> findValueIn(std::string_view text, std::string_view section,
                                       std::string_view key) {
  const std::string wantedSection = trimBlanks(section);
  const std::string wantedKey = trimBlanks(key);
  bool inSection = false;
  for (const RawLine& line : splitLines(text)) {
    const ParsedLine parsed = parseLine(line.text);
    if (parsed.kind == LineKind::Section) {
      if (inSection) break;  // only the first matching section counts
      inSection = equalsIgnoreCase(parsed.name, wantedSection);
    } else if (inSection && parsed.kind == LineKind::Key &&
               equalsIgnoreCase(parsed.name, wantedKey)) {
      return unquote(parsed.value);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> findIniValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
  return findValueIn(text, section, key);
}

std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  const std::string sectionName = cleanForWriting(section);
  const std::string keyName = cleanForWriting(key);
  const std::string wantedSection = trimBlanks(sectionName);
  const std::string wantedKey = trimBlanks(keyName);
  const std::string keyLine = keyName + "=" + cleanForWriting(value);

  std::vector<RawLine> lines = splitLines(text);
  std::optional<std::size_t> sectionLine;  // the first matching section's header
  std::optional<std::size_t> lastKeyLine;  // its last key line
  std::optional<std::size_t> matchingKey;  // its first line of the key
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ParsedLine parsed = parseLine(lines[i].text);
    if (parsed.kind == LineKind::Section) {
      if (sectionLine) break;
      if (equalsIgnoreCase(parsed.name, wantedSection)) sectionLine = i;
    } else if (sectionLine && parsed.kind == LineKind::Key) {
      lastKeyLine = i;
      if (equalsIgnoreCase(parsed.name, wantedKey)) {
        matchingKey = i;
        break;
      }
    }
  }

  if (matchingKey) {
    RawLine& line = lines[*matchingKey];
    // Keep a byte order mark that happened to start the replaced line.
    const bool hadMark = line.text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    line.text = (hadMark ? std::string(kByteOrderMark) : std::string()) + keyLine;
    line.ending = kLineEnd;
  } else if (sectionLine) {
    const std::size_t after = lastKeyLine.value_or(*sectionLine);
    if (lines[after].ending.empty()) lines[after].ending = kLineEnd;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1),
                 RawLine{keyLine, std::string(kLineEnd)});
  } else {
    if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = kLineEnd;
    lines.push_back({"[" + sectionName + "]", std::string(kLineEnd)});
    lines.push_back({keyLine, std::string(kLineEnd)});
  }

  std::string out;
  out.reserve(text.size() + keyLine.size() + sectionName.size() + 8);
  for (const RawLine& line : lines) {
    out += line.text;
    out += line.ending;
  }
  return out;
}

}  // namespace vantro::platform
