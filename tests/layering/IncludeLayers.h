// The layering rule of src/, checked on the files themselves: each folder stands in a tier (the
// table in docs/ARCHITECTURE.md), and a file includes only its own folder and lower tiers. It
// reads text only; it compiles nothing and follows no include outside the tree it is given.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::layering {

// Folder name under src/ to tier; "" stands for the files directly in src/ (main.cpp).
using TierTable = std::map<std::string, int>;

// Reads the rows of the tier table from the architecture page: a row whose first cell is a
// number and whose second names folders (or files directly in src/) in backticks. Nullopt with
// `error` when the page has no such row or names a folder twice.
std::optional<TierTable> readTierTable(std::string_view markdown, std::string& error);

struct Violation {
  std::string file;  // relative to the tree's root, as "core/Bot.h"
  int line = 0;
  std::string include;
  std::string why;
};

// Every include under `root` that breaks the rule: up a tier, sideways to another folder of the
// same tier, into or out of a folder the table does not know, to a file that is not in the tree,
// or closing a circle of includes. In file order, then line order.
std::vector<Violation> checkIncludes(const std::filesystem::path& root, const TierTable& tiers);

// "core/Bot.h:12: #include "jukebox/Jukebox.h" goes up from tier 3 to tier 4".
std::string describe(const Violation& violation);

}  // namespace vantro::layering
