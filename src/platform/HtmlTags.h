// The pieces of the chat client's HTML subset every renderer of room lines reads the same way.
#pragma once

#include <string>
#include <string_view>

namespace vantro::platform {

// The value of attribute `name` in a tag body such as `font color=#ff0000 face="Arial"`; "" when
// the tag has none.
std::string htmlAttribute(std::string_view tag, std::string_view name);

// The text of an entity (`lt`, `amp`, ...) without its & and ;, or "" for one it does not know.
std::string decodeHtmlEntity(std::string_view entity);

}  // namespace vantro::platform
