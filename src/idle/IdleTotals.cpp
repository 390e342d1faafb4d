/*
 * Keeps the running totals only in the file: each tick reads them, carries minutes into hours and
 * hours into days, and writes them back. Nothing is cached between calls, so an edit to the file
 * counts from the next tick.
 */
#include "idle/IdleTotals.h"

#include "idle/IdleNumbers.h"

namespace vantro::idle {

namespace {

constexpr const char* kSection = "idle";

}  // namespace

void AddMinuteToTotals(const core::Settings& settings) {
  const auto file = settings.file(kIdleFile);
  std::string minutes = idleCountPlusOne(settings.IniRead(kSection, "min", file));
  settings.IniWrite(kSection, "min", minutes, file);
  std::string hours = settings.IniRead(kSection, "hr", file);
  // With min 59, hr 23 and day 4 stored, minutes become "60", hours "24" and minutes "0"; the hour
  // check below then makes day 5 and hours "0".
  if (minutes == "60") {
    hours = idleCountPlusOne(hours);
    minutes = "0";
  }
  settings.IniWrite(kSection, "min", minutes, file);
  settings.IniWrite(kSection, "hr", hours, file);
  std::string days = settings.IniRead(kSection, "day", file);
  if (hours == "24") {
    days = idleCountPlusOne(days);
    hours = "0";
  }
  settings.IniWrite(kSection, "hr", hours, file);
  settings.IniWrite(kSection, "day", days, file);
}

std::string TotalsLine(const core::Settings& settings) {
  const auto file = settings.file(kIdleFile);
  const auto count = [&](const char* key) {
    return std::to_string(idleCount(settings.IniRead(kSection, key, file)));
  };
  const std::string minutes = count("min");
  const std::string hours = count("hr");
  const std::string days = count("day");
  return minutes + " /min. " + hours + " /hr. " + days + " /day.";
}

}  // namespace vantro::idle
