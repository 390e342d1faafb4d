// How well a text colour reads on a background: the contrast ratio of their relative luminances,
// from 1 (the same) to 21 (black on white), as accessibility guidelines measure it. Normal text
// wants at least 4.5. The colours are the settings' six hex digits ("FFCC00", no "#").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantro::program {

struct Rgb {
  int red = 0, green = 0, blue = 0;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
// The minimum contrast for normal text.
inline constexpr double kReadableContrast = 4.5;

// Six hex digits, either case; nothing for anything else.
std::optional<Rgb> parseHexColour(std::string_view hex);

// 0 (black) to 1 (white).
double relativeLuminance(Rgb colour);

// (lighter + 0.05) / (darker + 0.05).
double contrastRatio(Rgb one, Rgb other);

// `colour` itself when it reads on `background` (kReadableContrast or more); otherwise the colour
// mixed towards black (on a light background) or white (on a dark one) just far enough to read,
// so a yellow on white becomes a dark yellow, not black.
Rgb readableOn(Rgb colour, Rgb background);

// "#rrggbb".
std::string hexText(Rgb colour);

}  // namespace vantro::program
