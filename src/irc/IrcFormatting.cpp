#include "irc/IrcFormatting.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

#include "irc/FormatCodes.h"
#include "platform/HtmlTags.h"
#include "platform/Text.h"

namespace vantro::irc {

namespace {

using namespace codes;

struct Rgb {
  int red;
  int green;
  int blue;
};

// The 16 standard colours, by code.
constexpr std::array<Rgb, 16> kStandard = {{{0xFF, 0xFF, 0xFF},
                                            {0x00, 0x00, 0x00},
                                            {0x00, 0x00, 0x7F},
                                            {0x00, 0x93, 0x00},
                                            {0xFF, 0x00, 0x00},
                                            {0x7F, 0x00, 0x00},
                                            {0x9C, 0x00, 0x9C},
                                            {0xFC, 0x7F, 0x00},
                                            {0xFF, 0xFF, 0x00},
                                            {0x00, 0xFC, 0x00},
                                            {0x00, 0x93, 0x93},
                                            {0x00, 0xFF, 0xFF},
                                            {0x00, 0x00, 0xFC},
                                            {0xFF, 0x00, 0xFF},
                                            {0x7F, 0x7F, 0x7F},
                                            {0xD2, 0xD2, 0xD2}}};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "rrggbb"; nullopt for anything else.
std::optional<Rgb> readHexColour(std::string_view value) {
  if (!value.empty() && value.front() == '#') value.remove_prefix(1);
  if (value.size() != 6) return std::nullopt;
  std::array<int, 6> digits{};
  for (std::size_t i = 0; i < 6; ++i) {
    digits[i] = hexDigit(value[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  // Two digits make one channel: "ff8000" gives 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
  return Rgb{digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]};
}

std::string hexText(const Rgb& colour) {
  // Six digits and the closing NUL fit as long as each channel is within 0 to 255, which kStandard
  // and readHexColour both keep to.
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text.data();
}

std::string colourCode(const Rgb& colour, bool hexColours) {
  if (hexColours) return kHexColour + platform::toUpperAscii(hexText(colour));
  // Always two digits, so a digit in the text after it is not read as part of the code.
  std::array<char, 4> code{};
  std::snprintf(code.data(), code.size(), "%02d",
                nearestStandardColour(colour.red, colour.green, colour.blue));
  return kColour + std::string(code.data());
}

// The text an HTML entity at html[i] ('&') stands for, and where it ends.
std::optional<std::pair<std::string, std::size_t>> entityAt(std::string_view html, std::size_t i) {
  const std::size_t semi = html.find(';', i);
  // Leaves at most five characters between '&' and ';', so an '&' with its next semicolon further
  // off stays plain text.
  if (semi == std::string_view::npos || semi - i > 6) return std::nullopt;
  std::string decoded = platform::decodeHtmlEntity(html.substr(i + 1, semi - i - 1));
  if (decoded.empty()) return std::nullopt;
  return std::make_pair(std::move(decoded), semi + 1);
}

// Reads the digits of a standard colour code at text[i]: one or two of them.
std::optional<int> readColourNumber(std::string_view text, std::size_t& i) {
  // i moves only past digits that were read. A third digit stays in the text: "123" gives 12 and
  // leaves "3".
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  int number = text[i++] - '0';
  if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    number = number * 10 + (text[i++] - '0');
  }
  return number;
}

// Moves i only when all six digits are valid, so a failed read leaves them as text. A leading '#'
// fails too, since readHexColour strips it and finds five characters.
std::optional<Rgb> readHexCode(std::string_view text, std::size_t& i) {
  if (i + 6 > text.size()) return std::nullopt;
  const std::optional<Rgb> colour = readHexColour(text.substr(i, 6));
  if (colour) i += 6;
  return colour;
}

// The formatting in force at one point of the text; no colour means the room's own. The comparison
// tells ircToHtml where new tags are needed.
struct Style {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<Rgb> colour;
  bool operator==(const Style& other) const {
    const bool sameColour =
        colour.has_value() == other.colour.has_value() &&
        (!colour || (colour->red == other.colour->red && colour->green == other.colour->green &&
                     colour->blue == other.colour->blue));
    return bold == other.bold && italic == other.italic && underline == other.underline &&
           sameColour;
  }
};

std::string openTags(const Style& style) {
  std::string out;
  if (style.colour) out += "<font color=\"#" + hexText(*style.colour) + "\">";
  if (style.bold) out += "<b>";
  if (style.italic) out += "<i>";
  if (style.underline) out += "<u>";
  return out;
}

// Runs in the reverse order of openTags, so that the tags nest.
std::string closeTags(const Style& style) {
  std::string out;
  if (style.underline) out += "</u>";
  if (style.italic) out += "</i>";
  if (style.bold) out += "</b>";
  if (style.colour) out += "</font>";
  return out;
}

}  // namespace

// Takes the least squared distance over the three channels; a tie keeps the lower code. For 255,
// 128, 0 code 7 is off by 3 and 1, which makes 9 + 1 = 10, against 16384 for code 4, so 7 wins.
int nearestStandardColour(int red, int green, int blue) {
  int best = 0;
  int bestDistance = -1;
  for (std::size_t code = 0; code < kStandard.size(); ++code) {
    const Rgb& standard = kStandard[code];
    const int dr = red - standard.red;
    const int dg = green - standard.green;
    const int db = blue - standard.blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(code);
    }
  }
  return best;
}

std::string htmlToIrc(std::string_view html, bool hexColours) {
  std::string out;
  // The code each open tag set ("" for one that sets nothing), so a closing tag can put back what
  // was there before it.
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
        out += '<';
        ++i;
        continue;
      }
      const std::string_view tag = html.substr(i + 1, close - i - 1);
      const std::string name = platform::toLowerAscii(tag.substr(0, tag.find(' ')));
      i = close + 1;
      std::string code;
      if (name == "font") {
        if (const std::optional<Rgb> colour = readHexColour(platform::htmlColourAttribute(tag))) {
          code = colourCode(*colour, hexColours);
        }
      } else if (name == "b") {
        code = kBold;
      } else if (name == "i") {
        code = kItalic;
      } else if (name == "u") {
        code = kUnderline;
      } else if (name == "br") {
        out += '\n';
        continue;
      } else if (name == "/font" || name == "/b" || name == "/i" || name == "/u") {
        if (open.empty()) continue;
        open.pop_back();
        // IRC has no "end this colour": reset everything and set again what is still open.
        out += kReset;
        for (const std::string& still : open) out += still;
        continue;
      } else {
        continue;
      }
      open.push_back(code);
      out += code;
      continue;
    }
    if (c == '&') {
      if (const auto entity = entityAt(html, i)) {
        out += entity->first;
        i = entity->second;
        continue;
      }
    }
    out += c;
    ++i;
  }
  // Nothing the line opened carries into the next line.
  if (!open.empty()) out += kReset;
  return out;
}

