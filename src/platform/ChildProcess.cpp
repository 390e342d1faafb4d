/*
 * Starts a program with posix_spawnp, waits for it and gathers its output through files.
 * startChild builds the file actions and signal attributes, then hands the kernel pointers into
 * the caller's strings; runChild adds waitForChild and reads both files once the child has ended.
 * Failures come back as nullopt, or as started == false with a message in err.
 */
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

// Declared outside the namespace so that it names the C library's variable.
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
    // An ignored signal stays ignored across exec, so a host that ignores SIGPIPE would pass that
    // on unless it is reset here.
    for (const int number : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2,
                             SIGALRM, SIGTSTP, SIGTTIN, SIGTTOU}) {
      sigaddset(&defaults, number);
    }
    // The mask and the default set have no effect without their flags, so the three calls count
    // only together.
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
  // Kept apart from ok_: once init succeeded the attributes must be destroyed, even if a later
  // setter failed.
  bool initialised_ = false;
  bool ok_ = false;  // every attribute took; otherwise the child gets the default state
};

class FileActions {
 public:
  FileActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
  ~FileActions() {
    if (ok_) ::posix_spawn_file_actions_destroy(&actions_);
  }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  // The first failure sticks: later calls add nothing and get() returns null. Mode 0600 applies
  // when the file is created and lets only its owner read and write it.
  void open(int descriptor, const std::optional<std::filesystem::path>& file, int flags) {
    const std::string path = file ? file->string() : "/dev/null";
    if (ok_) {
      ok_ =
          ::posix_spawn_file_actions_addopen(&actions_, descriptor, path.c_str(), flags, 0600) == 0;
    }
  }
  const posix_spawn_file_actions_t* get() const { return ok_ ? &actions_ : nullptr; }
  bool ok() const { return ok_; }

 private:
  posix_spawn_file_actions_t actions_{};
  bool ok_ = false;
};

// Builds the null-terminated array exec expects: {"ls", "-l"} gives three pointers, the last null.
// They point into `strings`, which must outlive the array and stay unchanged.
std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (const std::string& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// A file that cannot be opened reads as an empty string.
std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<pid_t> startChild(const ChildStart& start) {
  if (start.argv.empty() || start.argv.front().empty()) return std::nullopt;
  FileActions actions;
  actions.open(STDIN_FILENO, std::nullopt, O_RDONLY);
  actions.open(STDOUT_FILENO, start.out, O_WRONLY | O_CREAT | O_TRUNC);
  actions.open(STDERR_FILENO, start.err, O_WRONLY | O_CREAT | O_TRUNC);
  // Null actions would let the child inherit the program's own descriptors, so the start is given
  // up instead.
  if (!actions.ok()) return std::nullopt;
  const SpawnAttributes attributes;
  std::vector<char*> arguments = pointersTo(start.argv);
  // A given but empty environment still yields an array holding just the null, so the child gets
  // no variables; nullopt passes on environ.
  std::vector<char*> environment;
  if (start.environment) environment = pointersTo(*start.environment);
  pid_t child = 0;
  // glibc's posix_spawnp reports a failed exec (missing program, no permission) as its result.
  if (::posix_spawnp(&child, arguments.front(), actions.get(), attributes.get(), arguments.data(),
                     start.environment ? environment.data() : environ) != 0) {
    return std::nullopt;
  }
  return child;
}

std::optional<int> waitForChild(pid_t child) {
  int status = 0;
  // A signal handled by this program can interrupt the wait with EINTR, which says nothing about
  // the child, so it waits again. Success reaps the child, after which its id must not be waited
  // for again.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

ChildRun runChild(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                  const std::optional<std::vector<std::string>>& environment) {
  // The names are fixed, so runs that overlap need separate scratch folders.
  const std::filesystem::path out = scratch / "child-stdout";
  const std::filesystem::path err = scratch / "child-stderr";
  ChildRun run;
  const std::optional<pid_t> child = startChild({argv, out, err, environment});
  if (!child) {
    run.err = "cannot start " + (argv.empty() ? std::string() : argv.front());
    return run;
  }
  run.started = true;
  run.status = waitForChild(*child);
  // Read after the wait, so all the child itself wrote is there.
  run.out = contentsOf(out);
  run.err = contentsOf(err);
  return run;
}

std::vector<std::string> environmentWith(const std::string& name, const std::string& value) {
  std::vector<std::string> environment;
  const std::string prefix = name + "=";
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // The '=' in the prefix keeps longer names: setting PATH drops "PATH=/bin" but not "PATHS=x".
    if (std::string_view(*entry).rfind(prefix, 0) != 0) environment.emplace_back(*entry);
  }
  environment.push_back(prefix + value);
  return environment;
}

}  // namespace vantro::platform
