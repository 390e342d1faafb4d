// Where a test finds the program it starts and the repository's own files. No path is compiled
// in: every program of a build sits in the build's bin/ folder, the program beside the tests, and
// the build writes the repository's root into bin/source-folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace vantro::platform::testutil {

// The folder of the running test program.
inline std::filesystem::path testProgramFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

// The program itself, built beside the tests. Taken once, so a child that has just been forked
// can use it as it is.
inline const std::string& vantroProgram() {
  static const std::string program = (testProgramFolder() / "vantro").string();
  return program;
}

// The repository's root folder (the one holding tests/, data/, docs/ and tools/); empty when the
// build did not say.
inline const std::filesystem::path& sourceFolder() {
  static const std::filesystem::path folder = [] {
    std::ifstream in(testProgramFolder() / "source-folder");
    std::string line;
    std::getline(in, line);
    return std::filesystem::path(line);
  }();
  return folder;
}

}  // namespace vantro::platform::testutil
