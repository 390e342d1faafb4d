#include "program/TypedRun.h"

#include <optional>

#include "platform/ProgramExit.h"

namespace vantro::program {

void drainSession(platform::EventLoop& loop) {
  loop.waitFor(kDrainSeconds);
  loop.waitUntil(std::nullopt, [&loop] { return loop.waitsSetAside() == 0; });
}

int runTypedSession(LiveSession& session) {
  platform::EventLoop& loop = session.loop();
  Typist& typist = session.typist();
  try {
    session.startBot();
    typist.open();
    // Every line typed runs to its end: nothing may still be waiting when the input is done.
    loop.waitUntil(std::nullopt, [&] {
      return session.inputEnded() && typist.idle() && loop.waitsSetAside() == 0;
    });
  } catch (const platform::ProgramExit& exit) {
    session.endBot();
    drainSession(loop);
    return exit.code;
  }
  drainSession(loop);
  return 0;
}

}  // namespace vantro::program
