// Ending the program at once, from inside any wait: throw ProgramExit and let the
// front end catch it at the top of the loop. It does not derive from std::exception on purpose,
// so that code skipping a failed step (catching std::exception) lets it through; any catch-all
// must rethrow it.
#pragma once

namespace vantro::platform {

struct ProgramExit {
  int code = 0;
};

}  // namespace vantro::platform
