// The scenario runner: builds the world a scenario describes (program directory, music folder,
// simulated client), starts the program on it in virtual time, plays the timeline, checks the
// expects and prints the transcript. Exit codes: 0 every expect held, 1 one failed, 2 bad file.
// The program itself is plugged in by whoever calls the runner; without one the world plays
// alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/MessageBoxes.h"
#include "platform/Processes.h"
#include "platform/ProgramStarter.h"
#include "platform/WindowSystem.h"
#include "scenario/Transcript.h"
#include "sim/SimClient.h"

namespace vantro::scenario {

// The CD drive of the scenario's world, as its directives describe it.
struct ScenarioCdDrive {
  bool present = false;                     // no drive at all unless a cd directive names one
  std::optional<std::vector<double>> disc;  // its tracks' lengths; nullopt: an empty tray
  double trackChangeSeconds = 0.0;
};

// What a program started in a scenario may use.
struct ScenarioContext {
  platform::EventLoop& loop;
  platform::WindowSystem& windows;
  platform::Processes& processes;
  platform::MessageBoxes& messageBoxes;
  sim::SimClient& client;
  Transcript& transcript;
  std::filesystem::path home;
  std::filesystem::path music;
  std::optional<std::uint64_t> seed;
  // Other programs as the world has them (the IM client).
  platform::ProgramStarter& programs;
  ScenarioCdDrive cd;
};

// A running program; destroying it stops it (its timers and windows go with it).
class RunningProgram {
 public:
  virtual ~RunningProgram() = default;
  // The person clicks a control of one of the program's windows (a list on its entry `entry`,
  // a slider at the value `entry`); false when the program has no such control.
  virtual bool click(const std::string& /*window*/, const std::string& /*control*/,
                     std::optional<int> /*entry*/) {
    return false;
  }
  // The person clicks a control with the right mouse button.
  virtual bool rightClick(const std::string& /*window*/, const std::string& /*control*/) {
    return false;
  }
  // The person double-clicks a control, for a list on its entry `entry` (counted from 0), which
  // the first click selects; false when the program has no such control.
  virtual bool doubleClick(const std::string& /*window*/, const std::string& /*control*/,
                           std::optional<int> /*entry*/) {
    return false;
  }
};

using ProgramStarter = std::function<std::unique_ptr<RunningProgram>(ScenarioContext&)>;

struct ScenarioOptions {
  bool keep = false;  // keep the program directory and music folder, and say where they are
  ProgramStarter startProgram;
};

enum ScenarioExit { kScenarioPassed = 0, kScenarioFailed = 1, kScenarioBadFile = 2 };

int runScenarioText(std::string_view text, const std::string& fileName,
                    const ScenarioOptions& options, std::ostream& out, std::ostream& err);
int runScenarioFile(const std::filesystem::path& file, const ScenarioOptions& options,
                    std::ostream& out, std::ostream& err);

}  // namespace vantro::scenario
