#include "clientcommands/IgnoreCommands.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/CaseFolding.h"
#include "platform/Controls.h"
#include "platform/Steps.h"
#include "platform/Text.h"

namespace vantro::clientcommands {

namespace {

using core::Bot;
using core::CommandLine;
using platform::Flow;
using platform::runSteps;

// A typed line this short holds no name to look for.
constexpr std::size_t kLongestWithoutName = 4;
// Where the name starts in ".x name" and ".unx name".
constexpr std::size_t kIgnoreNameAt = 3;
constexpr std::size_t kUnignoreNameAt = 5;

// What `x` answers when nobody in the room has the name, one drawn at random, after "[name]".
constexpr std::array<std::string_view, 3> kNobodyToIgnore = {
    " is this bish even in the room...?", " damn lamer was not found", " lamer not found"};

// What `x` says to the person it ignored, one drawn at random, after "[name]".
constexpr std::array<std::string_view, 7> kIgnoreTaunts = {
    " shut the fuck up",
    " go back under your bridge, troll",
    " welcome to lamerville",
    " open up for the sock",
    " let play hide'n seek you hide first",
    " nobody asked you, clown",
    " if i want to hear an asshole i would have farted"};

// x pauses after telling the room nobody has the name.
constexpr double kAfterNobody = 0.5;
// The switch is given time to settle before the room is told, in two waits.
constexpr double kAfterSwitch = 0.8;
constexpr double kBeforeAnswer = 0.7;

bool tooShort(const CommandLine& line) {
  return platform::utf8Length(line.text()) <= kLongestWithoutName;
}

template <std::size_t N>
std::string_view drawn(Bot& bot, const std::array<std::string_view, N>& lines) {
  return lines[static_cast<std::size_t>(bot.draw(static_cast<int>(N)) - 1)];
}

void ignorePerson(Bot& bot, const CommandLine& line) {
  platform::ListBox& people = bot.form.List4;
  std::string partial;
  std::optional<std::string> member;
  runSteps(
      [&] { people.Clear(); }, [&] { return tooShort(line) ? Flow::End : Flow::Next; },
      [&] { partial = platform::trimSpaces(line.argumentFrom(kIgnoreNameAt)); },
      [&] { bot.client.CopyRoomMembers(people); },
      [&] { member = platform::firstHolding(people.items(), partial); },
      [&] {
        if (member) return Flow::Next;
        runSteps([&] { bot.reply("[" + partial + "]" + std::string(drawn(bot, kNobodyToIgnore))); },
                 [&] { bot.chat.WaitSeconds(kAfterNobody); });
        return Flow::End;
      },
      [&] { bot.client.IgnoreMember(*member, client::IgnoreSwitch::Ignore); },
      [&] { bot.chat.WaitSeconds(kAfterSwitch); }, [&] { bot.chat.WaitSeconds(kBeforeAnswer); },
      [&] { bot.reply("[" + *member + "]" + std::string(drawn(bot, kIgnoreTaunts))); });
}

void unignorePerson(Bot& bot, const CommandLine& line) {
  platform::ListBox& people = bot.form.List4;
  std::string partial;
  std::optional<std::string> member;
  runSteps([&] { return tooShort(line) ? Flow::End : Flow::Next; },
           [&] { partial = platform::trimSpaces(line.argumentFrom(kUnignoreNameAt)); },
           [&] { people.Clear(); }, [&] { bot.client.CopyRoomMembers(people); },
           [&] { member = platform::firstHolding(people.items(), partial); },
           [&] {
             if (member) return Flow::Next;
             bot.reply("[" + partial + "] not found");
             return Flow::End;
           },
           [&] { bot.client.IgnoreMember(*member, client::IgnoreSwitch::LetGo); },
           [&] { bot.chat.WaitSeconds(kAfterSwitch); },
           [&] { bot.chat.WaitSeconds(kBeforeAnswer); },
           [&] { bot.reply("[" + *member + "]got unxed on good behavior"); });
}

}  // namespace

void bindIgnoreCommands(Bot& bot) {
  bot.table2.bind("x", [&bot](const CommandLine& line) { ignorePerson(bot, line); });
  bot.table2.bind("unx", [&bot](const CommandLine& line) { unignorePerson(bot, line); });
}

}  // namespace vantro::clientcommands