// Codes change only wanted; tags are written when a visible character comes and wanted differs
// from shown. Codes with no text between them therefore leave no empty tags, and what is still
// open at the end is closed.
std::string ircToHtml(std::string_view text) {
  std::string out;
  Style shown;
  Style wanted;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i++];
    switch (c) {
      case kBold:
        wanted.bold = !wanted.bold;
        continue;
      case kItalic:
        wanted.italic = !wanted.italic;
        continue;
      case kUnderline:
        wanted.underline = !wanted.underline;
        continue;
      case kReset:
        // Field by field: copying a fresh Style trips GCC's maybe-uninitialized check on the
        // empty colour in optimised builds.
        wanted.bold = wanted.italic = wanted.underline = false;
        wanted.colour.reset();
        continue;
      case kColour: {
        const std::optional<int> foreground = readColourNumber(text, i);
        // The comma belongs to the code only if a digit follows: after code 4, ",2" is read as a
        // background, while ", yes" stays in the text.
        if (foreground && i + 1 < text.size() && text[i] == ',' &&
            std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
          ++i;
          readColourNumber(text, i);  // the background has no place in the room
        }
        if (foreground && *foreground < static_cast<int>(kStandard.size())) {
          wanted.colour = kStandard[static_cast<std::size_t>(*foreground)];
        } else {
          // No number, or "default" (99) and the extended codes: back to the room's colour.
          wanted.colour.reset();
        }
        continue;
      }
      case kHexColour: {
        const std::optional<Rgb> foreground = readHexCode(text, i);
        if (foreground && i < text.size() && text[i] == ',') {
          // The background is read through a copy of the index, so a comma without six hex digits
          // after it stays in the text.
          std::size_t after = i + 1;
          if (readHexCode(text, after)) i = after;
        }
        wanted.colour = foreground;
        continue;
      }
      default:
        break;
    }
    // The cast keeps UTF-8 bytes above 127 from comparing as negative and being dropped as control
    // characters.
    if (static_cast<unsigned char>(c) < 32 || c == 127) continue;
    // All tags are closed and opened again, not just the changed one, since closing an outer tag
    // alone would break the nesting.
    if (!(wanted == shown)) {
      out += closeTags(shown);
      out += openTags(wanted);
      shown = wanted;
    }
    if (c == '<' && i < text.size() &&
        (std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '/' || text[i] == '!')) {
      out += "&lt;";
    } else if (c == '&' && entityAt(text, i - 1)) {
      // i is already past c, so the entity would start at i - 1. An '&' that entityAt would not
      // decode needs no escape and is copied below.
      out += "&amp;";
    } else {
      out += c;
    }
  }
  out += closeTags(shown);
  return out;
}

}  // namespace vantro::irc
