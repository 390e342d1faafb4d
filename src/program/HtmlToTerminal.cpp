#include "program/HtmlToTerminal.h"

#include <array>
#include <cctype>
#include <vector>

#include "platform/HtmlTags.h"
#include "platform/Text.h"

namespace vantro::program {

namespace {

constexpr const char* kReset = "\x1b[0m";

// "#rrggbb" or "rrggbb" as a 24-bit terminal colour; "" when it is not a colour.
std::string colourEscape(const std::string& value) {
  const auto rgb = platform::htmlColour(value);
  if (!rgb) return {};
  return "\x1b[38;2;" + std::to_string((*rgb)[0]) + ';' + std::to_string((*rgb)[1]) + ';' +
         std::to_string((*rgb)[2]) + 'm';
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
  platform::HtmlScanner scanner(html);
  while (const auto piece = scanner.next()) {
    if (!piece->isTag) {
      // Control characters could move the cursor or change the terminal; show them as blanks.
      for (const char c : piece->text)
        out += (static_cast<unsigned char>(c) < 32 || c == 127) ? ' ' : c;
      continue;
    }
    const std::string& name = piece->name;
    std::string escape;
    if (name == "font") {
      escape = colourEscape(platform::htmlColourAttribute(piece->tag));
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
  }
  if (colours && !open.empty()) out += kReset;
  return out;
}

}  // namespace vantro::program
