#include "irc/CaseMapping.h"

#include "platform/Text.h"

namespace vantro::irc {

std::optional<CaseMapping> caseMappingNamed(std::string_view name) {
  const std::string lower = platform::toLowerAscii(std::string(name));
  if (lower == "ascii") return CaseMapping::Ascii;
  if (lower == "rfc1459") return CaseMapping::Rfc1459;
  if (lower == "strict-rfc1459") return CaseMapping::StrictRfc1459;
  return std::nullopt;
}

std::string foldName(std::string_view name, CaseMapping mapping) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    } else if (mapping == CaseMapping::Ascii) {
      continue;
    } else if (c == '[') {
      c = '{';
    } else if (c == ']') {
      c = '}';
    } else if (c == '\\') {
      c = '|';
    } else if (c == '~' && mapping == CaseMapping::Rfc1459) {
      c = '^';
    }
  }
  return folded;
}

}  // namespace vantro::irc
