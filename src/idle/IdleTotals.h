// The all-time idle totals in idle.ini ([idle] min, hr, day), grown by one minute every idle tick
// across program runs and never reset by the program. Values are read as idleCount reads them.
#pragma once

#include <string>

#include "core/Settings.h"

namespace vantro::idle {

inline constexpr const char* kIdleFile = "idle.ini";

// Adds one minute to the totals: three reads and five writes, minutes rolling into hours and
// hours into days. An hour or day value that does not roll over is written back as it was read.
void AddMinuteToTotals(const core::Settings& settings);

// "M /min. H /hr. D /day." from idle.ini, each value as it counts (0 when missing or bad).
std::string TotalsLine(const core::Settings& settings);

}  // namespace vantro::idle
