// The two command tables: the command words in their order of comparison, each bound to its
// handler by the subsystem that owns the command. A word whose command is not bound yet is still
// compared (so it still ends the line) but runs nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::core {

// One user line as a command sees it.
class CommandLine {
 public:
  explicit CommandLine(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  // The argument of `word`: the text from character (length of the word + 2), counted from 1,
  // to the end, untrimmed ("" when the line is shorter). It assumes a one-character prefix.
  // Positions count characters, not bytes: a prefix such as a bullet is one character.
  std::string argument(std::string_view word) const { return argumentFrom(word.size() + 2); }
  // The text from character `position` (counted from 1) to the end.
  std::string argumentFrom(std::size_t position) const;

 private:
  std::string text_;
};

using CommandHandler = std::function<void(const CommandLine&)>;

class CommandTable {
 public:
  explicit CommandTable(std::vector<std::string> words);

  // Binds the handler of a word of the table; false when the table has no such word.
  bool bind(std::string_view word, CommandHandler handler);
  // The entry whose word, joined to the prefix, equals the first word; nullptr when none.
  const CommandHandler* match(std::string_view prefix, std::string_view firstWord) const;
  std::vector<std::string> words() const;

 private:
  struct Entry {
    std::string word;
    CommandHandler handler;
  };
  std::vector<Entry> entries_;
};

// The words of the first and second table, in order of comparison.
CommandTable makeCommandTable1();
CommandTable makeCommandTable2();

// The third taunt command and the command that sets its message.
inline constexpr const char* kThirdTaunt = "razz";
inline constexpr const char* kThirdTauntMessage = "razzmsg";

}  // namespace vantro::core
