// The include rule of src/ (docs/ARCHITECTURE.md): on the real tree, and on small planted trees
// that show each way of breaking it is caught and named.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "IncludeLayers.h"

namespace vantro::layering {
namespace {

namespace fs = std::filesystem;

// The project's root, given on the command line (see main below).
fs::path gProjectRoot;

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Layering, NoIncludeUnderSrcGoesUpSidewaysOrRoundACircle) {
  ASSERT_FALSE(gProjectRoot.empty()) << "run with the project's root as the first argument";
  std::string error;
  const auto tiers = readTierTable(readFile(gProjectRoot / "docs/ARCHITECTURE.md"), error);
  ASSERT_TRUE(tiers) << error;
  for (const fs::directory_entry& entry : fs::directory_iterator(gProjectRoot / "src")) {
    if (entry.is_directory()) {
      EXPECT_TRUE(tiers->count(entry.path().filename().string()))
          << "src/" << entry.path().filename().string() << " has no row in the tier table";
    }
  }
  for (const Violation& violation : checkIncludes(gProjectRoot / "src", *tiers))
    ADD_FAILURE() << "src/" << describe(violation);
}

TEST(Layering, TheTierTableIsReadFromItsRows) {
  std::string error;
  const auto tiers = readTierTable(
      "text\n| tier | folders | what |\n|---|---|---|\n| 0 | `platform` | the `loop` too |\n"
      "| 4 | `jukebox`, `social` | features |\n| 8 | `main.cpp` | main |\n",
      error);
  ASSERT_TRUE(tiers) << error;
  EXPECT_EQ(*tiers, (TierTable{{"platform", 0}, {"jukebox", 4}, {"social", 4}, {"", 8}}));

  EXPECT_FALSE(readTierTable("| 1 | `a` | x |\n| 2 | `a` | y |\n", error));
  EXPECT_EQ(error, "the tier table names a twice");
  EXPECT_FALSE(readTierTable("no table here\n", error));
  EXPECT_EQ(error, "no tier table found");
}

struct PlantedCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> files;  // path, text
  std::vector<std::string> expected;                       // describe() of each violation
};

TEST(Layering, EveryWayOfBreakingTheRuleIsNamedWithItsFileAndLine) {
  const TierTable tiers = {{"platform", 0}, {"core", 3}, {"jukebox", 4}, {"social", 4}, {"", 8}};
  const std::vector<PlantedCase> cases = {
      {"down and within a folder are fine",
       {{"platform/Loop.h", "#pragma once\n"},
        {"core/Bot.h", "#include \"platform/Loop.h\"\n#include \"Form.h\"\n"},
        {"core/Form.h", "#include <string>\n"},
        {"main.cpp", "#include \"core/Bot.h\"\n#include \"jukebox/Play.h\"\n"},
        {"jukebox/Play.h", "// #include \"social/Notes.h\" in a comment is no include\n"}},
       {}},
      {"up a tier",
       {{"core/Bot.h", "#pragma once\n\n#include \"jukebox/Play.h\"\n"},
        {"jukebox/Play.h", "#include \"core/Bot.h\"\n"}},
       {"core/Bot.h:3: #include \"jukebox/Play.h\" goes up from tier 3 to tier 4",
        "jukebox/Play.h:1: #include \"core/Bot.h\" closes a circle: core/Bot.h -> jukebox/Play.h "
        "-> core/Bot.h"}},
      {"sideways between features",
       {{"jukebox/Play.h", "#include \"social/Notes.h\"\n"}, {"social/Notes.h", ""}},
       {"jukebox/Play.h:1: #include \"social/Notes.h\" goes sideways within tier 4, from jukebox "
        "to social"}},
      {"up from main's tier is impossible, into an unknown folder is not",
       {{"core/Bot.h", "#include \"extra/Thing.h\"\n"}, {"extra/Thing.h", ""}},
       {"core/Bot.h:1: #include \"extra/Thing.h\" reaches folder extra, which has no tier"}},
      {"a folder without a tier, and a file that is not there",
       {{"extra/Thing.h", "#include \"platform/Loop.h\"\n"},
        {"platform/Loop.h", "#include \"platform/Gone.h\"\n"}},
       {"extra/Thing.h:1: #include \"platform/Loop.h\" is in folder extra, which has no tier",
        "platform/Loop.h:1: #include \"platform/Gone.h\" names a file that is not in the tree"}},
      {"a circle within one folder",
       {{"core/A.h", "#include \"core/B.h\"\n"}, {"core/B.h", "\n#include \"A.h\"\n"}},
       {"core/B.h:2: #include \"A.h\" closes a circle: core/A.h -> core/B.h -> core/A.h"}},
  };
  for (const PlantedCase& planted : cases) {
    platform::testutil::TempFolder tree;
    for (const auto& [path, text] : planted.files) {
      fs::create_directories((tree / path).parent_path());
      tree.put(path, text);
    }
    std::vector<std::string> found;
    for (const Violation& violation : checkIncludes(tree.path(), tiers))
      found.push_back(describe(violation));
    EXPECT_EQ(found, planted.expected) << planted.name;
  }
}

}  // namespace
}  // namespace vantro::layering

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc > 1) vantro::layering::gProjectRoot = argv[1];
  return RUN_ALL_TESTS();
}
