#include "program/ChannelKey.h"

#include "platform/Text.h"
#include "program/SecretFile.h"

namespace vantro::program {

std::optional<std::string> readChannelKey(const SettingLookup& setting,
                                          const std::optional<std::string>& envKey,
                                          const std::filesystem::path& home, std::string& error) {
  std::string key;
  if (envKey && !envKey->empty()) {
    key = *envKey;
  } else if (const std::string file = platform::trimBlanks(setting("key_file")); !file.empty()) {
    const std::optional<std::string> read = readSecretFile(file, home);
    if (!read) {
      error = "cannot read the IRC channel key file " + file;
      return std::nullopt;
    }
    key = *read;
  } else {
    key = platform::trimBlanks(setting("key"));
  }
  // A blank or a comma would make it more than one key, a control character another command.
  for (const char c : key) {
    if (c == ' ' || c == ',' || static_cast<unsigned char>(c) < 32 || c == 127) {
      error = "the IRC channel key has a blank, a comma or a control character in it";
      return std::nullopt;
    }
  }
  return key;
}

}  // namespace vantro::program
