// The counters of the current idling, kept as text in lblmin, lblhr and lblday: one idle tick
// counts as a minute (three times as fast as the clock, the tick being 20 seconds).
#pragma once

#include <string>

#include "core/Form1.h"

namespace vantro::idle {

// One more minute: 60 minutes make an hour, 24 hours a day.
void AddIdleMinute(core::Form1& form);
void ResetIdleCounters(core::Form1& form);
// "M /min. H /hr. D /day." from the counters.
std::string CounterLine(const core::Form1& form);

}  // namespace vantro::idle
