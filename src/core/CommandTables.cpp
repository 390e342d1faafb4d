/*
 * Matches the first word of a user line against a fixed list of command words and cuts out the
 * command's argument. A table starts with its words and empty handlers; bind fills these in, and
 * match finds them by prefix and word. No entry is added after construction, so a pointer from
 * match stays good while the table lives.
 */
#include "core/CommandTables.h"

#include "platform/Text.h"

namespace vantro::core {

// Position 0 is raised to 1, because position - 1 would otherwise wrap round to a huge unsigned
// value. For ".vol 50", argument("vol") asks for position 5, so four characters are skipped and "
// 50" comes back with its leading space.
std::string CommandLine::argumentFrom(std::size_t position) const {
  if (position == 0) position = 1;
  return text_.substr(platform::utf8Offset(text_, position - 1));
}

CommandTable::CommandTable(std::vector<std::string> words) {
  for (std::string& word : words) entries_.push_back({std::move(word), {}});
}

bool CommandTable::bind(std::string_view word, CommandHandler handler) {
  for (Entry& entry : entries_) {
    if (entry.word == word) {
      entry.handler = std::move(handler);
      return true;
    }
  }
  return false;
}

// The comparison is exact: with the prefix ".", ".play" reaches "play" and not "p". The handler
// pointed to may be empty, so test it before the call: an empty std::function throws when called.
const CommandHandler* CommandTable::match(std::string_view prefix,
                                          std::string_view firstWord) const {
  if (firstWord.size() < prefix.size() || firstWord.substr(0, prefix.size()) != prefix) {
    return nullptr;
  }
  const std::string_view word = firstWord.substr(prefix.size());
  for (const Entry& entry : entries_) {
    if (entry.word == word) return &entry.handler;
  }
  return nullptr;
}

std::vector<std::string> CommandTable::words() const {
  std::vector<std::string> words;
  for (const Entry& entry : entries_) words.push_back(entry.word);
  return words;
}

CommandTable makeCommandTable1() {
  return CommandTable(
      {"length", "cancel", "l",      "aim?",   "nmail",  "omail",  "smail",  "sxrm",    "cxrm",
       "exrm",   "macro2", "len",    "ghst",   "xghst",  "bust",   "pr",     "cmp3",    "id3tag",
       "mode",   "font?",  "afont?", "font",   "afont",  "aron",   "aroff",  "ref",     "viewmp3",
       "mute",   "unmute", "repon",  "repoff", "acolor", "fcolor", "vol",    "apon",    "apoff",
       "pos",    "macro",  "greetz", "song?",  "cmds",   "setdir", "handle", "handle?", "ascii",
       "p",      "play",   "ran",    "exit",   "pause"});
}

CommandTable makeCommandTable2() {
  // The third taunt's two words come from the header's constants, so code that binds through them
  // keeps to the table's spelling.
  return CommandTable(
      {"upchat", "xupchat",  "stats",      "stat",      "trig?",     "trig",
       "xtime",  "time",     "xidlestats", "idlestats", "brgidle",   "idle",
       "xidle",  "stfu",     "stfumsg",    "aimon",     "aim",       "hdwl",
       "shwl",   "membdir",  "track?",     "cdlen",     "cdopen",    "cdclose",
       "cdstop", "nxt",      "prv",        "cd",        "skipon",    "skipoff",
       "imon",   "imoff",    "scroll",     "prmsg",     kThirdTaunt, kThirdTauntMessage,
       "slap",   "slapmsg",  "retrig",     "reimm",     "renote",    "imm?",
       "greet",  "note",     "xtrig",      "kw",        "loc",       "pro",
       "buddy",  "sup",      "supmsg",     "axon",      "axoff",     "xadd",
       "imm",    "loadnote", "saven",      "clnote",    "scnote",    "n",
       "stop",   "unpause",  "mp3?",       "adv",       "prev",      "next",
       "im",     "x",        "unx"});
}

}  // namespace vantro::core
