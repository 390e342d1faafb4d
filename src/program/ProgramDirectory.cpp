#include "program/ProgramDirectory.h"

#include <cstdlib>
#include <system_error>

#include "platform/IniProfile.h"
#include "program/DemoSongs.h"

namespace vantro::program {

namespace fs = std::filesystem;

fs::path defaultProgramDirectory() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
    return fs::path(config) / "vantro";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return fs::path(home) / ".config" / "vantro";
  }
  return fs::path("vantro");
}

bool prepareDemoProgramDirectory(const fs::path& directory) {
  std::error_code error;
  fs::create_directories(directory, error);
  if (!fs::is_directory(directory)) return false;
  const fs::path ini = directory / "dIr3.ini";
  if (fs::exists(ini)) return true;
  struct Setting {
    const char* section;
    const char* key;
    const char* value;
  };
  // Keys are stored upper-cased, as the program writes them. The two reply colours read on the
  // desktop room's white and on a dark terminal alike: contrast 4.5:1 or more on both.
  const Setting demo[] = {
      {"afont", "GOO", "Courier New"},
      {"acolor", "KOO", "2F79BD"},
      {"ascii", "DEE", "(\xe2\x99\xaa)"},
      {"font", "FOO", "Arial"},
      {"fcolor", "KAA", "B75D09"},
      {"handle", "SET", "the deejay"},
      {"trig", "TIG", "."},
  };
  bool written = true;
  for (const Setting& setting : demo) {
    written =
        platform::WritePrivateProfileString(setting.section, setting.key, setting.value, ini) &&
        written;
  }
  // A few short songs, so .play, .next and .apon work out of the box.
  const fs::path music = directory / "music";
  written = writeDemoSongs(music) && written;
  return platform::WritePrivateProfileString("dIr3dir", "DIR", music.string(), ini) && written;
}

}  // namespace vantro::program
