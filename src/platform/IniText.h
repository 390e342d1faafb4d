// The INI rules of IniProfile.h on a file's decoded text, with no file in sight: finding a value
// and replacing or adding one. The profile service reads and writes the files around them; kept
// apart so the rules can be exercised on any text directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantro::platform {

// The value of [section] key in `text` as GetPrivateProfileString reads it (unbounded); nullopt
// when the section or key is missing.
std::optional<std::string> findIniValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// `text` with key=value set in [section] as WritePrivateProfileString writes it.
std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

}  // namespace vantro::platform
