#include "scenario/ScenarioScript.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/Decimal.h"

namespace vantro::scenario {

namespace {

constexpr ArgKind kWord = ArgKind::Word;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

std::string inQuotes(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// What an argument of each kind must look like, for the error message.
std::string_view kindDescription(ArgKind kind) {
  switch (kind) {
    case ArgKind::Word:
      return "a word";
    case ArgKind::Seconds:
      return "a number of seconds";
    case ArgKind::Count:
      return "a whole number";
    case ArgKind::YesNo:
      return "yes or no";
    case ArgKind::Reply:
      return "yes, no, ok or cancel";
    case ArgKind::Transfer:
      return "upload or download";
    case ArgKind::Mailbox:
      return "new, old or sent";
  }
  return "";
}

bool fitsKind(ArgKind kind, std::string_view text) {
  switch (kind) {
    case ArgKind::Word:
      return true;
    case ArgKind::Seconds:
      return parseSeconds(text).has_value();
    case ArgKind::Count:
      return parseCount(text).has_value();
    case ArgKind::YesNo:
      return text == "yes" || text == "no";
    case ArgKind::Reply:
      return text == "yes" || text == "no" || text == "ok" || text == "cancel";
    case ArgKind::Transfer:
      return text == "upload" || text == "download";
    case ArgKind::Mailbox:
      return text == "new" || text == "old" || text == "sent";
  }
  return false;
}

// The argument specs a directive takes when given `count` arguments, or nullopt when no
// combination of its optional groups makes that count.
std::optional<std::vector<ArgSpec>> argsForCount(const DirectiveSpec& spec, std::size_t count) {
  std::vector<ArgSpec> args = spec.required;
  if (spec.repeatsLast && !args.empty() && count >= args.size()) {
    args.resize(count, args.back());
    return args;
  }
  if (args.size() == count) return args;
  for (const auto& group : spec.optionalGroups) {
    args.insert(args.end(), group.begin(), group.end());
    if (args.size() == count) return args;
    if (args.size() > count) break;
  }
  return std::nullopt;
}

// Reads the lines of a scenario and collects its directives; the first fault ends the reading.
class Parser {
 public:
  explicit Parser(const ScenarioPaths& paths) : paths_(paths) {}

  std::variant<Script, ParseError> parse(std::string_view text) {
    // A file saved with a UTF-8 byte order mark would otherwise fail on its first word.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
      const std::size_t end = std::min(text.find('\n', pos), text.size());
      std::string_view line = text.substr(pos, end - pos);
      pos = end + 1;
      ++lineNumber;
      if (line.ends_with('\r')) line.remove_suffix(1);
      if (auto error = parseLine(line, lineNumber)) return *error;
    }
    if (!started_) return ParseError{std::max(lineNumber, 1), "missing \"start\""};
    return std::move(script_);
  }

 private:
  std::optional<ParseError> parseLine(std::string_view line, int lineNumber) {
    const std::size_t firstText = line.find_first_not_of(" \t");
    if (firstText == std::string_view::npos || line[firstText] == '#') return std::nullopt;

    auto split = splitWords(line);
    if (const auto* error = std::get_if<WordsError>(&split)) {
      return ParseError{lineNumber,
                        error->message + " at column " + std::to_string(error->offset + 1)};
    }
    auto message = parseWords(std::get<std::vector<std::string>>(split), lineNumber);
    if (message) return ParseError{lineNumber, std::move(*message)};
    return std::nullopt;
  }

  // The fault of one line, or nullopt when the line is a good directive (then recorded).
  std::optional<std::string> parseWords(const std::vector<std::string>& words, int lineNumber) {
    Directive directive;
    directive.line = lineNumber;
    std::size_t nameIndex = 0;
    if (words[0] == "at") {
      if (words.size() < 3) return "\"at\" needs a time and a directive: at T NAME ...";
      directive.at = parseSeconds(words[1]);
      if (!directive.at) return "time " + inQuotes(words[1]) + " is not a number of seconds";
      nameIndex = 2;
    }
    directive.name = words[nameIndex];
    const DirectiveSpec* spec = findDirective(directive.name);
    if (!spec) return "unknown directive " + inQuotes(directive.name);
    const std::string name = inQuotes(spec->name);
    const bool isStart = spec->name == "start";

    if (isStart && started_) return std::string("second \"start\"");
    if (spec->phase == Phase::World && started_) return name + " after start";
    if (spec->phase == Phase::Timeline && !started_) return name + " before start";
    if (directive.at && spec->timing != Timing::At) return name + " is not written \"at T\"";
    if (!directive.at && spec->timing == Timing::At) {
      return name + " needs a time: " + usageOf(*spec);
    }

    const std::size_t argCount = words.size() - nameIndex - 1;
    const auto argSpecs = argsForCount(*spec, argCount);
    if (!argSpecs) return "wrong number of words; usage: " + usageOf(*spec);
    for (std::size_t i = 0; i < argCount; ++i) {
      std::string arg = expandPaths(words[nameIndex + 1 + i], paths_);
      const ArgKind kind = (*argSpecs)[i].kind;
      if (!fitsKind(kind, arg)) {
        return name + ": " + std::string(kindDescription(kind)) + " expected, not " + inQuotes(arg);
      }
      directive.args.push_back(std::move(arg));
    }
    if (spec->timing == Timing::Until) directive.at = parseSeconds(directive.args[0]);

    if (isStart) {
      started_ = true;
      return std::nullopt;
    }
    if (directive.at) {
      const std::string& timeText = nameIndex == 2 ? words[1] : directive.args[0];
      if (*directive.at < now_) {
        return "time goes backwards (" + timeText + " after " + nowText_ + ")";
      }
      now_ = *directive.at;
      nowText_ = timeText;
    }
    (started_ ? script_.timeline : script_.world).push_back(std::move(directive));
    return std::nullopt;
  }

  const ScenarioPaths& paths_;
  Script script_;
  bool started_ = false;
  double now_ = 0;
  std::string nowText_ = "0";
};

}  // namespace

const std::vector<DirectiveSpec>& directiveTable() {
  using enum Phase;
  using enum Timing;
  static const std::vector<DirectiveSpec> table = {
      {"user", World, None, {{kWord, "NAME"}}, {}},
      {"online", World, None, {{ArgKind::YesNo, "yes|no"}}, {}},
      {"room", World, None, {{kWord, "NAME"}}, {}},
      {"member", World, None, {{kWord, "NAME"}}, {{{kWord, "ROOM"}}}},
      {"refuse", World, None, {{kWord, "ROOM"}, {ArgKind::Count, "N"}}, {}},
      {"ini",
       World,
       None,
       {{kWord, "FILE"}, {kWord, "SECTION"}, {kWord, "KEY"}, {kWord, "VALUE"}},
       {}},
      {"file", World, None, {{kWord, "NAME"}, {kWord, "TEXT"}}, {}},
      {"mp3",
       World,
       None,
       {{kWord, "PATH"}, {ArgKind::Seconds, "SECONDS"}},
       {{{kWord, "ARTIST"}, {kWord, "TITLE"}}}},
      {"answer", World, None, {{kWord, "PREFIX"}, {ArgKind::Reply, "yes|no|ok|cancel"}}, {}},
      {"seed", World, None, {{ArgKind::Count, "N"}}, {}},
      {"latency", World, None, {{ArgKind::Seconds, "SECONDS"}}, {}},
      {"enter-delay", World, None, {{ArgKind::Seconds, "SECONDS"}}, {}},
      {"ignored", World, None, {{kWord, "NAME"}}, {}},
      {"mail", World, None, {{ArgKind::Mailbox, "new|old|sent"}, {ArgKind::Count, "N"}}, {}},
      {"mailbox-delay", World, None, {{ArgKind::Seconds, "SECONDS"}}, {}},
      {"directory", World, None, {{kWord, "QUERY"}, {ArgKind::Count, "N"}}, {}},
      {"signed-on", World, None, {{kWord, "NAME"}}, {{{kWord, "ROOM"}}}},
      {"locate-text", World, None, {{kWord, "NAME"}, {kWord, "TEXT"}}, {}},
      {"profile", World, None, {{kWord, "NAME"}, {kWord, "TEXT"}}, {}},
      {"unanswered", World, None, {{kWord, "KEYWORD"}}, {}},
      {"im-program", World, None, {{kWord, "PATH"}}, {}},
      {"im-user", World, None, {{kWord, "NAME"}}, {{{kWord, "PASSWORD"}}}},
      {"im-running", World, None, {{ArgKind::YesNo, "yes|no"}}, {}},
      {"im-delay", World, None, {{ArgKind::Seconds, "SECONDS"}}, {}},
      {"im-stuck", World, None, {}, {}},
      {"cd-disc", World, None, {{ArgKind::Seconds, "SECONDS"}}, {}, true},
      {"cd-none", World, None, {}, {}},
      {"cd-track-change", World, None, {{ArgKind::Seconds, "SECONDS"}}, {}},
      {"start", World, None, {}, {}},
      {"say", Timeline, At, {{kWord, "NAME"}, {kWord, "TEXT"}}, {}},
      {"send", Timeline, At, {{kWord, "TEXT"}}, {}},
      {"type", Timeline, At, {{kWord, "TEXT"}}, {}},
      {"join", Timeline, At, {{kWord, "NAME"}}, {}},
      {"leave", Timeline, At, {{kWord, "NAME"}}, {}},
      {"keyword", Timeline, At, {{kWord, "TEXT"}}, {}},
      {"dismiss", Timeline, At, {}, {}},
      {"close-room", Timeline, At, {}, {}},
      {"upload", Timeline, At, {{kWord, "FILE"}}, {}},
      {"download", Timeline, At, {{kWord, "FILE"}}, {}},
      {"transfer-percent",
       Timeline,
       At,
       {{ArgKind::Transfer, "upload|download"}, {ArgKind::Count, "N"}},
       {}},
      {"transfer-time",
       Timeline,
       At,
       {{ArgKind::Transfer, "upload|download"}, {kWord, "TEXT"}},
       {}},
      {"transfer-end", Timeline, At, {{ArgKind::Transfer, "upload|download"}}, {}},
      {"im", Timeline, At, {{kWord, "NAME"}, {kWord, "TEXT"}}, {}},
      {"click",
       Timeline,
       At,
       {{kWord, "WINDOW"}, {kWord, "CONTROL"}},
       {{{ArgKind::Count, "ENTRY"}}}},
      {"rightclick", Timeline, At, {{kWord, "WINDOW"}, {kWord, "CONTROL"}}, {}},
      {"dblclick",
       Timeline,
       At,
       {{kWord, "WINDOW"}, {kWord, "CONTROL"}},
       {{{ArgKind::Count, "ENTRY"}}}},
      {"run", Timeline, Until, {{ArgKind::Seconds, "T"}}, {}},
      {"expect", Timeline, None, {{kWord, "LINE"}}, {}},
      {"expect-quiet", Timeline, None, {}, {}},
      {"expect-silent", Timeline, None, {{ArgKind::Seconds, "SECONDS"}}, {}},
      {"expect-event", Timeline, None, {{kWord, "EVENT"}}, {}},
      {"expect-file", Timeline, None, {{kWord, "NAME"}, {kWord, "TEXT"}}, {}},
  };
  return table;
}

const DirectiveSpec* findDirective(std::string_view name) {
  const auto& table = directiveTable();
  const auto found = std::find_if(table.begin(), table.end(),
                                  [name](const DirectiveSpec& spec) { return spec.name == name; });
  return found == table.end() ? nullptr : &*found;
}

std::string usageOf(const DirectiveSpec& spec) {
  std::string usage = spec.timing == Timing::At ? "at T " : "";
  usage += spec.name;
  for (const auto& arg : spec.required) {
    usage += ' ';
    usage += arg.name;
  }
  for (const auto& group : spec.optionalGroups) {
    usage += " [";
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (i > 0) usage += ' ';
      usage += group[i].name;
    }
  }
  usage.append(spec.optionalGroups.size(), ']');
  if (spec.repeatsLast && !spec.required.empty()) {
    usage += " [" + std::string(spec.required.back().name) + "...]";
  }
  return usage;
}

