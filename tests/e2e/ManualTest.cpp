// The manual page and the program's own help name the same options, so neither drifts from the
// other, and --version prints what the build is; the page's commands are the command list's, and
// its [limits] keys every key the README names.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TestPaths.h"
#include "program/Options.h"
#include "windows/CommandListWindow.h"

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

// The manual as the build writes it, beside bin/ (data/CMakeLists.txt).
std::string builtManual() {
  return contents(
      (platform::testutil::testProgramFolder().parent_path() / "data/vantro.1").string());
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Roff's escapes undone: "\&" (a request kept from being one), "\-", "\e".
std::string plainRoff(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\&)"), "");
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  return std::regex_replace(text, std::regex(R"(\\e)"), "\\");
}

// The COMMANDS section read back as "COMMAND: WHAT IT DOES", one entry per tagged paragraph.
std::vector<std::string> manualCommands(const std::string& page) {
  const std::size_t from = page.find("\n.SH COMMANDS");
  const std::size_t to = page.find("\n.SH ", from + 1);
  std::istringstream section(page.substr(from, to - from));
  std::vector<std::string> lines;
  std::vector<std::string> commands;
  for (std::string line; std::getline(section, line);) lines.push_back(line);
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i] != ".TP" || lines[i + 1].rfind(".B ", 0) != 0) continue;
    commands.push_back(plainRoff(lines[i + 1].substr(3)) + ": " + plainRoff(lines[i + 2]));
  }
  return commands;
}

// The page's COMMANDS section is written from the command list's own table, so the two say the
// same, in the same order.
TEST(ManualTest, ItsCommandsAreTheCommandListsLines) {
  const std::string page = builtManual();
  ASSERT_NE(page.find(".SH COMMANDS"), std::string::npos) << "no built manual";
  EXPECT_EQ(page.find("@COMMANDS@"), std::string::npos);
  EXPECT_EQ(page.find("@VERSION@"), std::string::npos);
  std::vector<std::string> listed;
  for (const std::string& line : windows::commandHelpLines()) {
    const std::size_t colon = line.find(':');
    listed.push_back(trimmed(line.substr(0, colon)) + ": " + trimmed(line.substr(colon + 1)));
  }
  EXPECT_EQ(manualCommands(page), listed);
}

// Every [limits] key the README and docs/ tell of has its entry in the manual's [limits].
TEST(ManualTest, NamesEveryLimitsKeyTheReadmeNames) {
  const std::string page = contents((sourceFolder() / "data/vantro.1").string());
  const std::size_t from = page.find(".SS [limits]");
  ASSERT_NE(from, std::string::npos);
  const std::string limits = page.substr(from, page.find("\n.S", from + 1) - from);
  std::set<std::string> documented;
  static const std::regex row(R"(^\| `([a-z]+)` \| `[0-9]+` \|)");
  std::vector<std::filesystem::path> docs = {sourceFolder() / "README.md"};
  for (const auto& entry : std::filesystem::directory_iterator(sourceFolder() / "docs")) {
    if (entry.path().extension() == ".md") docs.push_back(entry.path());
  }
  for (const std::filesystem::path& doc : docs) {
    std::istringstream text(contents(doc.string()));
    for (std::string line; std::getline(text, line);) {
      std::smatch key;
      if (std::regex_search(line, key, row)) documented.insert(key[1].str());
    }
  }
  EXPECT_GE(documented.size(), 16u);
  for (const std::string& key : documented) {
    EXPECT_NE(limits.find("\n.B " + key + "\n"), std::string::npos)
        << key << " is in the README but not in the manual's [limits]";
  }
}

}  // namespace
}  // namespace vantro::program
