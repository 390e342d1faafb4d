#include "program/TypedRun.h"

#include <optional>

#include "platform/ProgramExit.h"

namespace vantro::program {

int runTypedSession(LiveSession& session) {
  platform::EventLoop& loop = session.loop();
  Typist& typist = session.typist();
  try {
    session.startBot();
    typist.open();
    loop.waitUntil(std::nullopt, [&] { return session.inputEnded() && typist.idle(); });
  } catch (const platform::ProgramExit& exit) {
    session.endBot();
    loop.waitFor(kDrainSeconds);
    return exit.code;
  }
  loop.waitFor(kDrainSeconds);
  return 0;
}

}  // namespace vantro::program
