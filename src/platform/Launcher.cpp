#include "platform/Launcher.h"

#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "platform/ChildProcess.h"

namespace vantro::platform {

bool launchProgram(const std::vector<std::string>& argv) {
  const std::optional<pid_t> started = startChild({argv, {}, {}, {}});
  if (!started) return false;
  const pid_t child = *started;
  try {
    std::thread([child] {
      while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (...) {
    // No thread to spare. Waiting here would block the caller for as long as the program runs,
    // so only a child that already ended is reaped.
    ::waitpid(child, nullptr, WNOHANG);
  }
  return true;
}

}  // namespace vantro::platform
