/*
 * Formats seconds as minutes and two-digit seconds without hours: 3725 gives "62:05", a negative
 * count "0:00".
 */
#include "cd/CdTime.h"

#include <cstdio>

namespace vantro::cd {

std::string minutesAndSeconds(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace vantro::cd
