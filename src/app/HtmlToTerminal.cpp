#include "app/HtmlToTerminal.h"

#include <array>
#include <cctype>
#include <vector>

#include "platform/HtmlTags.h"
#include "platform/Text.h"

namespace vantro::app {

namespace {

constexpr const char* kReset = "\x1b[0m";

// "#rrggbb" or "rrggbb" as a 24-bit terminal colour; "" when it is not a colour.
std::string colourEscape(std::string value) {
  if (!value.empty() && value[0] == '#') value.erase(0, 1);
  if (value.size() != 6) return {};
  for (char c : value) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
  }
  std::array<int, 3> rgb{};
  for (int i = 0; i < 3; ++i) rgb[i] = std::stoi(value.substr(2 * i, 2), nullptr, 16);
  return "\x1b[38;2;" + std::to_string(rgb[0]) + ';' + std::to_string(rgb[1]) + ';' +
         std::to_string(rgb[2]) + 'm';
}

}  // namespace

std::string htmlToTerminal(std::string_view html, bool colours) {
  std::string out;
  // The escape each open tag set, so a closing tag can put back what was there before.
  std::vector<std::string> open;
  auto current = [&open] {
    std::string all;
    for (const std::string& escape : open) all += escape;
    return all;
  };
  for (std::size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t close = html.find('>', i);
      const bool opensTag =
          i + 1 < html.size() &&
          (std::isalpha(static_cast<unsigned char>(html[i + 1])) || html[i + 1] == '/');
      if (close == std::string_view::npos || !opensTag ||
          html.substr(i + 1, close - i - 1).find('<') != std::string_view::npos) {
        // Not a tag ("1 < 2", or no ">" to close it): a plain character like any other.
        out += '<';
        ++i;
        continue;
      }
      const std::string_view tag = html.substr(i + 1, close - i - 1);
      const std::string name = platform::toLowerAscii(tag.substr(0, tag.find(' ')));
      i = close + 1;
      std::string escape;
      if (name == "font") {
        escape = colourEscape(platform::htmlAttribute(tag, "color"));
      } else if (name == "b") {
        escape = "\x1b[1m";
      } else if (name == "i") {
        escape = "\x1b[3m";
      } else if (name == "u") {
        escape = "\x1b[4m";
      } else if (name == "br") {
        out += '\n';
        continue;
      } else if (name == "/font" || name == "/b" || name == "/i" || name == "/u") {
        if (!open.empty()) open.pop_back();
        if (colours) out += kReset + current();
        continue;
      } else {
        continue;
      }
      open.push_back(escape);
      if (colours) out += escape;
      continue;
    }
    if (c == '&') {
      const std::size_t semi = html.find(';', i);
      if (semi != std::string_view::npos && semi - i <= 6) {
        const std::string decoded = platform::decodeHtmlEntity(html.substr(i + 1, semi - i - 1));
        if (!decoded.empty()) {
          out += decoded;
          i = semi + 1;
          continue;
        }
      }
    }
    // Control characters could move the cursor or change the terminal; show them as blanks.
    out += (static_cast<unsigned char>(c) < 32 || c == 127) ? ' ' : c;
    ++i;
  }
  if (colours && !open.empty()) out += kReset;
  return out;
}

}  // namespace vantro::app
