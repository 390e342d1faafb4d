#include "program/SecretFile.h"

#include <fstream>

namespace vantro::program {

std::optional<std::string> readSecretFile(std::filesystem::path file,
                                          const std::filesystem::path& home) {
  if (file.is_relative()) file = home / file;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

}  // namespace vantro::program
