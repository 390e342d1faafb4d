// The room's HTML subset and IRC's formatting codes, both ways. Going out, bold, italic and
// underline keep their codes and a font colour becomes the nearest of the 16 standard colours, or
// an exact hex colour where the server takes them; faces and other tags are dropped. Coming in,
// the codes become the subset the room view shows, and text that would read as markup is escaped.
#pragma once

#include <string>
#include <string_view>

namespace vantro::irc {

// The code (0-15) of the standard colour nearest to #rrggbb.
int nearestStandardColour(int red, int green, int blue);

// A room line in the HTML subset as IRC text; <br> becomes a line break, which the sender splits.
std::string htmlToIrc(std::string_view html, bool hexColours);

// IRC text (UTF-8) in the HTML subset; control characters other than the formatting codes are
// dropped.
std::string ircToHtml(std::string_view text);

}  // namespace vantro::irc
