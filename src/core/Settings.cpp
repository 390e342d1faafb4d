/*
 * Reads and writes the program's INI and list files, and reports failed writes through
 * onWriteFailed when that is set. Keys named through markSecret make IniWrite close a file to
 * other users once it holds a value for one of them. That check looks at the file's contents, so
 * writing an unrelated key tightens the file too.
 */
#include "core/Settings.h"

#include <system_error>

#include "core/Form1.h"
#include "core/ListFile.h"
#include "platform/IniProfile.h"
#include "platform/Text.h"

namespace vantro::core {

namespace {

constexpr std::size_t kValueBuffer = 750;

// Takes every right away from group and others; the owner's own bits stay (a read-only file
// stays read-only).
void keepToOwner(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // The overload taking an error code does not throw, so a failed change of rights leaves the
  // result of the write as it was.
  fs::permissions(file, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove,
                  ignored);
}

}  // namespace

Settings::Settings(std::filesystem::path programDirectory)
    : directory_(std::move(programDirectory)) {}

std::string Settings::IniRead(std::string_view section, std::string_view key,
                              const std::filesystem::path& file) const {
  // Reads lower the key's case and writes raise it; both reach the same entry because profile keys
  // are matched without regard to case.
  return platform::GetPrivateProfileString(section, platform::toLowerAscii(key), "", kValueBuffer,
                                           file);
}

bool Settings::IniWrite(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& file) const {
  // Tightened before the write too, so a secret already there is never rewritten readable.
  if (holdsSecret(file)) keepToOwner(file);
  const bool written =
      platform::WritePrivateProfileString(section, platform::toUpperAscii(key), value, file);
  // Checked again because this write may have stored the file's first secret, which the earlier
  // check could not see.
  if (written && holdsSecret(file)) keepToOwner(file);
  if (!written && onWriteFailed) onWriteFailed(file);
  return written;
}

bool Settings::writeList(std::string_view name, const std::vector<std::string>& entries) const {
  const std::filesystem::path list = file(name);
  const bool written = writeListFile(list, entries);
  if (!written && onWriteFailed) onWriteFailed(list);
  return written;
}

void Settings::markSecret(std::string section, std::string key) {
  secrets_.emplace_back(std::move(section), std::move(key));
}

bool Settings::holdsSecret(const std::filesystem::path& file) const {
  for (const auto& [section, key] : secrets_) {
    // A marked key with an empty value does not count as a secret.
    if (!IniRead(section, key, file).empty()) return true;
  }
  return false;
}

void Settings::store(std::string_view section, std::string_view key, std::string_view mirrorSection,
                     std::string_view mirrorKey, std::string_view value) const {
  // The two writes are independent: the mirror is written even if the first fails, and failures
  // show only through onWriteFailed.
  IniWrite(section, key, value, iniFile());
  IniWrite(mirrorSection, mirrorKey, value, mirrorFile());
}

// StyledLine reads these captions for each reply, so new colours apply from the next line built.
void RefreshColours(Form1& form, const Settings& settings) {
  form.Label10.Caption = settings.IniRead("fcolor", "kaa", settings.iniFile());
  form.Label9.Caption = settings.IniRead("acolor", "koo", settings.iniFile());
}

}  // namespace vantro::core
