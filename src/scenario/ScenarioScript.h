// The parser of scenario files: it turns their text into typed directives, split into the world
// (before `start`) and the timeline (after it), and rejects a malformed file naming the line. It
// only reads text: it builds no world, touches no file and runs nothing; that is the runner's job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantro::scenario {

enum class Phase { World, Timeline };

enum class ArgKind {
  Word,
  Seconds,   // decimal >= 0: digits with an optional fraction
  Count,     // unsigned integer
  YesNo,     // yes|no
  Reply,     // yes|no|ok|cancel
  Transfer,  // upload|download
  Mailbox,   // new|old|sent
};

// Where a timeline directive takes its time from.
enum class Timing {
  None,
  At,     // written "at T name ..."
  Until,  // its first argument is T (`run T`)
};

struct ArgSpec {
  ArgKind kind;
  std::string_view name;  // as shown in the usage, e.g. "SECONDS"
};

struct DirectiveSpec {
  std::string_view name;
  Phase phase;
  Timing timing;
  std::vector<ArgSpec> required;
  // Trailing optional groups, in order; a group is given whole or not at all, and a group may
  // only be given when every group before it is.
  std::vector<std::vector<ArgSpec>> optionalGroups;
  // The last required argument may be given any number of times more ("cd-disc 180 200 ...").
  bool repeatsLast = false;
};

// Every directive, in one place, so that a new one is one row.
const std::vector<DirectiveSpec>& directiveTable();
const DirectiveSpec* findDirective(std::string_view name);
// "mp3 PATH SECONDS [ARTIST TITLE]"; timed directives start with "at T".
std::string usageOf(const DirectiveSpec& spec);

struct Directive {
  int line = 0;
  std::string name;
  std::optional<double> at;       // for timed directives and `run`
  std::vector<std::string> args;  // unquoted, $MUSIC and $HOME replaced, checked against the table
};

struct Script {
  std::vector<Directive> world;
  std::vector<Directive> timeline;
};

struct ParseError {
  int line = 0;
  std::string message;
};

struct ScenarioPaths {
  std::string music;
  std::string home;
};

std::variant<Script, ParseError> parseScenario(std::string_view text, const ScenarioPaths& paths);

// Splitting one line into words; the error carries the byte offset of what was wrong.
struct WordsError {
  std::size_t offset = 0;
  std::string message;
};
std::variant<std::vector<std::string>, WordsError> splitWords(std::string_view line);

// `$MUSIC` and `$HOME` replaced in one pass; replaced text is not scanned again.
std::string expandPaths(std::string_view word, const ScenarioPaths& paths);

// Argument conversions; nullopt when the text is not of the kind. Arguments the parser accepted
// always convert.
std::optional<double> parseSeconds(std::string_view text);
std::optional<std::uint64_t> parseCount(std::string_view text);

}  // namespace vantro::scenario
