// The one reader of numbers that people type in the room or keep in settings files: plain
// decimals ("12", "-3", "0.75", ".5", "5."), the same under every locale. Exponents, hexadecimal,
// "inf" and "nan" are not numbers here. Nothing here converts a floating value to an integer
// unless it lies within the integer's range.
#pragma once

#include <optional>
#include <string_view>

namespace vantro::platform {

// The whole text (blanks and tabs around it allowed) as a decimal number; nullopt when it is
// anything else, or too large to hold.
std::optional<double> parseDecimal(std::string_view text);

// The number the text starts with after leading blanks and tabs ("1x" is 1, "0x1" is 0, "-2.5 b"
// is -2.5); 0 when it starts with none. A number too large to hold is +/- infinity.
double leadingDecimal(std::string_view text);

// The whole text as a whole number within [low, high] ("2", " 2 ", "2.0"); nullopt otherwise
// ("2.5", "2x", a number outside the range).
std::optional<long long> parseWholeNumber(std::string_view text, long long low, long long high);

}  // namespace vantro::platform
