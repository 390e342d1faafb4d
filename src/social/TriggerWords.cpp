/*
 * Compares chat texts by reducing both sides to one form first: lines and trigger words lose
 * blanks and case, names only case.
 */
#include "social/TriggerWords.h"

#include <algorithm>

#include "platform/CaseFolding.h"

namespace vantro::social {

std::string squeezed(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return c != ' '; });
  return platform::foldCase(kept);
}

std::optional<int> firstTriggerIn(std::string_view line, const std::vector<std::string>& triggers) {
  const std::string squeezedLine = squeezed(line);
  // Needed before the loop: find reports an empty word at position 0 even in an empty line.
  if (squeezedLine.empty()) return std::nullopt;
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    if (squeezedLine.find(squeezed(triggers[i])) != std::string::npos) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Blanks count here: "a b" does not match "ab".
bool namedIn(const std::vector<std::string>& names, std::string_view name) {
  const std::string folded = platform::foldCase(name);
  return std::any_of(names.begin(), names.end(), [&folded](const std::string& entry) {
    return platform::foldCase(entry) == folded;
  });
}

}  // namespace vantro::social
