// The program run as a user runs it, on scenarios that must not pass: a run that fails ends it
// with status 1 and names the file and line; a file it cannot use ends it with 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "../support/TestPaths.h"
#include "platform/ChildProcess.h"

namespace vantro::program {
namespace {

namespace fs = std::filesystem;
using platform::testutil::TempFolder;

// Runs the program with its output and errors in files of `scratch`, and waits for it.
platform::ChildRun runProgram(const std::vector<std::string>& args, const TempFolder& scratch) {
  std::vector<std::string> argv = {platform::testutil::vantroProgram()};
  argv.insert(argv.end(), args.begin(), args.end());
  return platform::runChild(argv, scratch.path());
}

// The line number the message gives right after "FILE:", if it gives one.
std::optional<int> lineNamed(const std::string& message, const std::string& file) {
  const std::string prefix = file + ":";
  const std::size_t at = message.find(prefix);
  if (at == std::string::npos) return std::nullopt;
  std::size_t digits = at + prefix.size();
  int line = 0;
  bool any = false;
  for (; digits < message.size() && std::isdigit(static_cast<unsigned char>(message[digits]));
       ++digits) {
    line = line * 10 + (message[digits] - '0');
    any = true;
  }
  if (!any || digits >= message.size() || message[digits] != ':') return std::nullopt;
  return line;
}

// Line `number` (from 1) of the file; "" when the file is shorter.
std::string lineOf(const fs::path& file, int number) {
  std::ifstream in(file);
  std::string line;
  for (int i = 0; i < number; ++i) {
    if (!std::getline(in, line)) return {};
  }
  return line;
}

std::vector<std::string> failingScenarios() {
  std::vector<std::string> files;
  const fs::path folder = platform::testutil::sourceFolder() / "tests" / "scenarios" / "failing";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".scn") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = fs::path(info.param).stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class FailingScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(FailingScenario, ExitsWithOneNamingTheFileAndADirectiveLine) {
  const std::string& file = GetParam();
  TempFolder scratch;
  const platform::ChildRun outcome = runProgram({"--scenario", file}, scratch);
  ASSERT_TRUE(outcome.status.has_value()) << outcome.err;
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  const auto line = lineNamed(outcome.err, file);
  ASSERT_TRUE(line.has_value()) << "stderr: " << outcome.err;
  // The line that failed holds a directive, not a blank, a comment or nothing at all.
  std::string named = lineOf(file, *line);
  named.erase(0, named.find_first_not_of(" \t"));
  EXPECT_FALSE(named.empty() || named[0] == '#') << "line " << *line << " is \"" << named << "\"";
}

INSTANTIATE_TEST_SUITE_P(Files, FailingScenario, ::testing::ValuesIn(failingScenarios()), testName);

TEST(FailingScenarios, ThereAreSome) {
  EXPECT_FALSE(failingScenarios().empty());
}

TEST(BadScenarioFiles, MalformedFileExitsWithTwoNamingTheLine) {
  TempFolder scratch;
  scratch.put("bad.scn", "# a quote left open\nstart\nat 1 say \"unclosed\nrun 2\n");
  const std::string file = (scratch / "bad.scn").string();
  const platform::ChildRun outcome = runProgram({"--scenario", file}, scratch);
  ASSERT_TRUE(outcome.status.has_value()) << outcome.err;
  EXPECT_EQ(outcome.status, 2) << outcome.err;
  EXPECT_EQ(lineNamed(outcome.err, file), 3) << "stderr: " << outcome.err;
}

TEST(BadScenarioFiles, MissingFileExitsWithTwoNamingIt) {
  TempFolder scratch;
  const std::string file = (scratch / "no such.scn").string();
  const platform::ChildRun outcome = runProgram({"--scenario", file}, scratch);
  ASSERT_TRUE(outcome.status.has_value()) << outcome.err;
  EXPECT_EQ(outcome.status, 2) << outcome.err;
  EXPECT_NE(outcome.err.find(file), std::string::npos) << "stderr: " << outcome.err;
}

}  // namespace
}  // namespace vantro::program
