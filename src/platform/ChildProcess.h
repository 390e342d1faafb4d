// Starting another program as a child and, where the caller wants it, waiting for it and reading
// what it printed. Never through a shell: the argument vector is passed as it is. The child gets a
// clean signal state (nothing blocked, the commonly caught signals at their defaults) and its
// standard input on /dev/null.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantro::platform {

struct ChildStart {
  // argv[0] is searched on PATH when it holds no '/'.
  std::vector<std::string> argv;
  // Files the output and the errors go to (created or emptied); /dev/null when not given. Files,
  // not pipes: a server the child starts may keep its copy open long after the child ended.
  std::optional<std::filesystem::path> out;
  std::optional<std::filesystem::path> err;
  // The whole environment, "NAME=value" each; the program's own when not given.
  std::optional<std::vector<std::string>> environment;
};

// The child's process id; nullopt when it cannot be started (empty argv, not found, not
// executable).
std::optional<pid_t> startChild(const ChildStart& start);

// Waits for the child to end; its exit status, or nullopt when a signal ended it.
std::optional<int> waitForChild(pid_t child);

struct ChildRun {
  bool started = false;
  // The exit status; nullopt when the child did not start or a signal ended it.
  std::optional<int> status;
  std::string out;
  std::string err;
};

// Runs argv to its end with its output and errors in files of `scratch`, and reads them back.
ChildRun runChild(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                  const std::optional<std::vector<std::string>>& environment = std::nullopt);

// The program's environment with NAME set to `value` (replacing any it had).
std::vector<std::string> environmentWith(const std::string& name, const std::string& value);

}  // namespace vantro::platform
