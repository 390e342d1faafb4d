// Runs the whole bot on a scenario in-process and keeps what a test judges it by: the exit code,
// the transcript after start-up and the program directory's files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../support/Transcript.h"
#include "platform/Files.h"
#include "program/ScenarioProgram.h"
#include "scenario/ScenarioRunner.h"

namespace vantro::program {

namespace fs = std::filesystem;

using testing_support::answeredAfter;
using testing_support::plainReply;

// Removes the scenario's folders, which the runs keep so the files can be read.
class KeptFolders {
 public:
  KeptFolders() = default;
  KeptFolders(KeptFolders&& other) noexcept : home_(std::exchange(other.home_, {})) {}
  KeptFolders& operator=(KeptFolders&&) = delete;
  ~KeptFolders() {
    if (home_.empty()) return;
    std::error_code ignored;
    fs::permissions(home_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(home_.parent_path(), ignored);
  }
  void set(fs::path home) { home_ = std::move(home); }
  const fs::path& home() const { return home_; }

 private:
  fs::path home_;
};

struct BotRun {
  int exitCode = -1;
  std::string transcript;  // everything after start-up
  std::string errors;
  KeptFolders folders;

  // The file as it is after the run; nullopt when missing or unreadable.
  std::optional<std::string> file(std::string_view name) const {
    if (folders.home().empty()) return std::nullopt;
    return platform::readWholeFile(folders.home() / name);
  }
};

// The transcript without its start-up block (the online question, the two announcement lines and
// the bot window shown). A transcript that does not start so is returned whole behind a marker,
// so the comparison fails showing it.
inline std::string afterStartUp(const std::string& transcript) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = transcript.find('\n', from);
    if (end == std::string::npos) break;
    lines.push_back(transcript.substr(from, end - from));
    from = end + 1;
  }
  const bool startsRight =
      lines.size() == 4 && lines[0] == "0.000 # msgbox \"Are you Online???\" yes-no -> yes" &&
      lines[1].starts_with("0.050 Me: ") && lines[2].starts_with("0.100 Me: ") &&
      lines[3] == "0.100 # window Form1 shown";
  if (!startsRight) return "(no start-up block)\n" + transcript;
  return transcript.substr(from);
}

// Runs a scenario with the bot; `prepare` may change the program directory just before the bot
// starts on it.
inline BotRun runBot(std::string_view scenario,
                     const std::function<void(const fs::path& home)>& prepare = {}) {
  BotRun run;
  scenario::ScenarioOptions options;
  options.keep = true;
  options.startProgram = [&run, &prepare,
                          start = scenarioBotStarter()](scenario::ScenarioContext& context) {
    run.folders.set(context.home);
    if (prepare) prepare(context.home);
    return start(context);
  };
  std::ostringstream out;
  std::ostringstream err;
  run.exitCode = scenario::runScenarioText(scenario, "test.scn", options, out, err);
  run.transcript = afterStartUp(out.str());
  run.errors = err.str();
  return run;
}

// Names a parameterised case by its `name` field.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

inline constexpr std::string_view kDotPrefix = "ini dIr3.ini trig tig .\n";

}  // namespace vantro::program
