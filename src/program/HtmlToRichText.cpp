#include "program/HtmlToRichText.h"

#include <cctype>
#include <vector>

#include "platform/HtmlTags.h"
#include "platform/Text.h"

namespace vantro::program {

namespace {

// "#rrggbb" (the "#" may be missing) as "#rrggbb"; "" when it is not such a colour.
std::string safeColour(std::string_view value) {
  if (!platform::htmlColour(value)) return {};
  if (value[0] == '#') value.remove_prefix(1);
  return "#" + std::string(value);
}

// A font face of letters, digits, blanks, hyphens and underscores; "" for anything else.
std::string safeFace(const std::string& value) {
  if (value.empty() || value.size() > 64) return {};
  for (const char c : value) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '-' && c != '_') {
      return {};
    }
  }
  return value;
}

void appendEscaped(std::string& out, char c) {
  switch (c) {
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '&':
      out += "&amp;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
  }
}

}  // namespace

std::string htmlToRichText(std::string_view html, std::optional<Rgb> background) {
  std::string out;
  // The closing markup of each open tag, so every tag closes in order and none stays open.
  std::vector<std::string> open;
  platform::HtmlScanner scanner(html);
  while (const auto piece = scanner.next()) {
    if (!piece->isTag) {
      for (const char c : piece->text) appendEscaped(out, c);
      continue;
    }
    const std::string& name = piece->name;
    if (name == "font") {
      std::string style;
      std::string colour = safeColour(platform::htmlColourAttribute(piece->tag));
      if (!colour.empty() && background) {
        if (const std::optional<Rgb> rgb = parseHexColour(std::string_view(colour).substr(1))) {
          colour = hexText(readableOn(*rgb, *background));
        }
      }
      if (!colour.empty()) style += "color:" + colour + ";";
      const std::string face = safeFace(platform::htmlAttribute(piece->tag, "face"));
      if (!face.empty()) style += "font-family:'" + face + "';";
      out += "<span style=\"" + style + "\">";
      open.emplace_back("</span>");
    } else if (name == "b" || name == "i" || name == "u") {
      out += "<" + name + ">";
      open.push_back("</" + name + ">");
    } else if (name == "br" || name == "br/") {
      out += "<br/>";
    } else if (name == "/font" || name == "/b" || name == "/i" || name == "/u") {
      // A closer without an opener is dropped; one closes the innermost open tag.
      if (!open.empty()) {
        out += open.back();
        open.pop_back();
      }
    }
  }
  while (!open.empty()) {
    out += open.back();
    open.pop_back();
  }
  return out;
}

}  // namespace vantro::program
