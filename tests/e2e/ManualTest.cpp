// The manual page and the program's own help name the same options, so neither drifts from the
// other, and --version prints what the build is.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "../support/TestPaths.h"
#include "program/Options.h"

namespace vantro::program {
namespace {

using platform::testutil::sourceFolder;
using platform::testutil::vantroProgram;

std::string contents(const std::string& file) {
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::set<std::string> optionsIn(const std::string& text) {
  static const std::regex option(R"((^|[^-a-z])(--?[a-zA-Z][a-z-]*))");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it) {
    found.insert((*it)[2].str());
  }
  return found;
}

// The options the manual's OPTIONS section lists: the tag line after each ".TP".
std::set<std::string> manualOptions(const std::string& page) {
  const std::size_t from = page.find("\n.SH OPTIONS");
  const std::size_t to = page.find("\n.SH ", from + 1);
  std::istringstream section(page.substr(from, to - from));
  std::string tags;
  std::string line;
  bool tagNext = false;
  while (std::getline(section, line)) {
    if (tagNext) {
      // Roff writes a hyphen as "\-".
      tags += std::regex_replace(line, std::regex(R"(\\-)"), "-") + "\n";
    }
    tagNext = line == ".TP";
  }
  return optionsIn(tags);
}

TEST(ManualTest, ListsTheOptionsOfTheHelp) {
  const std::string file = (sourceFolder() / "data/vantro.1").string();
  const std::string page = contents(file);
  ASSERT_NE(page.find(".SH OPTIONS"), std::string::npos) << file;
  std::set<std::string> manual = manualOptions(page);
  const std::set<std::string> help = optionsIn(usage());
  EXPECT_TRUE(help.contains("--version") && help.contains("--home")) << usage();
  for (const std::string& option : help) {
    EXPECT_TRUE(manual.contains(option)) << option << " is in the help but not in the manual";
  }
  for (const std::string& option : manual) {
    EXPECT_TRUE(help.contains(option)) << option << " is in the manual but not in the help";
  }
}

TEST(ManualTest, VersionIsTheBuildsAndHelpIsTheUsage) {
  const auto run = [](const char* option) {
    std::string command = vantroProgram() + " " + option;
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[512];
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << option;
    return text;
  };
  const std::string version = run("--version");
  EXPECT_TRUE(std::regex_match(version, std::regex("vantro [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version;
  EXPECT_EQ(version, versionLine());
  EXPECT_EQ(run("--help"), usage());
}

}  // namespace
}  // namespace vantro::program
