#include "sim/ActionLine.h"

namespace vantro::sim {

namespace {

constexpr std::string_view kOpen = "<i>";
constexpr std::string_view kClose = "</i>";

}  // namespace

std::string actionLine(std::string_view text) {
  return std::string(kOpen) + std::string(text) + std::string(kClose);
}

std::optional<std::string> actionOf(std::string_view line) {
  if (line.size() <= kOpen.size() + kClose.size() || !line.starts_with(kOpen) ||
      !line.ends_with(kClose)) {
    return std::nullopt;
  }
  const std::string_view inner =
      line.substr(kOpen.size(), line.size() - kOpen.size() - kClose.size());
  // "<i>a</i> and <i>b</i>" is two italic spans, not one action.
  if (inner.find(kOpen) != std::string_view::npos || inner.find(kClose) != std::string_view::npos) {
    return std::nullopt;
  }
  return std::string(inner);
}

}  // namespace vantro::sim
