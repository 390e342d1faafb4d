/*
 * Checks how a list of callables runs as a sequence; the steps record their names in a Ran vector,
 * so both the order and the stopping point can be compared. The runner runSteps goes on past a
 * step that throws an ordinary exception, while runStepsUntilFailure calls its first argument and
 * stops there. With either one, a step that returns Flow::End stops the rest, and the bool result
 * tells whether the sequence got to its end.
 */
#include "platform/Steps.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ProgramExit.h"

namespace vantro::platform {
namespace {

using Ran = std::vector<std::string>;

TEST(Steps, AFailingStepIsSkippedAndTheNextOneRuns) {
  Ran ran;
  const bool whole = runSteps([&] { ran.push_back("first"); },
                              [&] {
                                ran.push_back("second");
                                throw std::runtime_error("refused");
                              },
                              [&] { ran.push_back("third"); });
  // A skipped failure still counts as a full run: the result is false for an early end, not for a
  // step that threw.
  EXPECT_TRUE(whole);
  EXPECT_EQ(ran, (Ran{"first", "second", "third"}));
}

TEST(Steps, AStepMayEndTheSequence) {
  Ran ran;
  const bool whole = runSteps([&] { ran.push_back("first"); },
                              [&] {
                                ran.push_back("reply and stop");
                                return Flow::End;
                              },
                              [&] { ran.push_back("never"); });
  EXPECT_FALSE(whole);
  EXPECT_EQ(ran, (Ran{"first", "reply and stop"}));
}

TEST(Steps, OnlyFailuresAreSkipped) {
  Ran ran;
  // Ending the program is no failure: it passes through every step.
  EXPECT_THROW(runSteps([] { throw ProgramExit{}; }, [&] { ran.push_back("never"); }), ProgramExit);
  EXPECT_TRUE(ran.empty());
}

TEST(Steps, UntilFailureEndsAtTheFirstFailureWithItsAnswer) {
  Ran ran;
  auto answer = [&] { ran.push_back("error line"); };
  EXPECT_FALSE(runStepsUntilFailure(
      answer, [&] { ran.push_back("first"); },
      [&] {
        ran.push_back("second");
        throw std::invalid_argument("not a number");
      },
      [&] { ran.push_back("never"); }));
  EXPECT_EQ(ran, (Ran{"first", "second", "error line"}));

  // Flow::End gives false just as a failure does, but answer is not called, so ran stays empty.
  ran.clear();
  EXPECT_FALSE(runStepsUntilFailure(
      answer, [&] { return Flow::End; }, [&] { ran.push_back("never"); }));
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(runStepsUntilFailure(answer, [&] { ran.push_back("only"); }));
  EXPECT_EQ(ran, (Ran{"only"}));
}

}  // namespace
}  // namespace vantro::platform
