#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "desktop/DesktopFrontEnd.h"
#include "fullscreen/FullScreenFrontEnd.h"
#include "headless/HeadlessFrontEnd.h"
#include "line/LineFrontEnd.h"
#include "mpris/MprisService.h"
#include "platform/ProgramExit.h"
#include "program/NetworkRoom.h"
#include "program/Options.h"
#include "program/ProgramDirectory.h"
#include "program/ScenarioProgram.h"
#include "scenario/ScenarioRunner.h"

namespace {

int runProgram(int argc, char** argv) {
  using namespace vantro;
  const std::vector<std::string> args(argv + 1, argv + argc);
  program::OptionsError error;
  const auto options = program::parseOptions(args, error);
  if (!options) {
    std::cerr << "vantro: " << error.message << '\n' << program::usage();
    return 2;
  }
  if (options->help) {
    std::cout << program::usage();
    return 0;
  }
  if (options->version) {
    std::cout << program::versionLine();
    return 0;
  }
  if (options->scenario) {
    scenario::ScenarioOptions scenario;
    scenario.keep = options->keep;
    scenario.startProgram = program::scenarioBotStarter();
    return scenario::runScenarioFile(*options->scenario, scenario, std::cout, std::cerr);
  }
  program::SessionOptions terminal;
  terminal.online = options->online;
  terminal.mediaControls = mpris::startMpris;
  if (options->home) {
    terminal.home = *options->home;
    std::error_code made;
    std::filesystem::create_directories(terminal.home, made);
    // Running on in a folder that is not there would run with empty settings and no command.
    if (!std::filesystem::is_directory(terminal.home)) {
      std::cerr << "vantro: cannot make the program directory " << terminal.home
                << (made ? ": " + made.message() : std::string(": it is no folder")) << '\n';
      return 1;
    }
  } else {
    terminal.home = program::defaultProgramDirectory();
    if (!program::prepareDemoProgramDirectory(terminal.home)) {
      std::cerr << "vantro: cannot make the program directory " << terminal.home << '\n';
      return 1;
    }
  }
  std::string problem;
  if (!program::chooseNetworkRoom(*options, terminal, problem)) {
    std::cerr << "vantro: " << problem << '\n';
    return 2;
  }
  if (options->headless) return headless::runHeadless(terminal, std::cout);
  if (!options->terminal && !options->line && desktop::displayAvailable()) {
    // Piped lines are typed into the room; a person at a terminal types into the window.
    return desktop::runDesktop(terminal, argc, argv, std::cin, isatty(STDIN_FILENO) == 0);
  }
  const bool onTerminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
  if (onTerminal && !options->line) {
    if (const std::optional<int> code = fullscreen::runFullScreen(terminal)) return *code;
  }
  return line::runLineMode(terminal, std::cin, std::cout, std::cerr, isatty(STDOUT_FILENO) != 0);
}

}  // namespace

// Failures inside the program are skipped where they happen; whatever still reaches this point
// is reported, never left to std::terminate.
int main(int argc, char** argv) {
  constexpr int kInternalError = 70;
  try {
    return runProgram(argc, argv);
  } catch (const vantro::platform::ProgramExit& exit) {
    return exit.code;
  } catch (const std::exception& error) {
    std::cerr << "vantro: " << error.what() << '\n';
  } catch (...) {
    std::cerr << "vantro: an unknown failure ended the program\n";
  }
  return kInternalError;
}
