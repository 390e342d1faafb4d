#include "platform/HtmlTags.h"

#include "platform/Text.h"

namespace vantro::platform {

std::string htmlAttribute(std::string_view tag, std::string_view name) {
  const std::string lower = toLowerAscii(tag);
  const std::string wanted = std::string(name) + "=";
  // Only a whole attribute name counts: "color" must not match inside "bgcolor".
  std::size_t at = lower.find(wanted);
  while (at != std::string::npos && at > 0 && lower[at - 1] != ' ' && lower[at - 1] != '\t') {
    at = lower.find(wanted, at + 1);
  }
  if (at == std::string::npos) return {};
  at += name.size() + 1;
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

std::string decodeHtmlEntity(std::string_view entity) {
  if (entity == "lt") return "<";
  if (entity == "gt") return ">";
  if (entity == "amp") return "&";
  if (entity == "quot") return "\"";
  if (entity == "nbsp") return " ";
  return {};
}

}  // namespace vantro::platform
