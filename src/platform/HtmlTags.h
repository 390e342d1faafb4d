// The pieces of the chat client's HTML subset every renderer of room lines reads the same way.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vantro::platform {

// The value of attribute `name` in a tag body such as `font color=#ff0000 face="Arial"`; "" when
// the tag has none.
std::string htmlAttribute(std::string_view tag, std::string_view name);

// The value of the tag's `color` attribute, read as the chat client reads it: blanks right after
// its "#" do not count, so `font color=# 00ff00` has "#00ff00". Otherwise as htmlAttribute.
std::string htmlColourAttribute(std::string_view tag);

// The text of an entity (`lt`, `amp`, ...) without its & and ;, or "" for one it does not know.
std::string decodeHtmlEntity(std::string_view entity);

// "#rrggbb" or "rrggbb" as red, green and blue; nothing when the value is not such a colour.
std::optional<std::array<int, 3>> htmlColour(std::string_view value);

// What the scanner found at a place in a line: a tag, or text (one character, or the characters
// of an entity it knows).
class HtmlScanner {
 public:
  explicit HtmlScanner(std::string_view html) : html_(html) {}

  struct Piece {
    bool isTag = false;
    std::string name;      // a tag's name in lower case ("font", "/b", "br", ...)
    std::string_view tag;  // a tag's whole body between < and >
    std::string text;      // the text of a piece that is no tag
  };

  // The next piece; nothing at the end of the line. A "<" that opens no tag ("1 < 2", or no ">"
  // to close it) is a plain character like any other.
  std::optional<Piece> next();

 private:
  std::string_view html_;
  std::size_t at_ = 0;
};

}  // namespace vantro::platform
