// Turns a room line in the chat client's HTML subset into rich text a desktop text view may
// show: font faces and colours become styled spans, bold/italic/underline and line breaks are
// kept, and everything else (other tags, their attributes, stray < > & and quotes) is escaped
// or dropped, so nothing a member types can reach the view as markup of its own. Given the view's
// background, a colour too close to it to read is made readable (program/ColourContrast.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "program/ColourContrast.h"

namespace vantro::program {

std::string htmlToRichText(std::string_view html, std::optional<Rgb> background = std::nullopt);

}  // namespace vantro::program
