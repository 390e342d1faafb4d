// The real program starter: what counts as a file, and that the file found is the one started.
#include "platform/ProgramStarter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/TempFolder.h"

namespace vantro::platform {
namespace {

TEST(SystemProgramStarter, OnlyARegularFileIsAFile) {
  testutil::TempFolder folder;
  folder.put("im", "#!/bin/sh\n");
  std::filesystem::create_directory(folder / "sub");
  SystemProgramStarter starter;
  struct Case {
    std::string path;
    bool isFile;
  };
  const std::vector<Case> cases = {
      {(folder / "im").string(), true},
      {(folder / "sub").string(), false},
      {(folder / "missing").string(), false},
      {"", false},
      {R"(c:\program files\aim95\aim.exe)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(starter.isFile(c.path), c.isFile) << c.path;
}

TEST(SystemProgramStarter, NeverLooksANameUpOnThePath) {
  SystemProgramStarter starter;
  // "sh" is on PATH but not in the working folder, where a file of that name would be found.
  ASSERT_FALSE(std::filesystem::exists("sh"));
  EXPECT_FALSE(starter.start({"sh", "-c", "exit 0"}));
  EXPECT_FALSE(starter.start({}));
  EXPECT_FALSE(starter.start({""}));
}

}  // namespace
}  // namespace vantro::platform
