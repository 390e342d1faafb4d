#include "platform/Launcher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace vantro::platform {

namespace {

// Spawn attributes that give the child a clean signal state: nothing blocked, and the signals a
// host program commonly ignores or catches back at their defaults.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    initialised_ = ::posix_spawnattr_init(&attributes_) == 0;
    if (!initialised_) return;
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int number : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2,
                             SIGALRM, SIGTSTP, SIGTTIN, SIGTTOU}) {
      sigaddset(&defaults, number);
    }
    ok_ = ::posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
          ::posix_spawnattr_setsigdefault(&attributes_, &defaults) == 0 &&
          ::posix_spawnattr_setflags(&attributes_,
                                     POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
  }
  ~SpawnAttributes() {
    if (initialised_) ::posix_spawnattr_destroy(&attributes_);
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  const posix_spawnattr_t* get() const { return ok_ ? &attributes_ : nullptr; }

 private:
  posix_spawnattr_t attributes_{};
  bool initialised_ = false;
  bool ok_ = false;  // every attribute took; otherwise the child gets the default state
};

}  // namespace

bool launchProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return false;
  std::vector<char*> arguments;
  arguments.reserve(argv.size() + 1);
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  const SpawnAttributes attributes;
  pid_t child = 0;
  // glibc's posix_spawnp reports a failed exec (missing program, no permission) as its result.
  if (::posix_spawnp(&child, arguments.front(), nullptr, attributes.get(), arguments.data(),
                     environ) != 0) {
    return false;
  }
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
