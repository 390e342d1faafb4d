// im, imon, imoff: an instant message goes through the client's Send Instant Message window; the
// addresses $IM_ON and $IM_OFF are the client's switch for the user's own instant messages.
#include <string>

#include "client/ClientClasses.h"
#include "clientcommands/AccountCommands.h"
#include "clientcommands/ClientInput.h"
#include "platform/Steps.h"
#include "platform/Text.h"

namespace vantro::clientcommands {

namespace {

using core::Bot;
using core::CommandLine;
using platform::Flow;
using platform::HWND;
using platform::runSteps;

constexpr const char* kInstantMessageAddress = "aol://9293:";
constexpr const char* kInstantMessageCaption = "Send Instant Message";
constexpr int kSendIcon = 9;
constexpr double kAfterSwitch = 0.7;
constexpr double kAfterMessage = 2.0;
// Where `im` splits the person from the message.
constexpr std::string_view kNameEnd = ", ";

// Sends `text` to `to` through the client; false when its windows never came or never went (the
// message was then perhaps not sent). A refused message counts as sent.
bool SendAolIm(Bot& bot, const std::string& to, const std::string& text) {
  platform::WindowSystem& windows = bot.services.windows;
  HWND window = 0;
  HWND message = 0;
  HWND send = 0;
  HWND refusal = 0;
  return runSteps(
      [&] { bot.client.GotoKeyword(kInstantMessageAddress + to); },
      [&] {
        const bool open = bot.client.waitForWindow([&] {
          window = bot.client.FindClientChild(kInstantMessageCaption);
          message =
              window == 0 ? 0 : windows.FindWindowExA(window, 0, client::kRichTextClass, nullptr);
          send = bot.client.childNumber(window, client::kIconClass, kSendIcon);
          return window != 0 && message != 0 && send != 0;
        });
        return open ? Flow::Next : Flow::End;
      },
      [&] { setText(windows, message, text); }, [&] { sendClick(windows, send); },
      [&] {
        const bool answered = bot.client.waitForWindow([&] {
          refusal = bot.client.FindAolDialog();
          return refusal != 0 || bot.client.FindClientChild(kInstantMessageCaption) == 0;
        });
        return answered ? Flow::Next : Flow::End;
      },
      [&] {
        if (refusal == 0) return;
        postKey(windows, windows.FindWindowExA(refusal, 0, client::kButtonClass, nullptr),
                platform::VK_SPACE);
        windows.PostMessageA(bot.client.FindClientChild(kInstantMessageCaption), platform::WM_CLOSE,
                             0, 0);
      });
}

void switchInstantMessages(Bot& bot, bool on) {
  runSteps([&] { return SendAolIm(bot, on ? "$IM_ON" : "$IM_OFF", "=)") ? Flow::Next : Flow::End; },
           [&] { bot.chat.WaitSeconds(kAfterSwitch); },
           [&] { bot.reply(on ? " imz [on]" : " imz [off]"); });
}

void sendInstantMessage(Bot& bot, const CommandLine& line) {
  std::string rest;
  std::string to;
  std::string text;
  runSteps(
      [&] { bot.refreshColours(); }, [&] { rest = line.argument("im"); },
      [&] {
        // Without ", " there is no name to cut: it stays empty, and the message loses the two
        // characters the name's end would have taken.
        const std::size_t end = rest.find(kNameEnd);
        if (end != std::string::npos) to = rest.substr(0, end);
        text = rest.substr(platform::utf8Offset(rest, platform::utf8Length(to) + kNameEnd.size()));
      },
      [&] { return SendAolIm(bot, to, text) ? Flow::Next : Flow::End; },
      [&] { bot.chat.WaitSeconds(kAfterMessage); },
      [&] { bot.reply(" message sent to [" + to + "]"); });
}

}  // namespace

void bindInstantMessageCommands(Bot& bot) {
  bot.table2.bind("imon", [&bot](const CommandLine&) { switchInstantMessages(bot, true); });
  bot.table2.bind("imoff", [&bot](const CommandLine&) { switchInstantMessages(bot, false); });
  bot.table2.bind("im", [&bot](const CommandLine& line) { sendInstantMessage(bot, line); });
}

}  // namespace vantro::clientcommands
