// Helpers the benchmarks share: the program beside them, the process's CPU time, a process's run
// time and resident memory, a scratch temporary folder removed at the end, and message boxes that
// always answer Yes.
// Header-only; benchmarks only.
#pragma once

#include <stdlib.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/Decimal.h"
#include "platform/MessageBoxes.h"

namespace vantro::bench {

// The program itself, which the build puts beside the benchmarks (its bin/ folder). Taken once, so
// a child that has just been forked can use it as it is.
inline const std::string& vantroProgram() {
  static const std::string program = [] {
    std::error_code error;
    return (std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "vantro")
        .string();
  }();
  return program;
}

// The positive number of seconds (a day at most) given as argument `index`, `fallback` when there
// is none, and nullopt when it is anything else. Read by the program's one decimal reader.
inline std::optional<double> secondsArgument(int argc, char** argv, int index, double fallback) {
  constexpr double kDay = 24 * 3600;
  if (argc <= index) return fallback;
  const std::optional<double> seconds = platform::parseDecimal(argv[index]);
  if (!seconds || !(*seconds > 0) || *seconds > kDay) return std::nullopt;
  return seconds;
}

// The whole number from 1 to `most` given as argument `index`, `fallback` when there is none, and
// nullopt when it is anything else.
inline std::optional<int> countArgument(int argc, char** argv, int index, int fallback, int most) {
  if (argc <= index) return fallback;
  const std::optional<long long> count = platform::parseWholeNumber(argv[index], 1, most);
  if (!count) return std::nullopt;
  return static_cast<int>(*count);
}

// CPU time the whole process has used so far, user plus system, in seconds.
inline double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// CPU time a process's threads have run, in seconds, summed from the scheduler's nanosecond
// counts (/proc/PROCESS/task/*/schedstat); clock ticks (10 ms) are too coarse for an idle program.
// Threads that already ended are not counted; nullopt when the process cannot be read.
inline std::optional<double> threadsRunSeconds(const std::string& process) {
  std::error_code error;
  std::filesystem::directory_iterator tasks("/proc/" + process + "/task", error);
  if (error) return std::nullopt;
  double seconds = 0;
  for (const auto& task : tasks) {
    std::ifstream in(task.path() / "schedstat");
    std::string nanoseconds;
    if (!(in >> nanoseconds)) continue;
    seconds += platform::parseDecimal(nanoseconds).value_or(0) / 1e9;
  }
  return seconds;
}

// Resident memory of a process in MiB, read from /proc/PROCESS/status ("self": this process); 0
// when it cannot be read.
inline double residentMiB(const std::string& process = "self") {
  std::ifstream status("/proc/" + process + "/status");
  for (std::string line; std::getline(status, line);) {
    constexpr std::string_view kResident = "VmRSS:";
    if (line.starts_with(kResident)) {
      return platform::leadingDecimal(std::string_view(line).substr(kResident.size())) / 1024.0;
    }
  }
  return 0;
}

// A fresh folder `PREFIX-XXXXXX` in the temporary directory, removed with everything in it when
// the object goes. When it cannot be made, path() is empty, ready() is false and errno is left
// as mkdtemp set it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool ready() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
};

// Message boxes for benchmarks: every box is answered Yes.
class YesBoxes : public platform::MessageBoxes {
 public:
  platform::MessageBoxAnswer show(const std::string&, const std::string&,
                                  platform::MessageBoxButtons, platform::MessageBoxIcon) override {
    return platform::MessageBoxAnswer::Yes;
  }
};

}  // namespace vantro::bench
