// The program's one error convention: a step that fails is skipped and the next step runs;
// nothing is reported but the replies each command gives. A step fails by throwing a
// std::exception (a bad conversion, an index out of range, a file that will not open). Ending the
// program (platform::ProgramExit) is not a failure and passes through.
#pragma once

#include <exception>
#include <utility>

namespace vantro::core {

template <typename Step>
bool step(Step&& run) {
  try {
    std::forward<Step>(run)();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace vantro::core
