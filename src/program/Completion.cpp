#include "program/Completion.h"

#include <algorithm>

#include "platform/Text.h"

namespace vantro::program {

namespace {

bool startsWithFolded(const std::string& text, const std::string& start) {
  return text.size() >= start.size() &&
         platform::toLowerAscii(text.substr(0, start.size())) == platform::toLowerAscii(start);
}

// The longest start all candidates share, without regard to case (taken from the first).
std::string sharedStart(const std::vector<std::string>& candidates) {
  std::string shared = candidates.front();
  for (const std::string& candidate : candidates) {
    std::size_t same = 0;
    while (same < shared.size() && same < candidate.size() &&
           platform::toLowerAscii(shared.substr(same, 1)) ==
               platform::toLowerAscii(candidate.substr(same, 1))) {
      ++same;
    }
    shared.resize(same);
  }
  // Never end in the middle of a UTF-8 character.
  while (!shared.empty() && (static_cast<unsigned char>(shared.back()) & 0xC0) == 0x80) {
    shared.pop_back();
  }
  if (!shared.empty() && (static_cast<unsigned char>(shared.back()) & 0xC0) == 0xC0) {
    shared.pop_back();
  }
  return shared;
}

}  // namespace

Completion complete(const std::string& line, std::size_t cursor, const std::string& prefix,
                    const std::vector<std::string>& commandWords,
                    const std::vector<std::string>& nicks) {
  cursor = std::min(cursor, line.size());
  Completion done;
  std::size_t start = 0;
  if (cursor > 0) {
    const std::size_t blank = line.rfind(' ', cursor - 1);
    if (blank != std::string::npos) start = blank + 1;
  }
  const bool command = start == 0 && !prefix.empty() && line.compare(0, prefix.size(), prefix) == 0;
  if (command) start = prefix.size();
  const std::string typed = line.substr(start, cursor - start);
  done.typed = typed;
  done.written = typed;
  if (typed.empty() && !command) return done;

  std::vector<std::string> candidates;
  for (const std::string& word : command ? commandWords : nicks) {
    if (startsWithFolded(word, typed) &&
        std::find(candidates.begin(), candidates.end(), word) == candidates.end()) {
      candidates.push_back(word);
    }
  }
  if (candidates.empty()) return done;
  std::sort(candidates.begin(), candidates.end());
  std::string written = candidates.size() == 1 ? candidates.front() + " " : sharedStart(candidates);
  if (written.size() < typed.size()) written = typed;
  done.written = written;
  if (candidates.size() > 1) done.candidates = std::move(candidates);
  return done;
}

}  // namespace vantro::program
