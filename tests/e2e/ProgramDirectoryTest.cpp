// The program directory as start-up finds it. One that cannot be made ends the program before
// anything runs, with the same message and status whether it was named with --home or is the
// default one; a settings file that cannot be read is told on the event line, and the program runs
// on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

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
        scratch.path(), platform::environmentWith("SDL_AUDIODRIVER", "dummy"));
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

// A dIr3.ini nobody may read (mode 000) leaves every setting empty; the program says so on its
// event line, once, in words, and runs on. Root reads any file, so as root the program runs as
// nobody (setpriv, part of every Debian system).
TEST(ProgramDirectoryTest, AnUnreadableSettingsFileIsToldOnceAndTheProgramRunsOn) {
  const TempFolder home;
  home.put("dIr3.ini", "[trig]\r\ntig=.\r\n");
  namespace fs = std::filesystem;
  fs::permissions(home / "dIr3.ini", fs::perms::none);
  fs::permissions(home.path(), fs::perms::all);
  std::vector<std::string> command = {platform::testutil::vantroProgram(),
                                      "--home",
                                      home.path().string(),
                                      "--line",
                                      "--online",
                                      "yes"};
  if (::geteuid() == 0) {
    command.insert(command.begin(),
                   {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"});
  }
  const TempFolder scratch;
  fs::permissions(scratch.path(), fs::perms::all);
  const platform::ChildRun run = platform::runChild(
      command, scratch.path(), platform::environmentWith("SDL_AUDIODRIVER", "dummy"));
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const std::string told =
      "* could not read dIr3.ini (permission denied): every setting reads as empty, the command "
      "prefix too, so commands are typed without one (cmds, play light)\n";
  const std::size_t at = run.out.find(told);
  EXPECT_NE(at, std::string::npos) << run.out << run.err;
  EXPECT_EQ(run.out.find(told, at + 1), std::string::npos) << run.out;
  // It ran on: the bot announced itself.
  EXPECT_NE(run.out.find("loaded by"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vantro::program
