#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TempFolder.h"

namespace vantro::platform {
namespace {

using testutil::TempFolder;

TEST(ChildProcessTest, RunsToItsEndAndReadsBackWhatItPrinted) {
  struct Case {
    std::vector<std::string> argv;
    bool started;
    // Empty both for a child killed by a signal and for one that never started; started tells the
    // two apart.
    std::optional<int> status;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {{"sh", "-c", "echo out; echo err >&2; exit 3"}, true, 3, "out\n", "err\n"},
      // No shell splits or expands an argument.
      {{"printf", "%s|", "a b", "$(x)", "*"}, true, 0, "a b|$(x)|*|", ""},
      // The child reads nothing from the caller's input.
      {{"cat"}, true, 0, "", ""},
      {{"sh", "-c", "kill -9 $$"}, true, std::nullopt, "", ""},
      {{"vantro-no-such-program-x7q"},
       false,
       std::nullopt,
       "",
       "cannot start vantro-no-such-program-x7q"},
      {{}, false, std::nullopt, "", "cannot start "},
  };
  for (const Case& c : cases) {
    const TempFolder scratch;
    const ChildRun run = runChild(c.argv, scratch.path());
    // front() on an empty vector is undefined, so the row without arguments needs a name of its
    // own.
    const std::string name = c.argv.empty() ? "(nothing)" : c.argv.front();
    EXPECT_EQ(run.started, c.started) << name;
    EXPECT_EQ(run.status, c.status) << name;
    EXPECT_EQ(run.out, c.out) << name;
    EXPECT_EQ(run.err, c.err) << name;
  }
}

TEST(ChildProcessTest, AnEnvironmentGivenIsTheChildsWhole) {
  const TempFolder scratch;
  const std::vector<std::string> environment = environmentWith("VANTRO_TEST_VALUE", "one two");
  const ChildRun run =
      runChild({"sh", "-c", "printf %s \"$VANTRO_TEST_VALUE\""}, scratch.path(), environment);
  EXPECT_EQ(run.out, "one two");
  // env prints every variable it receives, so this single line shows that nothing was inherited.
  // The full path avoids a PATH lookup.
  EXPECT_EQ(runChild({"/usr/bin/env"}, scratch.path(), std::vector<std::string>{"ONLY=1"}).out,
            "ONLY=1\n");
}

}  // namespace
}  // namespace vantro::platform
