// A room line cut the way the bot cuts it (screen name and text, the first word against both
// command tables, the argument of each command word), whatever the line holds: nothing fails,
// and every argument is a tail of the text, shorter the later it starts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/ChatMonitor.h"
#include "core/CommandTables.h"

namespace {

void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

bool isTailOf(const std::string& part, const std::string& whole) {
  return whole.ends_with(part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vantro::core::CommandTable tables[] = {vantro::core::makeCommandTable1(),
                                                      vantro::core::makeCommandTable2()};
  const std::string line(reinterpret_cast<const char*>(data), size);
  const auto [screenName, text] = vantro::core::splitRoomLine(line);
  if (!isTailOf(text, line)) fail("the text is not the end of the line");
  const std::string firstWord = text.substr(0, text.find(' '));
  const vantro::core::CommandLine command(text);
  // The usual prefix, and a bullet: a prefix of more than one byte.
  for (const std::string_view prefix : {".", "\xE2\x80\xA2"}) {
    for (const vantro::core::CommandTable& table : tables) {
      if (table.match(prefix, firstWord) != nullptr) {
        const std::string word = firstWord.substr(prefix.size());
        if (!isTailOf(command.argument(word), text)) fail("an argument that is not a tail");
      }
    }
  }
  // The first characters are where arguments start; each position costs a walk from the start.
  std::size_t previous = text.size();
  for (std::size_t position = 0; position <= std::min<std::size_t>(text.size() + 2, 40);
       ++position) {
    const std::string argument = command.argumentFrom(position);
    if (!isTailOf(argument, text) || argument.size() > previous) fail("a misplaced argument");
    previous = argument.size();
  }
  return 0;
}
