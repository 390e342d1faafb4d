#include "IncludeLayers.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace vantro::layering {

namespace fs = std::filesystem;

namespace {

std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(row.substr(1));
  while (std::getline(in, cell, '|')) out.push_back(trim(cell));
  return out;
}

// The folder a src-relative path belongs to: its parent, "" for a file directly in the root.
std::string folderOf(const std::string& relative) {
  return fs::path(relative).parent_path().generic_string();
}

bool isSource(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".h" || extension == ".cpp";
}

struct Include {
  int line;
  std::string target;   // as resolved in the tree
  std::string written;  // as the file writes it
};

std::vector<Include> includesOf(const fs::path& file) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  int line = 0;
  std::smatch match;
  while (std::getline(in, text)) {
    ++line;
    if (std::regex_search(text, match, kInclude)) out.push_back({line, match[1], match[1]});
  }
  return out;
}

std::string tierName(int tier) {
  return "tier " + std::to_string(tier);
}

}  // namespace

std::optional<TierTable> readTierTable(std::string_view markdown, std::string& error) {
  static const std::regex kName("`([^`]+)`");
  TierTable tiers;
  std::istringstream in{std::string(markdown)};
  std::string row;
  while (std::getline(in, row)) {
    if (row.empty() || row.front() != '|') continue;
    const std::vector<std::string> columns = cells(row);
    if (columns.size() < 2 || columns[0].empty() ||
        !std::all_of(columns[0].begin(), columns[0].end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const int tier = std::stoi(columns[0]);
    for (std::sregex_iterator it(columns[1].begin(), columns[1].end(), kName), end; it != end;
         ++it) {
      std::string name = (*it)[1];
      if (isSource(name)) name = "";
      if (tiers.count(name) != 0 && tiers[name] != tier) {
        error = "the tier table names " + (name.empty() ? "src/ itself" : name) + " twice";
        return std::nullopt;
      }
      tiers[name] = tier;
    }
  }
  if (tiers.empty()) {
    error = "no tier table found";
    return std::nullopt;
  }
  return tiers;
}

std::vector<Violation> checkIncludes(const fs::path& root, const TierTable& tiers) {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && isSource(entry.path()))
      files.push_back(fs::relative(entry.path(), root).generic_string());
  }
  std::sort(files.begin(), files.end());

  std::vector<Violation> violations;
  std::map<std::string, std::vector<Include>> graph;
  for (const std::string& file : files) {
    const std::string folder = folderOf(file);
    const auto own = tiers.find(folder);
    std::vector<Include>& edges = graph[file];
    for (const Include& include : includesOf(root / file)) {
      // A name without a folder is one of the file's own folder, as the compiler finds it.
      const std::string target = include.target.find('/') == std::string::npos
                                     ? (fs::path(folder) / include.target).generic_string()
                                     : include.target;
      const std::string targetFolder = folderOf(target);
      auto report = [&](std::string why) {
        violations.push_back({file, include.line, include.target, std::move(why)});
      };
      if (!fs::is_regular_file(root / target)) {
        report("names a file that is not in the tree");
        continue;
      }
      edges.push_back({include.line, target, include.written});
      if (targetFolder == folder) continue;
      const auto other = tiers.find(targetFolder);
      if (own == tiers.end()) {
        report("is in folder " + folder + ", which has no tier");
      } else if (other == tiers.end()) {
        report("reaches folder " + targetFolder + ", which has no tier");
      } else if (other->second > own->second) {
        report("goes up from " + tierName(own->second) + " to " + tierName(other->second));
      } else if (other->second == own->second) {
        report("goes sideways within " + tierName(own->second) + ", from " +
               (folder.empty() ? "src/" : folder) + " to " + targetFolder);
      }
    }
  }

  // A circle of includes: depth first, an edge back to a file still on the path closes one.
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& file) {
    state[file] = 1;
    path.push_back(file);
    for (const Include& include : graph[file]) {
      if (state[include.target] == 1) {
        std::string circle;
        const auto start = std::find(path.begin(), path.end(), include.target);
        for (auto it = start; it != path.end(); ++it) circle += *it + " -> ";
        violations.push_back(
            {file, include.line, include.written, "closes a circle: " + circle + include.target});
      } else if (state[include.target] == 0) {
        visit(include.target);
      }
    }
    path.pop_back();
    state[file] = 2;
  };
  for (const std::string& file : files) {
    if (state[file] == 0) visit(file);
  }

  std::sort(violations.begin(), violations.end(), [](const Violation& a, const Violation& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  return violations;
}

std::string describe(const Violation& violation) {
  return violation.file + ":" + std::to_string(violation.line) + ": #include \"" +
         violation.include + "\" " + violation.why;
}

}  // namespace vantro::layering
