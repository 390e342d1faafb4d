/*
 * Runs the folder and file checks against a small real tree on disk. The fixture builds the tree
 * before each test and removes it afterwards, so no test depends on what another left behind.
 * Tests name entries relative to its root and at() turns them into full paths.
 */
#include "jukebox/PathChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vantro::jukebox {
namespace {

namespace fs = std::filesystem;

class PathChecksTest : public ::testing::Test {
 protected:
  PathChecksTest() {
    fs::create_directories(root_ / "full");
    fs::create_directories(root_ / "empty");
    fs::create_directories(root_ / "only-hidden");
    fs::create_directories(root_ / "only-folders" / "sub");
    std::ofstream(root_ / "full" / "Band - Tune.mp3") << "x";
    std::ofstream(root_ / "only-hidden" / ".secret") << "x";
  }
  ~PathChecksTest() override { fs::remove_all(root_); }
  std::string at(const std::string& name) const { return (root_ / name).string(); }

  // Initialised before the constructor body, which already builds inside it. The running test's
  // name gives each test of this fixture its own folder.
  fs::path root_ =
      fs::temp_directory_path() /
      ("vantro-paths-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(PathChecksTest, FoldersCountOnlyNormalFiles) {
  struct Case {
    std::string folder;
    bool hasFiles;
  };
  const std::vector<Case> cases = {{"full", true},          {"full/", true},
                                   {"empty", false},        {"only-hidden", false},
                                   {"only-folders", false}, {"missing", false}};
  for (const Case& c : cases) {
    // A copy that can be changed, because FolderHasFiles edits its argument: "empty" comes back as
    // "empty/", while "full/" must not become "full//".
    std::string path = at(c.folder);
    EXPECT_EQ(FolderHasFiles(path), c.hasFiles) << c.folder;
    EXPECT_EQ(path.back(), '/') << "the caller's text gains its separator";
    EXPECT_EQ(path.find("//"), std::string::npos);
  }
}

TEST_F(PathChecksTest, FilesExistWhenNormalAndFoldersWhenTheyHoldOne) {
  EXPECT_TRUE(FileExists(at("full/Band - Tune.mp3")));
  EXPECT_FALSE(FileExists(at("full/Other.mp3")));
  EXPECT_FALSE(FileExists(at("only-hidden/.secret")));
  // For a folder the answer depends on its contents, so "empty" is false although it is there.
  EXPECT_TRUE(FileExists(at("full")));
  EXPECT_FALSE(FileExists(at("empty")));
  EXPECT_FALSE(FileExists(""));
}

}  // namespace
}  // namespace vantro::jukebox
