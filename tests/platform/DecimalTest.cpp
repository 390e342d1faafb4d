/*
 * Covers three ways to read numbers from text that differ in what they do with unsuitable input.
 * parseDecimal needs the whole text to be a number, leadingDecimal takes the number at the front
 * and falls back to 0, and parseWholeNumber also demands a whole value within the given limits.
 */
#include "platform/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vantro::platform {
namespace {

const double kInfinity = std::numeric_limits<double>::infinity();

// Too large and too small are treated differently: 400 nines exceed the range of a double and are
// refused, while a 1 after 400 decimal zeros is accepted as 0.
TEST(Decimal, ReadsAWholeTextAsAPlainDecimalOnly) {
  struct Case {
    std::string text;
    std::optional<double> expected;
  };
  const std::vector<Case> cases = {
      {"12", 12},
      {" 12 ", 12},
      {"\t-3\t", -3},
      {"+7", 7},
      {"0.75", 0.75},
      {".5", 0.5},
      {"5.", 5},
      {"007", 7},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"+-1", std::nullopt},
      {"1x", std::nullopt},
      {"0x1", std::nullopt},
      {"1e2", std::nullopt},
      {"1e999", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"infinity", std::nullopt},
      {"nan", std::nullopt},
      {"1,5", std::nullopt},
      {"1 2", std::nullopt},
      {"١٢", std::nullopt},
      {std::string(400, '9'), std::nullopt},
      {"0." + std::string(400, '0') + "1", 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseDecimal(c.text), c.expected) << '"' << c.text << '"';
  }
}

// Reading stops at the first character that can't continue a plain decimal, so "0x1" gives 0 and
// "1e5" gives 1. Overflow becomes an infinity with the text's sign here, where parseDecimal
// returns nothing.
TEST(Decimal, ReadsTheNumberATextStartsWith) {
  struct Case {
    std::string text;
    double expected;
  };
  const std::vector<Case> cases = {
      {"1x", 1},
      {"0x1", 0},
      {"  -2.5 b", -2.5},
      {"3", 3},
      {"x3", 0},
      {"", 0},
      {"inf", 0},
      {"nan", 0},
      {"1e5", 1},
      {".5.5", 0.5},
      {"+4abc", 4},
      {"?", 0},
      {std::string(400, '9'), kInfinity},
      {"-" + std::string(400, '9'), -kInfinity},
      {"0" + std::string(400, '9'), kInfinity},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leadingDecimal(c.text), c.expected) << '"' << c.text << '"';
  }
}

// The value counts, not the spelling: "2.0" is accepted as 2, and "2.5" is refused. Both limits
// belong to the range, so 0 and 2 pass while -1 and 3 don't.
TEST(Decimal, ReadsWholeNumbersWithinARangeOnly) {
  struct Case {
    std::string text;
    std::optional<long long> expected;
  };
  const std::vector<Case> cases = {
      {"2", 2},
      {" 2 ", 2},
      {"2.0", 2},
      {"0", 0},
      {"-1", std::nullopt},
      {"3", std::nullopt},
      {"2.5", std::nullopt},
      {"2x", std::nullopt},
      {"?", std::nullopt},
      {"", std::nullopt},
      {"1e1", std::nullopt},
      {std::string(40, '9'), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseWholeNumber(c.text, 0, 2), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace vantro::platform
