/*
 * Removes spaces and tabs, then folds case; a name of blanks alone gives an empty key.
 */
#include "sim/RoomNames.h"

#include "platform/CaseFolding.h"

namespace vantro::sim {

std::string roomKey(std::string_view name) {
  std::string squeezed;
  for (char c : name) {
    if (c != ' ' && c != '\t') squeezed += c;
  }
  return platform::foldCase(squeezed);
}

}  // namespace vantro::sim
