#include "core/Limits.h"

#include "core/Settings.h"
#include "platform/Decimal.h"

namespace vantro::core {

double readSecondsLimit(std::string_view text, double fallback) {
  const std::optional<double> seconds = platform::parseDecimal(text);
  return seconds && *seconds > 0 ? *seconds : fallback;
}

Limits Limits::read(const Settings& settings) {
  Limits limits;
  auto seconds = [&settings](std::string_view key, double fallback) {
    return readSecondsLimit(settings.IniRead("limits", key, settings.iniFile()), fallback);
  };
  limits.sendChatSeconds = seconds("sendchat", limits.sendChatSeconds);
  return limits;
}

}  // namespace vantro::core
