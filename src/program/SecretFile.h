// A secret (a password, a channel key) kept in a file of its own: its first line, without the line
// end. A relative name is read from the program directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vantro::program {

// nullopt when the file cannot be read.
std::optional<std::string> readSecretFile(std::filesystem::path file,
                                          const std::filesystem::path& home);

}  // namespace vantro::program
