// The settings files of the program directory: dIr3.ini, which start-up and the commands read,
// and dIr3.dat, a mirror that receives a copy of every change and is never read back. Keys are
// written upper-cased and read lower-cased; the INI service matches them without regard to case.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantro::core {

struct Form1;

class Settings {
 public:
  explicit Settings(std::filesystem::path programDirectory);

  const std::filesystem::path& programDirectory() const { return directory_; }
  std::filesystem::path file(std::string_view name) const { return directory_ / name; }
  std::filesystem::path iniFile() const { return file("dIr3.ini"); }
  std::filesystem::path mirrorFile() const { return file("dIr3.dat"); }

  // At most 749 characters; "" for a missing file, section or key.
  std::string IniRead(std::string_view section, std::string_view key,
                      const std::filesystem::path& file) const;
  // False when the file cannot be written (reported to onWriteFailed, the file left as it was);
  // callers carry on regardless. A file that holds a secret setting (markSecret) is made
  // readable and writable by its owner only.
  bool IniWrite(std::string_view section, std::string_view key, std::string_view value,
                const std::filesystem::path& file) const;
  // Writes a value to dIr3.ini, then its mirror to dIr3.dat.
  void store(std::string_view section, std::string_view key, std::string_view mirrorSection,
             std::string_view mirrorKey, std::string_view value) const;

  // Replaces a list file of the program directory (core/ListFile.h); false when it cannot be
  // written, reported to onWriteFailed, the file left as it was.
  bool writeList(std::string_view name, const std::vector<std::string>& entries) const;

  // Told about every settings or list file that could not be written (a full disk, a read-only
  // program directory), so the user hears that a change was not kept.
  std::function<void(const std::filesystem::path&)> onWriteFailed;

  // A setting that holds a secret (a password): whenever the program writes a file that holds a
  // value for it, group and others lose every right to the file (0600 for a normal one).
  void markSecret(std::string section, std::string key);
  bool holdsSecret(const std::filesystem::path& file) const;

 private:
  std::filesystem::path directory_;
  std::vector<std::pair<std::string, std::string>> secrets_;
};

// Re-reads the text colour and the ascii colour from dIr3.ini into the bot window.
void RefreshColours(Form1& form, const Settings& settings);

}  // namespace vantro::core
