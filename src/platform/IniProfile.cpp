/*
 * Joins whole-file access to the INI text functions: a read decodes the file and looks up one
 * value, while a write decodes it, changes one entry in memory and replaces the file.
 */
#include "platform/IniProfile.h"

#include <optional>

#include "platform/Files.h"
#include "platform/IniText.h"
#include "platform/Text.h"

namespace vantro::platform {

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    const std::filesystem::path& file) {
  // Without this, bufferSize - 1 below would wrap round to a huge limit.
  if (bufferSize == 0) return "";
  std::optional<std::string> value;
  if (const std::optional<std::string> bytes = readWholeFile(file)) {
    value = findIniValue(decodeText(*bytes), section, key);
  }
  return utf8Prefix(value ? *value : defaultValue, bufferSize - 1);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::filesystem::path& file) {
  // Stays empty for a missing file, so the result then holds just the new section and key.
  std::string text;
  if (const std::optional<std::string> bytes = readWholeFile(file)) {
    text = decodeText(*bytes);
  } else if (fileAttributes(file).exists) {
    return false;  // there but unreadable: never replace what we could not read
  }

  return writeFileAtomically(file, withIniValue(text, section, key, value));
}

}  // namespace vantro::platform
