#include "core/Limits.h"

#include "core/Settings.h"
#include "platform/Decimal.h"

namespace vantro::core {

double readSecondsLimit(std::string_view text, double fallback) {
  const std::optional<double> seconds = platform::parseDecimal(text);
  // Zero and negative values fall back as unreadable text does: with a fallback of 30, "45" gives
  // 45 while "0" gives 30.
  return seconds && *seconds > 0 ? *seconds : fallback;
}

int readCountLimit(std::string_view text, int fallback) {
  // The upper bound also keeps the narrowing to int below from losing anything.
  constexpr long long kMost = 1'000'000;
  const std::optional<long long> count = platform::parseWholeNumber(text, 1, kMost);
  return count ? static_cast<int>(*count) : fallback;
}

Limits Limits::read(const Settings& settings) {
  Limits limits;
  auto value = [&settings](std::string_view key) {
    return settings.IniRead("limits", key, settings.iniFile());
  };
  limits.sendChatSeconds = readSecondsLimit(value("sendchat"), limits.sendChatSeconds);
  limits.client.windowSeconds = readSecondsLimit(value("window"), limits.client.windowSeconds);
  limits.client.roomAttempts = readCountLimit(value("roomattempts"), limits.client.roomAttempts);
  limits.client.switchPasses = readCountLimit(value("switchpasses"), limits.client.switchPasses);
  limits.scrollbackLines = readCountLimit(value("scrollback"), limits.scrollbackLines);
  limits.historyLines = readCountLimit(value("history"), limits.historyLines);
  limits.pasteCharacters = readCountLimit(value("paste"), limits.pasteCharacters);
  limits.pasteSeconds = readSecondsLimit(value("pastewait"), limits.pasteSeconds);
  return limits;
}

}  // namespace vantro::core
