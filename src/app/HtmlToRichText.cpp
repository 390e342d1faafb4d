#include "app/HtmlToRichText.h"

#include <cctype>
#include <vector>

#include "platform/HtmlTags.h"
#include "platform/Text.h"

namespace vantro::app {

namespace {

// "#rrggbb" (the "#" may be missing) as "#rrggbb"; "" when it is not such a colour.
std::string safeColour(std::string value) {
  if (!value.empty() && value[0] == '#') value.erase(0, 1);
  if (value.size() != 6) return {};
  for (const char c : value) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
  }
  return "#" + value;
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

std::string htmlToRichText(std::string_view html) {
  std::string out;
  // The closing markup of each open tag, so every tag closes in order and none stays open.
  std::vector<std::string> open;
  for (std::size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t close = html.find('>', i);
      const bool opensTag =
          i + 1 < html.size() &&
          (std::isalpha(static_cast<unsigned char>(html[i + 1])) || html[i + 1] == '/');
      if (close == std::string_view::npos || !opensTag ||
          html.substr(i + 1, close - i - 1).find('<') != std::string_view::npos) {
        appendEscaped(out, '<');
        ++i;
        continue;
      }
      const std::string_view tag = html.substr(i + 1, close - i - 1);
      const std::string name = platform::toLowerAscii(tag.substr(0, tag.find(' ')));
      i = close + 1;
      if (name == "font") {
        std::string style;
        const std::string colour = safeColour(platform::htmlAttribute(tag, "color"));
        if (!colour.empty()) style += "color:" + colour + ";";
        const std::string face = safeFace(platform::htmlAttribute(tag, "face"));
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
      continue;
    }
    if (c == '&') {
      const std::size_t semi = html.find(';', i);
      if (semi != std::string_view::npos && semi - i <= 6) {
        const std::string decoded = platform::decodeHtmlEntity(html.substr(i + 1, semi - i - 1));
        if (!decoded.empty()) {
          for (const char d : decoded) appendEscaped(out, d);
          i = semi + 1;
          continue;
        }
      }
    }
    appendEscaped(out, c);
    ++i;
  }
  while (!open.empty()) {
    out += open.back();
    open.pop_back();
  }
  return out;
}

}  // namespace vantro::app
