// membdir, loc, pro: the member directory, locating a member and looking up a profile. The
// client's "America Online" dialog is its negative answer: no such member, not signed on, no
// profile.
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

constexpr const char* kDirectoryAddress = "aol://4950:0000010000|all:";
constexpr const char* kLocateAddress = "aol://3548:";
constexpr const char* kDirectoryCaption = "Member Directory";
constexpr const char* kResultsCaption = "Member Directory Search Results";
constexpr const char* kLocateCaption = "Locate";
constexpr const char* kProfileLookupCaption = "Get a Member's Profile";
constexpr const char* kProfileCaption = "Member Profile";

// "More" is clicked while a full page (20, 40, 60, 80 entries) is listed, four pages at most.
constexpr int kFullPages[] = {19, 39, 59, 79};
// The icon whose menu holds the profile lookup, two entries up from the bottom.
constexpr int kMembersMenuIcon = 10;
constexpr int kUpsToProfileLookup = 2;
// The pointer is moved to the screen's size in twips, beyond its bottom-right corner.
constexpr int kScreenWidthTwips = 1024 * 15;
constexpr int kScreenHeightTwips = 768 * 15;
constexpr double kAfterProfile = 0.7;

HWND firstChild(Bot& bot, HWND parent, const char* className, const char* caption = nullptr) {
  return parent == 0 ? 0 : bot.services.windows.FindWindowExA(parent, 0, className, caption);
}

platform::LRESULT entryCount(Bot& bot, HWND list) {
  return bot.services.windows.SendMessageA(list, platform::LB_GETCOUNT, 0, 0);
}

// --- membdir ---

void searchDirectory(Bot& bot, const CommandLine& line) {
  platform::WindowSystem& windows = bot.services.windows;
  std::string query;
  HWND directory = 0;
  HWND results = 0;
  HWND list = 0;
  HWND more = 0;
  HWND refusal = 0;
  runSteps([&] { query = line.argument("membdir"); },
           [&] { bot.client.GotoKeyword(kDirectoryAddress + query); },
           [&] {
             const bool answered = bot.client.waitForWindow([&] {
               directory = bot.client.FindClientChild(kDirectoryCaption);
               results = bot.client.FindClientChild(kResultsCaption);
               list = firstChild(bot, results, client::kListboxClass);
               more = firstChild(bot, results, client::kIconClass);
               refusal = bot.client.FindAolDialog();
               return refusal != 0 || (results != 0 && list != 0 && more != 0 && directory != 0);
             });
             return answered ? Flow::Next : Flow::End;
           },
           [&] {
             if (refusal == 0) return Flow::Next;
             // Nothing found: the dialog is pressed away and the search window closed, silently.
             postClick(windows, firstChild(bot, refusal, client::kButtonClass));
             if (bot.client.waitForWindow([&] {
                   return (directory = bot.client.FindClientChild(kDirectoryCaption)) != 0;
                 })) {
               bot.client.CloseClientWindow(directory);
             }
             return Flow::End;
           },
           [&] { bot.client.WaitListSettled(list); },
           [&] {
             for (const int fullPage : kFullPages) {
               if (entryCount(bot, list) <= fullPage) return;
               postClick(windows, more);
               bot.client.WaitListSettled(list);
               // The client says so when there is no more to list.
               if (const HWND dialog = bot.client.FindAolDialog(); dialog != 0) {
                 postClick(windows, firstChild(bot, dialog, client::kButtonClass));
                 return;
               }
             }
           },
           [&] { bot.client.CloseClientWindow(results); },
           [&] { bot.client.CloseClientWindow(directory); },
           [&] { bot.reply(" member directory search for [" + query + "] finished"); });
}

// --- loc ---

void locateMember(Bot& bot, const CommandLine& line) {
  std::string name;
  HWND locate = 0;
  HWND notOnline = 0;
  HWND answer = 0;
  std::string text;
  runSteps([&] { bot.refreshColours(); }, [&] { name = line.argument("loc"); },
           [&] { bot.client.GotoKeyword(kLocateAddress + name); },
           [&] {
             const bool answered = bot.client.waitForWindow([&] {
               notOnline = firstChild(bot, bot.client.FindAolDialog(), client::kButtonClass);
               if (notOnline != 0) return true;
               const HWND mdi = bot.client.FindAolMdiClient();
               for (HWND child = firstChild(bot, mdi, client::kChildClass); child != 0;
                    child = bot.services.windows.FindWindowExA(mdi, child, client::kChildClass,
                                                               nullptr)) {
                 if (bot.client.WindowCaption(child).find(kLocateCaption) != std::string::npos) {
                   locate = child;
                   return true;
                 }
               }
               return false;
             });
             return answered ? Flow::Next : Flow::End;
           },
           [&] {
             if (notOnline == 0) return Flow::Next;
             sendKey(bot.services.windows, notOnline, platform::VK_SPACE);
             bot.reply("[" + name + "] is not signed on");
             return Flow::End;
           },
           [&] {
             const bool shown = bot.client.waitForWindow([&] {
               answer = firstChild(bot, locate, client::kStaticClass);
               text = bot.client.ControlText(answer);
               return !text.empty();
             });
             return shown ? Flow::Next : Flow::End;
           },
           [&] { bot.reply(text); }, [&] { bot.client.CloseClientWindow(locate); });
}

