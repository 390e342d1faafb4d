// Turns a room line in the chat client's HTML subset into rich text a desktop text view may
// show: font faces and colours become styled spans, bold/italic/underline and line breaks are
// kept, and everything else (other tags, their attributes, stray < > & and quotes) is escaped
// or dropped, so nothing a member types can reach the view as markup of its own.
#pragma once

#include <string>
#include <string_view>

namespace vantro::program {

std::string htmlToRichText(std::string_view html);

}  // namespace vantro::program
