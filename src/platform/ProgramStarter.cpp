#include "platform/ProgramStarter.h"

#include <filesystem>
#include <system_error>

#include "platform/Launcher.h"

namespace vantro::platform {

bool SystemProgramStarter::isFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool SystemProgramStarter::start(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return false;
  // The file that was found is the one started: a name without a '/' would otherwise be looked
  // up on PATH.
  std::error_code error;
  std::vector<std::string> located = argv;
  located.front() = std::filesystem::absolute(argv.front(), error).string();
  return !error && launchProgram(located);
}

}  // namespace vantro::platform
