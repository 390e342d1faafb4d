// The program's one error convention: work runs as a sequence of steps, and a step that fails is
// skipped so that the next one runs; nothing is reported but the replies each command gives. A
// step fails by throwing a std::exception (a player refusing a file, a bad conversion). Anything
// else, such as ending the program (ProgramExit) or a scenario reaching its end, is not a failure
// and passes through. The event loop runs every posted task and timer tick as a step; a command
// is written as a list of steps with runSteps, so no command needs a try block of its own.
#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace vantro::platform {

// What a step tells the sequence it belongs to: go on with the next step, or end here (the
// "reply and stop" of a command).
enum class Flow { Next, End };

// Runs one step; a step that fails counts as done, and the sequence goes on.
template <typename Step>
Flow runStep(Step&& step) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Step&>>) {
      std::invoke(step);
      return Flow::Next;
    } else {
      return std::invoke(step);
    }
  } catch (const std::exception&) {
    return Flow::Next;
  }
}

// Runs the steps in order, each in step-skipping mode, until one returns Flow::End. Returns
// whether the whole sequence ran (no step ended it early).
template <typename... Steps>
bool runSteps(Steps&&... steps) {
  return ((runStep(steps) == Flow::Next) && ...);
}

// Runs the steps in order until one returns Flow::End or fails; a failure ends the sequence with
// `onFailure` (for the few commands that answer an error instead of skipping). Returns whether
// every step succeeded.
template <typename OnFailure, typename... Steps>
bool runStepsUntilFailure(OnFailure&& onFailure, Steps&&... steps) {
  bool failed = false;
  auto runChecked = [&failed](auto& step) {
    try {
      if constexpr (std::is_void_v<std::invoke_result_t<decltype(step)&>>) {
        std::invoke(step);
        return Flow::Next;
      } else {
        return std::invoke(step);
      }
    } catch (const std::exception&) {
      failed = true;
      return Flow::End;
    }
  };
  const bool ranAll = ((runChecked(steps) == Flow::Next) && ...);
  if (failed) std::invoke(onFailure);
  return ranAll && !failed;
}

}  // namespace vantro::platform
