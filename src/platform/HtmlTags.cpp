#include "platform/HtmlTags.h"

#include <cctype>

#include "platform/Text.h"

namespace vantro::platform {

namespace {

// Where the value of attribute `name` starts in `tag`; npos when the tag has none.
std::size_t attributeValueAt(std::string_view tag, std::string_view name) {
  const std::string lower = toLowerAscii(tag);
  const std::string wanted = std::string(name) + "=";
  // Only a whole attribute name counts: "color" must not match inside "bgcolor".
  std::size_t at = lower.find(wanted);
  while (at != std::string::npos && at > 0 && lower[at - 1] != ' ' && lower[at - 1] != '\t') {
    at = lower.find(wanted, at + 1);
  }
  return at == std::string::npos ? at : at + name.size() + 1;
}

// The value that starts at `at`: quoted up to its closing quote, else up to the next blank.
std::string attributeValue(std::string_view tag, std::size_t at) {
  std::size_t end = at;
  if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) {
    const char quote = tag[at++];
    end = tag.find(quote, at);
    if (end == std::string_view::npos) end = tag.size();
  } else {
    while (end < tag.size() && tag[end] != ' ' && tag[end] != '\t') ++end;
  }
  return std::string(tag.substr(at, end - at));
}

std::size_t afterBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

}  // namespace

std::string htmlAttribute(std::string_view tag, std::string_view name) {
  const std::size_t at = attributeValueAt(tag, name);
  return at == std::string_view::npos ? std::string() : attributeValue(tag, at);
}

std::string htmlColourAttribute(std::string_view tag) {
  const std::size_t at = attributeValueAt(tag, "color");
  if (at == std::string_view::npos) return {};
  // Unquoted, the blanks after "#" would end the value: the colour is read past them.
  if (at < tag.size() && tag[at] == '#') return "#" + attributeValue(tag, afterBlanks(tag, at + 1));
  std::string value = attributeValue(tag, at);
  if (!value.empty() && value.front() == '#') value.erase(1, afterBlanks(value, 1) - 1);
  return value;
}

std::string decodeHtmlEntity(std::string_view entity) {
  if (entity == "lt") return "<";
  if (entity == "gt") return ">";
  if (entity == "amp") return "&";
  if (entity == "quot") return "\"";
  if (entity == "nbsp") return " ";
  return {};
}

std::optional<std::array<int, 3>> htmlColour(std::string_view value) {
  if (!value.empty() && value[0] == '#') value.remove_prefix(1);
  if (value.size() != 6) return std::nullopt;
  std::array<int, 3> rgb{};
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (!std::isxdigit(c)) return std::nullopt;
    const int digit = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
    // Two digits fill each channel: "ff8000" gives 255, 128, 0.
    rgb[i / 2] = rgb[i / 2] * 16 + digit;
  }
  return rgb;
}

std::optional<HtmlScanner::Piece> HtmlScanner::next() {
  if (at_ >= html_.size()) return std::nullopt;
  Piece piece;
  const char c = html_[at_];
  if (c == '<') {
    const std::size_t close = html_.find('>', at_);
    const bool opensTag =
        at_ + 1 < html_.size() &&
        (std::isalpha(static_cast<unsigned char>(html_[at_ + 1])) || html_[at_ + 1] == '/');
    // Another "<" before the ">" makes this one plain text: in "<b <i>" the first is a character
    // and "<i>" the tag.
    if (close != std::string_view::npos && opensTag &&
        html_.substr(at_ + 1, close - at_ - 1).find('<') == std::string_view::npos) {
      piece.isTag = true;
      piece.tag = html_.substr(at_ + 1, close - at_ - 1);
      piece.name = toLowerAscii(piece.tag.substr(0, piece.tag.find(' ')));
      at_ = close + 1;
      return piece;
    }
  }
  if (c == '&') {
    const std::size_t semi = html_.find(';', at_);
    // Six leaves room for five characters between "&" and ";". Unknown entities fall through, and
    // their "&" comes out as plain text.
    if (semi != std::string_view::npos && semi - at_ <= 6) {
      piece.text = decodeHtmlEntity(html_.substr(at_ + 1, semi - at_ - 1));
      if (!piece.text.empty()) {
        at_ = semi + 1;
        return piece;
      }
    }
  }
  piece.text = std::string(1, c);
  ++at_;
  return piece;
}

}  // namespace vantro::platform
