#include "clientcommands/ImClientCommands.h"

#include "client/ImClientWindows.h"
#include "platform/Steps.h"
#include "platform/Text.h"

namespace vantro::clientcommands {

namespace {

using core::Bot;
using core::CommandLine;
using platform::Flow;
using platform::HWND;
using platform::runSteps;

constexpr const char* kSection = "aim";
constexpr const char* kProgramsKey = "programs";
constexpr const char* kScreenNameKey = "screenname";
constexpr const char* kPasswordKey = "password";

constexpr double kAfterMessage = 1.0;
constexpr double kAfterSignOn = 2.0;

client::ImClientWindows imWindows(Bot& bot) {
  return client::ImClientWindows(bot.services.windows, bot.client);
}

void reportScreenName(Bot& bot) {
  std::string name;
  runSteps([&] { name = imWindows(bot).AimScreenName(); },
           [&] { bot.reply(" current aim [" + name + "]"); });
}

void sendMessage(Bot& bot, const CommandLine& line) {
  ImMessageLine parts;
  runSteps([&] { parts = splitImMessageLine(line.text()); },
           // No message window within the bound: the message went nowhere, and nothing is said.
           [&] {
             return imWindows(bot).SendAimIm(parts.screenName, parts.message) ? Flow::Next
                                                                              : Flow::End;
           },
           [&] { bot.chat.WaitSeconds(kAfterMessage); },
           [&] { bot.reply(" aim message sent to [" + parts.screenName + "]"); });
}

void startAndSignOn(Bot& bot) {
  client::ImClientWindows im = imWindows(bot);
  std::string path;
  HWND dialog = 0;
  runSteps([&] { return im.AimIsRunning() ? Flow::End : Flow::Next; },
           [&] {
             for (const std::string& candidate : imProgramLocations(bot.settings)) {
               if (bot.programs().isFile(candidate)) {
                 path = candidate;
                 return Flow::Next;
               }
             }
             return Flow::End;
           },
           [&] { bot.programs().start({path}); },
           [&] {
             dialog = im.waitForSignOnDialog();
             return dialog == 0 ? Flow::End : Flow::Next;
           },
           [&] {
             const auto ini = bot.settings.iniFile();
             im.signOn(dialog, bot.settings.IniRead(kSection, kScreenNameKey, ini),
                       bot.settings.IniRead(kSection, kPasswordKey, ini));
           },
           [&] { bot.chat.WaitSeconds(kAfterSignOn); }, [&] { bot.reply(" aim now [loaded]"); });
}

}  // namespace

std::vector<std::string> defaultImProgramLocations() {
  return {R"(c:\program files\aim95\aim.exe)",
          R"(c:\program files\netscape\communicator\program\aim\aim.exe)",
          R"(c:\aim\aim.exe)",
          R"(c:\aim95\aim.exe)",
          R"(c:\aim2\aim.exe)",
          R"(c:\program files\aim2\aim.exe)",
          R"(c:\online\aim\aim.exe)",
          R"(c:\program files\aim98\aim.exe)"};
}

std::vector<std::string> imProgramLocations(const core::Settings& settings) {
  const std::string setting = settings.IniRead(kSection, kProgramsKey, settings.iniFile());
  std::vector<std::string> locations;
  std::size_t from = 0;
  while (from <= setting.size()) {
    std::size_t end = setting.find(kImProgramSeparator, from);
    if (end == std::string::npos) end = setting.size();
    std::string location = platform::trimBlanks(std::string_view(setting).substr(from, end - from));
    if (!location.empty()) locations.push_back(std::move(location));
    from = end + 1;
  }
  return locations.empty() ? defaultImProgramLocations() : locations;
}

ImMessageLine splitImMessageLine(const std::string& text) {
  const std::string rest = CommandLine(text).argumentFrom(5);
  const std::size_t comma = rest.find(", ");
  if (comma == std::string::npos) return {"", CommandLine(rest).argumentFrom(3)};
  return {rest.substr(0, comma), rest.substr(comma + 2)};
}

void bindImClientCommands(Bot& bot) {
  bot.settings.markSecret(kSection, kPasswordKey);
  bot.table1.bind("aim?", [&bot](const CommandLine&) { reportScreenName(bot); });
  bot.table2.bind("aim", [&bot](const CommandLine& line) { sendMessage(bot, line); });
  bot.table2.bind("aimon", [&bot](const CommandLine&) { startAndSignOn(bot); });
}

}  // namespace vantro::clientcommands
