#include "social/Taunts.h"

#include <array>
#include <optional>
#include <string>

#include "platform/CaseFolding.h"
#include "platform/Steps.h"
#include "platform/Text.h"
#include "social/StoredMessages.h"

namespace vantro::social {

namespace {

using core::Bot;
using core::CommandLine;
using platform::Flow;
using platform::runSteps;

// A typed line this short holds no target.
constexpr std::size_t kLongestWithoutTarget = 4;
// Where the target starts in ".stfu name", whatever the taunt's word.
constexpr std::size_t kTargetAt = 6;
constexpr double kAfterNotFound = 0.5;
// The taunt's line follows after two waits.
constexpr double kFirstPause = 0.8;
constexpr double kSecondPause = 0.7;

// The line builders are plain function pointers, so a lambda in the table can't capture anything;
// what it needs must come in as a parameter. found gets the full screen name, notFound the text
// that was typed.
struct Taunt {
  const char* word;
  const StoredMessage* message;
  std::string (*found)(const std::string& handle, const std::string& person,
                       const std::string& message);
  std::string (*notFound)(const std::string& target);
};

constexpr std::array kTaunts = {
    Taunt{"stfu", &kStfuMessage,
          [](const std::string&, const std::string& person, const std::string& message) {
            return "[" + person + "] " + message;
          },
          [](const std::string& target) { return "[" + target + "] not found"; }},
    Taunt{"slap", &kSlapMessage,
          [](const std::string& handle, const std::string& person, const std::string& message) {
            return handle + " slaps " + " [" + person + "] " + message;
          },
          [](const std::string& target) { return target + " lamer not found"; }},
    Taunt{core::kThirdTaunt, &kRazzMessage,
          [](const std::string& handle, const std::string& person, const std::string& message) {
            return handle + " razzes " + "[" + person + "] " + message;
          },
          [](const std::string& target) { return target + "lamer not found"; }},
};

void taunt(Bot& bot, const Taunt& which, const CommandLine& line) {
  platform::ListBox& people = bot.form.List4;
  std::string target;
  std::optional<std::string> person;
  runSteps([&] { people.Clear(); },
           [&] {
             return platform::utf8Length(line.text()) <= kLongestWithoutTarget ? Flow::End
                                                                               : Flow::Next;
           },
           [&] { target = platform::trimSpaces(line.argumentFrom(kTargetAt)); },
           [&] { bot.client.CopyRoomMembers(people); },
           [&] { person = platform::firstHolding(people.items(), target); },
           [&] {
             if (person) return Flow::Next;
             runSteps([&] { bot.reply(which.notFound(target)); },
                      [&] { bot.chat.WaitSeconds(kAfterNotFound); });
             return Flow::End;
           },
           [&] { bot.chat.WaitSeconds(kFirstPause); }, [&] { bot.chat.WaitSeconds(kSecondPause); },
           [&] {
             const std::string message = readStoredMessage(bot, *which.message);
             bot.reply(which.found(bot.form.Label1.Caption, *person, message));
           });
}

// The name is used as typed, whether or not such a person is in the room.
void sup(Bot& bot, const CommandLine& line) {
  std::string person;
  runSteps([&] { person = line.argument("sup"); },
           [&] {
             const std::string message = readStoredMessage(bot, kSupMessage);
             bot.reply("hey [" + person + "] " + message);
           });
}

}  // namespace

void bindTaunts(Bot& bot) {
  for (const Taunt& which : kTaunts) {
    bot.table2.bind(which.word,
                    [&bot, &which](const CommandLine& line) { taunt(bot, which, line); });
  }
  bot.table2.bind("sup", [&bot](const CommandLine& line) { sup(bot, line); });
}

}  // namespace vantro::social
