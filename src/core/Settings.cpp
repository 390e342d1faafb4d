#include "core/Settings.h"

#include "core/Form1.h"
#include "platform/IniProfile.h"
#include "platform/Text.h"

namespace vantro::core {

namespace {
constexpr std::size_t kValueBuffer = 750;
}

Settings::Settings(std::filesystem::path programDirectory)
    : directory_(std::move(programDirectory)) {}

std::string Settings::IniRead(std::string_view section, std::string_view key,
                              const std::filesystem::path& file) const {
  return platform::GetPrivateProfileString(section, platform::toLowerAscii(key), "", kValueBuffer,
                                           file);
}

bool Settings::IniWrite(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& file) const {
  return platform::WritePrivateProfileString(section, platform::toUpperAscii(key), value, file);
}

void Settings::store(std::string_view section, std::string_view key, std::string_view mirrorSection,
                     std::string_view mirrorKey, std::string_view value) const {
  IniWrite(section, key, value, iniFile());
  IniWrite(mirrorSection, mirrorKey, value, mirrorFile());
}

void RefreshColours(Form1& form, const Settings& settings) {
  form.Label10.Caption = settings.IniRead("fcolor", "kaa", settings.iniFile());
  form.Label9.Caption = settings.IniRead("acolor", "koo", settings.iniFile());
}

}  // namespace vantro::core
