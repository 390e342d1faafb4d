/*
 * Copies the text between quotes, escaping as it goes: a"b becomes "a\"b", and an empty text
 * becomes two quotes. Other bytes pass unchanged.
 */
#include "sim/QuotedText.h"

namespace vantro::sim {

std::string quotedWord(std::string_view text) {
  std::string word = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        word += "\\\"";
        break;
      case '\\':
        word += "\\\\";
        break;
      case '\t':
        word += "\\t";
        break;
      case '\r':
        word += "\\r";
        break;
      case '\n':
        word += "\\n";
        break;
      default:
        word += c;
    }
  }
  word += '"';
  return word;
}

}  // namespace vantro::sim
