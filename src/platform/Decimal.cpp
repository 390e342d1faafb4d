#include "platform/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vantro::platform {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the decimal at the start of `text` (sign, digits, point, digits, at least one
// digit); 0 when there is none.
std::size_t decimalLength(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    std::size_t afterPoint = at + 1;
    std::size_t fraction = 0;
    while (afterPoint < text.size() && isDigit(text[afterPoint])) ++afterPoint, ++fraction;
    if (digits + fraction > 0) return afterPoint;
  }
  return digits > 0 ? at : 0;
}

// Converts a span decimalLength accepted; an overflow gives +/- infinity.
double convert(std::string_view number) {
  const bool negative = number.front() == '-';
  if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                            std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) {
    // Too small rounds to zero, too large is infinite: a number without a whole part (after its
    // leading zeros) is the small kind.
    const std::size_t whole = number.find_first_not_of('0');
    const bool tiny = whole == std::string_view::npos || number[whole] == '.';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (error != std::errc() || end != number.data() + number.size()) {
    value = 0;
  }
  return negative ? -value : value;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
  text = trimmed(text);
  const std::size_t length = decimalLength(text);
  if (length == 0 || length != text.size()) return std::nullopt;
  const double value = convert(text);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

double leadingDecimal(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  const std::size_t length = decimalLength(text);
  return length == 0 ? 0.0 : convert(text.substr(0, length));
}

std::optional<long long> parseWholeNumber(std::string_view text, long long low, long long high) {
  const std::optional<double> value = parseDecimal(text);
  if (!value || std::trunc(*value) != *value) return std::nullopt;
  // Compared as doubles first: only a value within range is converted.
  if (*value < static_cast<double>(low) || *value > static_cast<double>(high)) return std::nullopt;
  return static_cast<long long>(*value);
}

}  // namespace vantro::platform
