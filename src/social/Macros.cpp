#include "social/Macros.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Steps.h"
#include "social/MacroArt.h"

namespace vantro::social {

namespace {

using core::Bot;
using core::CommandLine;
using platform::runSteps;

// After every line of an art macro and of the greetings block.
constexpr double kLinePause = 0.7;
constexpr int kScrollTimes = 6;
constexpr double kScrollPause = 0.6;
// The blanks that stretch each line of greet.
constexpr std::size_t kGreetWidth = 101;
// The blanks in front of each greeted name.
constexpr std::size_t kGreetedIndent = 10;

template <std::size_t N>
void sendArt(Bot& bot, const std::array<std::string_view, N>& art) {
  for (std::string_view line : art) {
    runSteps([&] { bot.chat.SendChat(std::string(line)); },
             [&] { bot.chat.WaitSeconds(kLinePause); });
  }
}

// A greetings line in the text style alone, without the ascii part.
std::string textStyled(const core::Form1& form, const std::string& text) {
  return "<font color=#" + form.Label10.Caption + ">" + " </font>" +
         "<font face=" + form.Label7.Caption + ">" + text;
}

void greetz(Bot& bot) {
  core::Form1& form = bot.form;
  // Eight blanks, then the word between single angle quotes and soft hyphens.
  const std::string heading = "        \u2039\u00adGreetz\u00ad\u203a";
  runSteps([&] { bot.refreshColours(); }, [&] { bot.chat.SendChat(textStyled(form, heading)); });
  for (std::string_view name : kGreetedNames) {
    runSteps([&] { bot.chat.WaitSeconds(kLinePause); },
             [&] { bot.chat.SendChat(std::string(kGreetedIndent, ' ') + std::string(name)); });
  }
  runSteps([&] { bot.chat.WaitSeconds(kLinePause); },
           [&] { bot.chat.SendChat(textStyled(form, "         and " + form.Label1.Caption)); });
}

void scroll(Bot& bot, const CommandLine& line) {
  std::string text;
  runSteps([&] { text = line.argument("scroll"); });
  for (int i = 0; i < kScrollTimes; ++i) {
    if (i > 0) runSteps([&] { bot.chat.WaitSeconds(kScrollPause); });
    runSteps([&] { bot.chat.SendChat(text); });
  }
}

void greet(Bot& bot, const CommandLine& line) {
  const std::string blanks(kGreetWidth, ' ');
  std::string name;
  runSteps([&] { name = line.argument("greet"); },
           [&] { bot.chat.SendChat(name + " !@#%$" + blanks + "$#%!&"); },
           [&] { bot.chat.SendChat("@#%^$" + blanks + "#$!&%"); },
           [&] { bot.chat.SendChat("&#%!$" + blanks + "@#&!%"); });
}

}  // namespace

void bindMacros(Bot& bot) {
  bot.table1.bind("macro", [&bot](const CommandLine&) { sendArt(bot, kSpeakerArt); });
  bot.table1.bind("macro2", [&bot](const CommandLine&) { sendArt(bot, kCassetteArt); });
  bot.table1.bind("greetz", [&bot](const CommandLine&) { greetz(bot); });
  bot.table2.bind("scroll", [&bot](const CommandLine& line) { scroll(bot, line); });
  bot.table2.bind("greet", [&bot](const CommandLine& line) { greet(bot, line); });
}

}  // namespace vantro::social
