#include "program/TypedRun.h"

#include <optional>

#include "platform/ProgramExit.h"

namespace vantro::program {

int runTypedSession(platform::EventLoop& loop, BotProgram* program, Typist& typist,
                    const bool& inputEnded, const std::function<void()>& onExit) {
  try {
    if (program) program->start();
    typist.open();
    loop.waitUntil(std::nullopt, [&] { return inputEnded && typist.idle(); });
  } catch (const platform::ProgramExit& exit) {
    if (onExit) onExit();
    loop.waitFor(kDrainSeconds);
    return exit.code;
  }
  loop.waitFor(kDrainSeconds);
  return 0;
}

}  // namespace vantro::program
