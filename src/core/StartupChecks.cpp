#include "core/StartupChecks.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "core/Bot.h"
#include "platform/Text.h"

namespace vantro::core {

namespace fs = std::filesystem;

namespace {

// "permission denied", as a person reads it in the middle of a sentence.
std::string inWords(const std::error_code& error) {
  return platform::toLowerAscii(error.message());
}

std::string withoutPrefix() {
  return "every setting reads as empty, the command prefix too, so commands are typed without "
         "one (cmds, play light)";
}

}  // namespace

std::optional<std::string> settingsProblem(const fs::path& ini) {
  std::error_code error;
  const fs::file_status status = fs::status(ini, error);
  if (status.type() == fs::file_type::not_found) {
    return "there is no " + ini.filename().string() + " in " + ini.parent_path().string() + ": " +
           withoutPrefix();
  }
  std::ifstream in(ini, std::ios::binary);
  if (in && fs::is_regular_file(status)) return std::nullopt;
  const std::error_code why = error ? error
                              : fs::is_directory(status)
                                  ? std::make_error_code(std::errc::is_a_directory)
                                  : std::error_code(errno, std::generic_category());
  return "could not read " + ini.filename().string() + " (" + inWords(why) +
         "): " + withoutPrefix();
}

std::optional<std::string> musicFolderProblem(const std::string& folder,
                                              const std::string& prefix) {
  const std::string remedy = "; set one with " + prefix + "setdir FOLDER";
  if (platform::trimBlanks(folder).empty()) {
    return "no music folder is set, so there are no songs to play" + remedy;
  }
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    return "the music folder " + folder + " does not exist, so there are no songs to play" + remedy;
  }
  fs::directory_iterator listing(folder, error);
  if (error) {
    return "could not read the music folder " + folder + " (" + inWords(error) +
           "), so there are no songs to play" + remedy;
  }
  return std::nullopt;
}

void tellSettingsProblem(Bot& bot) {
  if (!bot.services.problem) return;
  if (const auto problem = settingsProblem(bot.settings.iniFile())) bot.services.problem(*problem);
}

void tellMusicFolderProblem(Bot& bot) {
  if (!bot.services.problem) return;
  const std::string folder = bot.settings.IniRead("dIr3dir", "dir", bot.settings.iniFile());
  if (const auto problem = musicFolderProblem(folder, bot.form.commandPrefix())) {
    bot.services.problem(*problem);
  }
}

}  // namespace vantro::core
