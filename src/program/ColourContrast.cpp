#include "program/ColourContrast.h"

#include <algorithm>
#include <cmath>

namespace vantro::program {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One sRGB channel, 0 ... 255, as linear light.
double linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::optional<Rgb> parseHexColour(std::string_view hex) {
  if (hex.size() != 6) return std::nullopt;
  int channels[3] = {};
  for (std::size_t i = 0; i < 3; ++i) {
    const int high = hexDigit(hex[2 * i]);
    const int low = hexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = high * 16 + low;
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

double relativeLuminance(Rgb colour) {
  return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb one, Rgb other) {
  const double a = relativeLuminance(one);
  const double b = relativeLuminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb readableOn(Rgb colour, Rgb background) {
  if (contrastRatio(colour, background) >= kReadableContrast) return colour;
  // Black on white and white on black read best of all: the way there crosses the threshold.
  const Rgb target =
      contrastRatio(kBlack, background) >= contrastRatio(kWhite, background) ? kBlack : kWhite;
  auto mix = [&](double share) {
    auto channel = [share](int from, int to) {
      return static_cast<int>(std::lround(from + (to - from) * share));
    };
    return Rgb{channel(colour.red, target.red), channel(colour.green, target.green),
               channel(colour.blue, target.blue)};
  };
  constexpr int kSteps = 100;
  for (int step = 1; step < kSteps; ++step) {
    const Rgb mixed = mix(static_cast<double>(step) / kSteps);
    if (contrastRatio(mixed, background) >= kReadableContrast) return mixed;
  }
  return target;
}

std::string hexText(Rgb colour) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (const int channel : {colour.red, colour.green, colour.blue}) {
    text += kDigits[(channel >> 4) & 0xF];
    text += kDigits[channel & 0xF];
  }
  return text;
}

}  // namespace vantro::program
