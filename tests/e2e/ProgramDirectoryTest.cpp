// A program directory that cannot be made ends the program before anything runs, with the same
// message and status whether it was named with --home or is the default one: running on with
// empty settings would answer no command and say nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "../support/TestPaths.h"
#include "platform/ChildProcess.h"

namespace vantro::program {
namespace {

using platform::testutil::TempFolder;

struct BadHome {
  const char* name;
  // The --home given, below the test's own folder.
  std::string home;
};

TEST(ProgramDirectoryTest, AHomeThatCannotBeMadeExitsWithOneAndSaysWhy) {
  const TempFolder scratch;
  scratch.put("a-file", "not a folder");
  const std::vector<BadHome> cases = {
      {"a file", "a-file"},
      {"below a file", "a-file/home"},
  };
  for (const BadHome& bad : cases) {
    const std::string home = (scratch / bad.home).string();
    const platform::ChildRun run = platform::runChild(
        {platform::testutil::vantroProgram(), "--home", home, "--line", "--online", "yes"},
        scratch.path(),
        platform::environmentWith("SDL_AUDIODRIVER", "dummy"));
    ASSERT_TRUE(run.started) << bad.name;
    EXPECT_EQ(run.status, 1) << bad.name << run.out << run.err;
    EXPECT_NE(run.err.find("vantro: cannot make the program directory \"" + home + "\""),
              std::string::npos)
        << bad.name << ": " << run.err;
    // Nothing ran: no room, no bot.
    EXPECT_EQ(run.out.find("In room"), std::string::npos) << bad.name << ": " << run.out;
  }
}

TEST(ProgramDirectoryTest, TheDefaultDirectoryThatCannotBeMadeSaysTheSame) {
  const TempFolder scratch;
  scratch.put("a-file", "not a folder");
  const platform::ChildRun run = platform::runChild(
      {platform::testutil::vantroProgram(), "--line", "--online", "yes"}, scratch.path(),
      platform::environmentWith("XDG_CONFIG_HOME", (scratch / "a-file").string()));
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.err.find("vantro: cannot make the program directory"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace vantro::program
