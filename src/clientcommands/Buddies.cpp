// buddy, ghst, xghst: adding a buddy through the buddy lists' Edit List, and hiding from buddy
// lists (ghosting) through their Privacy Preferences. The ghosting reply goes out before the
// client is driven.
#include <initializer_list>
#include <string>

#include "client/ClientClasses.h"
#include "clientcommands/AccountCommands.h"
#include "clientcommands/ClientInput.h"
#include "platform/Steps.h"

namespace vantro::clientcommands {

namespace {

using core::Bot;
using core::CommandLine;
using platform::Flow;
using platform::HWND;
using platform::runSteps;

constexpr const char* kBuddyListKeyword = "buddylist";
constexpr const char* kEditListCaption = "Edit List";
constexpr const char* kPrivacyCaption = "Privacy Preferences";
constexpr int kEditListIcon = 2;
constexpr int kPrivacyIcon = 5;
constexpr int kScreenNameEdit = 2;
constexpr int kAddIcon = 1;
constexpr int kSaveListIcon = 3;
constexpr int kPrivacyBoxes = 7;
constexpr int kPrivacyIcons = 4;
constexpr int kSavePrivacyIcon = 4;
constexpr double kAfterBuddyListKeyword = 0.55;
constexpr double kBeforeSave = 0.4;

Flow waited(bool held) {
  return held ? Flow::Next : Flow::End;
}

// The buddy list window once the client shows it; 0 when it never came.
HWND openBuddyLists(Bot& bot) {
  HWND buddyLists = 0;
  bot.client.waitForWindow([&] { return (buddyLists = bot.client.FindBuddyListWindow()) != 0; });
  return buddyLists;
}

// The first child of the MDI client whose caption holds `part`. The simulated client lists its
// windows in the order they opened, so every child is looked at, not the first alone.
HWND childCaptionHolding(Bot& bot, const char* part) {
  platform::WindowSystem& windows = bot.services.windows;
  const HWND mdi = bot.client.FindAolMdiClient();
  if (mdi == 0) return 0;
  for (HWND child = windows.FindWindowExA(mdi, 0, client::kChildClass, nullptr); child != 0;
       child = windows.FindWindowExA(mdi, child, client::kChildClass, nullptr)) {
    if (bot.client.WindowCaption(child).find(part) != std::string::npos) return child;
  }
  return 0;
}

HWND dialogButton(Bot& bot) {
  const HWND dialog = bot.client.FindAolDialog();
  return dialog == 0 ? 0
                     : bot.services.windows.FindWindowExA(dialog, 0, client::kButtonClass, nullptr);
}

// --- buddy ---

void addBuddy(Bot& bot, const CommandLine& line) {
  platform::WindowSystem& windows = bot.services.windows;
  std::string name;
  HWND buddyLists = 0;
  HWND editList = 0;
  HWND button = 0;
  runSteps(
      [&] { name = line.argument("buddy"); }, [&] { bot.client.GotoKeyword(kBuddyListKeyword); },
      [&] { bot.chat.WaitSeconds(kAfterBuddyListKeyword); },
      [&] { return waited((buddyLists = openBuddyLists(bot)) != 0); },
      [&] {
        sendClick(windows, bot.client.childNumber(buddyLists, client::kIconClass, kEditListIcon));
      },
      [&] {
        return waited(bot.client.waitForWindow(
            [&] { return (editList = childCaptionHolding(bot, kEditListCaption)) != 0; }));
      },
      [&] {
        setText(windows, bot.client.childNumber(editList, client::kEditBoxClass, kScreenNameEdit),
                name);
      },
      [&] { sendClick(windows, bot.client.childNumber(editList, client::kIconClass, kAddIcon)); },
      [&] { bot.chat.WaitSeconds(kBeforeSave); },
      [&] {
        sendClick(windows, bot.client.childNumber(editList, client::kIconClass, kSaveListIcon));
      },
      [&] { bot.client.CloseClientWindow(buddyLists); },
      [&] {
        return waited(bot.client.waitForWindow([&] { return (button = dialogButton(bot)) != 0; }));
      },
      [&] { sendKey(windows, button, platform::VK_SPACE); },
      [&] { bot.reply(" [" + name + "] added to buddylist"); });
}

// --- ghst, xghst ---

// Clicks the given check boxes of Privacy Preferences, saves, and presses the confirmation away.
void setPrivacy(Bot& bot, std::initializer_list<int> boxes, int boxesNeeded) {
  platform::WindowSystem& windows = bot.services.windows;
  HWND buddyLists = 0;
  HWND privacy = 0;
  HWND button = 0;
  auto privacyReady = [&] {
    privacy = bot.client.FindClientChild(kPrivacyCaption);
    return privacy != 0 &&
           bot.client.childNumber(privacy, client::kCheckboxClass, boxesNeeded) != 0 &&
           bot.client.childNumber(privacy, client::kIconClass, kPrivacyIcons) != 0;
  };
  runSteps(
      [&] { bot.client.GotoKeyword(kBuddyListKeyword); },
      [&] { return waited((buddyLists = openBuddyLists(bot)) != 0); },
      [&] {
        postClick(windows, bot.client.childNumber(buddyLists, client::kIconClass, kPrivacyIcon));
      },
      [&] { return waited(bot.client.waitForWindow(privacyReady)); },
      [&] { bot.client.pumpEvents(); },
      [&] {
        for (const int box : boxes)
          postClick(windows, bot.client.childNumber(privacy, client::kCheckboxClass, box));
        postClick(windows, bot.client.childNumber(privacy, client::kIconClass, kSavePrivacyIcon));
      },
      [&] {
        // Gone counts as no longer shown.
        return waited(bot.client.waitForWindow([&] {
          return windows.IsWindowVisible(bot.client.FindClientChild(kPrivacyCaption)) == 0;
        }));
      },
      [&] {
        return waited(bot.client.waitForWindow([&] { return (button = dialogButton(bot)) != 0; }));
      },
      [&] { postClick(windows, button); }, [&] { bot.client.CloseClientWindow(buddyLists); });
}

void ghost(Bot& bot, bool on) {
  runSteps([&] { bot.refreshColours(); },
           [&] {
             bot.reply(bot.form.Label1.Caption +
                       (on ? " is now [ghosting]" : " is no longer [ghosting]"));
           },
           [&] {
             if (on) {
               setPrivacy(bot, {5, 7}, kPrivacyBoxes);
             } else {
               setPrivacy(bot, {1}, 1);
             }
           });
}

}  // namespace

void bindBuddyCommands(Bot& bot) {
  bot.table2.bind("buddy", [&bot](const CommandLine& line) { addBuddy(bot, line); });
  bot.table1.bind("ghst", [&bot](const CommandLine&) { ghost(bot, true); });
  bot.table1.bind("xghst", [&bot](const CommandLine&) { ghost(bot, false); });
}

}  // namespace vantro::clientcommands