// --- pro ---

// Opens the profile lookup through the members menu, asks for `name`'s profile and closes what
// came; true when the client said the member has none.
bool lookUpProfile(Bot& bot, const std::string& name) {
  platform::WindowSystem& windows = bot.services.windows;
  platform::POINT pointer;
  HWND menu = 0;
  HWND lookup = 0;
  HWND edit = 0;
  HWND confirm = 0;
  HWND profile = 0;
  HWND refusal = 0;
  bool none = false;
  runSteps(
      [&] {
        const HWND icon =
            bot.client.childNumber(bot.client.FindToolbar(), client::kIconClass, kMembersMenuIcon);
        windows.GetCursorPos(&pointer);
        // Out of the way of the menu about to open.
        windows.SetCursorPos(kScreenWidthTwips, kScreenHeightTwips);
        postClick(windows, icon);
      },
      [&] {
        const bool open = bot.client.waitForWindow([&] {
          menu = windows.FindWindowA(client::kPopupMenuClass, nullptr);
          return menu != 0 && windows.IsWindowVisible(menu) != 0;
        });
        if (!open) windows.SetCursorPos(static_cast<int>(pointer.x), static_cast<int>(pointer.y));
        return open ? Flow::Next : Flow::End;
      },
      [&] {
        for (int up = 0; up < kUpsToProfileLookup; ++up) postKey(windows, menu, platform::VK_UP);
        postKey(windows, menu, platform::VK_RETURN);
      },
      [&] { windows.SetCursorPos(static_cast<int>(pointer.x), static_cast<int>(pointer.y)); },
      [&] {
        const bool open = bot.client.waitForWindow([&] {
          lookup = bot.client.FindClientChild(kProfileLookupCaption);
          edit = firstChild(bot, lookup, client::kEditBoxClass);
          confirm = firstChild(bot, lookup, client::kIconClass);
          return lookup != 0 && edit != 0 && confirm != 0;
        });
        return open ? Flow::Next : Flow::End;
      },
      [&] { setText(windows, edit, name); }, [&] { sendClick(windows, confirm); },
      [&] { bot.client.pumpEvents(); },
      [&] {
        const bool answered = bot.client.waitForWindow([&] {
          profile = bot.client.FindClientChild(kProfileCaption);
          refusal = bot.client.FindAolDialog();
          return refusal != 0 ||
                 (profile != 0 && firstChild(bot, profile, client::kViewClass) != 0);
        });
        return answered ? Flow::Next : Flow::End;
      },
      [&] { bot.client.pumpEvents(); },
      [&] {
        if (refusal != 0) {
          sendKey(windows, firstChild(bot, refusal, client::kButtonClass, client::kOkCaption),
                  platform::VK_SPACE);
          windows.PostMessageA(lookup, platform::WM_CLOSE, 0, 0);
          none = true;
          return;
        }
        windows.PostMessageA(profile, platform::WM_CLOSE, 0, 0);
        windows.PostMessageA(lookup, platform::WM_CLOSE, 0, 0);
      });
  return none;
}

void viewProfile(Bot& bot, const CommandLine& line) {
  std::string name;
  bool none = false;
  runSteps([&] { bot.refreshColours(); }, [&] { name = line.argument("pro"); },
           // No command of the second table starts while the profile is looked up.
           [&] { bot.Chat4.EndWatch(); }, [&] { none = lookUpProfile(bot, name); },
           [&] {
             if (none) bot.reply("[" + name + "] has no profile");
           },
           // The second table listens again however the lookup ended.
           [&] { bot.Chat4.BeginWatch(); }, [&] { bot.chat.WaitSeconds(kAfterProfile); },
           [&] { bot.Chat4.BeginWatch(); }, [&] { bot.Chat4.BeginWatch(); });
}

}  // namespace

void bindMemberCommands(Bot& bot) {
  bot.table2.bind("membdir", [&bot](const CommandLine& line) { searchDirectory(bot, line); });
  bot.table2.bind("loc", [&bot](const CommandLine& line) { locateMember(bot, line); });
  bot.table2.bind("pro", [&bot](const CommandLine& line) { viewProfile(bot, line); });
}

}  // namespace vantro::clientcommands
