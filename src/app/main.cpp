/*
 * Turns the command line into one way of running the program and returns the exit code. runProgram
 * deals with bad options, help, version and scenarios before it touches the program directory. It
 * then fills one TerminalOptions and hands it to the first front end that fits: headless, desktop,
 * full screen, plain terminal. main turns exceptions that escape into exit codes.
 */
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/HeadlessFrontEnd.h"
#include "app/NetworkRoom.h"
#include "app/Options.h"
#include "app/ProgramDirectory.h"
#include "app/ScenarioProgram.h"
#include "app/TerminalFrontEnd.h"
#include "app/desktop/DesktopFrontEnd.h"
#include "app/mpris/MprisService.h"
#include "app/terminal/FullScreenFrontEnd.h"
#include "platform/ProgramExit.h"
#include "sim/ScenarioRunner.h"

namespace {

int runProgram(int argc, char** argv) {
  using namespace vantro;
  const std::vector<std::string> args(argv + 1, argv + argc);
  app::OptionsError error;
  const auto options = app::parseOptions(args, error);
  if (!options) {
    std::cerr << "vantro: " << error.message << '\n' << app::usage();
    return 2;
  }
  if (options->help) {
    std::cout << app::usage();
    return 0;
  }
  if (options->version) {
    std::cout << app::versionLine();
    return 0;
  }
  if (options->scenario) {
    sim::ScenarioOptions scenario;
    scenario.keep = options->keep;
    scenario.startProgram = app::scenarioBotStarter();
    return sim::runScenarioFile(*options->scenario, scenario, std::cout, std::cerr);
  }
  app::TerminalOptions terminal;
  terminal.online = options->online;
  terminal.mediaControls = app::mpris::startMpris;
  if (options->home) {
    terminal.home = *options->home;
    // The error_code overload reports a failure without throwing, and the run goes on with the
    // directory as named.
    std::error_code ignored;
    std::filesystem::create_directories(terminal.home, ignored);
  } else {
    terminal.home = app::defaultProgramDirectory();
    // Only the default directory gets the demo preparation; one named by the user is created if
    // absent and gets nothing else here.
    if (!app::prepareDemoProgramDirectory(terminal.home)) {
      std::cerr << "vantro: cannot make the program directory " << terminal.home << '\n';
      return 1;
    }
  }
  std::string problem;
  if (!app::chooseNetworkRoom(*options, terminal, problem)) {
    std::cerr << "vantro: " << problem << '\n';
    return 2;
  }
  if (options->headless) return app::runHeadless(terminal, std::cout);
  // The display is asked last because the answer may cost a child process and up to five seconds.
  // Options that rule out the desktop skip it.
  if (!options->terminal && !options->line && app::desktop::displayAvailable()) {
    // Piped lines are typed into the room; a person at a terminal types into the window.
    return app::desktop::runDesktop(terminal, argc, argv, std::cin, isatty(STDIN_FILENO) == 0);
  }
  // Full screen needs a terminal on both sides, for keys and for drawing; a pipe on either side
  // leads to runTerminal.
  const bool onTerminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
  if (onTerminal && !options->line) {
    // An empty result means full screen did not take over, so control falls through to the plain
    // terminal.
    if (const std::optional<int> code = app::runFullScreen(terminal)) return *code;
  }
  return app::runTerminal(terminal, std::cin, std::cout, isatty(STDOUT_FILENO) != 0);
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