std::variant<Script, ParseError> parseScenario(std::string_view text, const ScenarioPaths& paths) {
  return Parser(paths).parse(text);
}

std::variant<std::vector<std::string>, WordsError> splitWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  const std::size_t size = line.size();
  while (true) {
    while (i < size && isBlank(line[i])) ++i;
    if (i >= size) break;

    if (line[i] != '"') {
      const std::size_t start = i;
      for (; i < size && !isBlank(line[i]); ++i) {
        if (line[i] == '"') return WordsError{i, "quote inside a word; quote the whole word"};
      }
      words.emplace_back(line.substr(start, i - start));
      continue;
    }

    const std::size_t opening = i++;
    std::string word;
    bool closed = false;
    while (i < size) {
      const char c = line[i];
      if (c == '"') {
        closed = true;
        ++i;
        break;
      }
      if (c != '\\') {
        word += c;
        ++i;
        continue;
      }
      if (i + 1 >= size) break;  // a backslash cannot escape the end of the line
      const char escaped = line[i + 1];
      switch (escaped) {
        case '"':
        case '\\':
          word += escaped;
          break;
        case 't':
          word += '\t';
          break;
        case 'r':
          word += '\r';
          break;
        case 'n':
          word += '\n';
          break;
        default: {
          const bool printable = escaped > ' ' && escaped < 0x7F;
          return WordsError{i, printable ? std::string("unknown escape \\") + escaped
                                         : std::string("unknown escape")};
        }
      }
      i += 2;
    }
    if (!closed) return WordsError{opening, "missing closing quote"};
    if (i < size && !isBlank(line[i])) return WordsError{i, "text after closing quote"};
    words.push_back(std::move(word));
  }
  return words;
}

std::string expandPaths(std::string_view word, const ScenarioPaths& paths) {
  constexpr std::string_view kMusic = "$MUSIC";
  constexpr std::string_view kHome = "$HOME";
  std::string result;
  std::size_t i = 0;
  while (i < word.size()) {
    const std::string_view rest = word.substr(i);
    if (rest.starts_with(kMusic)) {
      result += paths.music;
      i += kMusic.size();
    } else if (rest.starts_with(kHome)) {
      result += paths.home;
      i += kHome.size();
    } else {
      result += word[i++];
    }
  }
  return result;
}

std::optional<double> parseSeconds(std::string_view text) {
  // Digits with an optional fraction ("3", "0.25"); read by the program's one decimal reader.
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  if (!allDigits(whole)) return std::nullopt;
  if (dot != std::string_view::npos && !allDigits(text.substr(dot + 1))) return std::nullopt;
  return platform::parseDecimal(text);
}

std::optional<std::uint64_t> parseCount(std::string_view text) {
  if (!allDigits(text)) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace vantro::scenario
