// A formatted line split for the server: every piece fits, a line of valid UTF-8 gives pieces of
// valid UTF-8, and the letters (what is left without the formatting codes) are all there, in
// order. The first byte chooses the most bytes a piece may have.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "irc/FormattedSplit.h"
#include "platform/Text.h"

namespace {

// The line without its formatting codes, read as a client reads them.
std::string letters(std::string_view line) {
  std::string out;
  for (std::size_t i = 0; i < line.size();) {
    const char c = line[i++];
    if (c == '\x03') {
      for (int n = 0; n < 2 && i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]));
           ++n) {
        ++i;
      }
      if (i + 1 < line.size() && line[i] == ',' &&
          std::isdigit(static_cast<unsigned char>(line[i + 1])) && line[i - 1] != '\x03') {
        ++i;
        for (int n = 0;
             n < 2 && i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++n) {
          ++i;
        }
      }
    } else if (c == '\x04') {
      auto six = [&line](std::size_t at) {
        if (at + 6 > line.size()) return false;
        for (std::size_t k = at; k < at + 6; ++k) {
          if (!std::isxdigit(static_cast<unsigned char>(line[k]))) return false;
        }
        return true;
      };
      if (six(i)) {
        i += 6;
        if (i < line.size() && line[i] == ',' && six(i + 1)) i += 7;
      }
    } else if (std::string_view("\x02\x0f\x11\x16\x1d\x1e\x1f").find(c) == std::string_view::npos) {
      out += c;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t most = 64 + data[0];
  const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string joined;
  for (const std::string& piece : vantro::irc::splitFormatted(line, most)) {
    if (piece.size() > most) std::abort();
    if (vantro::platform::isValidUtf8(line) && !vantro::platform::isValidUtf8(piece)) std::abort();
    joined += letters(piece);
  }
  if (joined != letters(line)) std::abort();
  return 0;
}
