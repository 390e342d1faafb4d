#include "sim/AccountWindows.h"

#include "platform/CaseFolding.h"
#include "platform/Text.h"
#include "sim/ClientCodePage.h"
#include "sim/ClientDialog.h"
#include "sim/QuotedText.h"
#include "sim/RoomNames.h"

namespace vantro::sim {

using namespace platform;

namespace {

// The text after `address` when `keyword` starts with it, blanks around it dropped.
std::optional<std::string> afterAddress(const std::string& keyword, std::string_view address) {
  // The match is case-sensitive. A bare address gives an empty string, not nullopt, so it still
  // counts as answered; the address followed by " Sam " gives "Sam".
  if (!keyword.starts_with(address)) return std::nullopt;
  return trimBlanks(keyword.substr(address.size()));
}

// The addresses that switch the user's own instant messages on and off.
constexpr const char* kImsOn = "$IM_ON";
constexpr const char* kImsOff = "$IM_OFF";

std::string privacyDigits(const AccountWorld::PrivacyChoices& choices) {
  std::string digits;
  for (const bool checked : choices) digits += checked ? '1' : '0';
  return digits;
}

}  // namespace

AccountWindows::AccountWindows(WindowSystem& windows, Processes& processes, DWORD processId,
                               ClientWorld& world, std::function<void(const std::string&)> event)
    : windows_(windows),
      processes_(processes),
      processId_(processId),
      world_(world),
      event_(std::move(event)),
      work_(windows.loop()) {}

// mdiClient_ is 0 until this runs and later windows are created with it, so call this before
// goToKeyword. The Read, Old and Sent entries lead to the same mailbox.
void AccountWindows::start(HWND mdiClient, ClientToolbar& toolbar) {
  mdiClient_ = mdiClient;
  toolbar.attachMenu(kMailIcon, {{'R', "Read Mail", [this] { openMailbox(); }},
                                 {'W', "Write Mail", {}},
                                 {'O', "Old Mail", [this] { openMailbox(); }},
                                 {'S', "Sent Mail", [this] { openMailbox(); }}});
  toolbar.attachMenu(
      kMembersIcon,
      {{'D', "Member Directory", [this] { goToKeyword(kDirectoryAddress); }},
       {'L', "Locate Member Online", {}},
       {'G', "Get a Member's Profile", [this] { later([this] { openProfileLookup(); }); }},
       {'B', "Buddy Lists", [this] { later([this] { openBuddyLists(); }); }}});
}

bool AccountWindows::goToKeyword(const std::string& keyword) {
  // A keyword marked unanswered is claimed but nothing is opened, so the caller sees success and
  // no window follows from here.
  if (world_.account().unanswered(keyword)) return true;
  if (const auto query = afterAddress(keyword, kDirectoryAddress)) {
    later([this, query = *query] { searchDirectory(query); });
  } else if (const auto name = afterAddress(keyword, kLocateAddress)) {
    later([this, name = *name] { locate(name); });
  } else if (const auto to = afterAddress(keyword, kInstantMessageAddress)) {
    // Not wrapped in later, because openInstantMessage looks for an open window first and does its
    // own waiting.
    openInstantMessage(*to);
  } else if (equalsIgnoreCase(keyword, kBuddyListKeyword)) {
    later([this] { openBuddyLists(); });
  } else {
    return false;
  }
  return true;
}

// --- plumbing ---

template <typename Window>
void AccountWindows::opened(std::unique_ptr<Window>& slot, std::unique_ptr<Window> window) {
  // The closing callback keeps a reference to the slot, so the slot must be a member that outlives
  // the window, not a local variable.
  const std::string caption = windows_.text(window->window());
  window->frame().onClose = [this, &slot, caption] {
    slot.reset();
    event("client-window " + quotedWord(caption) + " closed");
  };
  slot = std::move(window);
  event("client-window " + quotedWord(caption) + " opened");
}

void AccountWindows::later(std::function<void()> task) {
  work_.postDelayed(kAnswerDelay, std::move(task));
}

void AccountWindows::dialog(const std::string& text) {
  const std::string shown = inClientCodePage(text);
  showClientDialog(windows_, processId_, shown);
  event("dialog " + quotedWord(shown));
}

void AccountWindows::event(const std::string& text) {
  if (event_) event_(text);
}

// --- mail ---

void AccountWindows::openMailbox() {
  work_.postDelayed(world_.account().mailboxDelay(), [this] {
    if (mailbox_) return;
    opened(mailbox_,
           std::make_unique<MailboxWindow>(windows_, mdiClient_, processId_, world_.account()));
  });
}

// --- members ---

void AccountWindows::openProfileLookup() {
  if (profileLookup_) return;
  opened(profileLookup_, std::make_unique<ProfileLookupWindow>(windows_, mdiClient_, processId_));
  profileLookup_->onLookUp = [this](const std::string& name) {
    later([this, name] { lookUpProfile(name); });
  };
}

void AccountWindows::lookUpProfile(const std::string& name) {
  world_.askProfile(name, work_.bind([this, name](const std::optional<std::string>& text) {
    if (!text) {
      dialog(name + " does not have a profile.");
      return;
    }
    profile_.reset();
    opened(profile_,
           std::make_unique<MemberProfileWindow>(windows_, mdiClient_, processId_, *text));
  }));
}

void AccountWindows::searchDirectory(const std::string& query) {
  if (!directory_) {
    opened(directory_, std::make_unique<MemberDirectoryWindow>(windows_, mdiClient_, processId_));
  }
  // A bare directory address brings up the search window alone. A query also runs the search, and
  // an empty result leaves any earlier results window as it was.
  if (query.empty()) return;
  std::vector<std::string> found = world_.account().searchDirectory(query);
  if (found.empty()) {
    dialog("No members matched your search.");
    return;
  }
  results_.reset();
  opened(results_,
         std::make_unique<DirectoryResultsWindow>(windows_, *processes_.memory(processId_),
                                                  mdiClient_, processId_, std::move(found)));
  results_->onNoMore = [this] { dialog("There are no more members to list."); };
}

void AccountWindows::locate(const std::string& name) {
  world_.askLocate(name, work_.bind([this, name](const std::optional<std::string>& answer) {
    if (!answer) {
      dialog(name + " is not currently signed on.");
      return;
    }
    if (!locate_) {
      opened(locate_, std::make_unique<LocateWindow>(windows_, mdiClient_, processId_));
    }
    // The answer comes after the window.
    later([this, text = *answer] {
      if (locate_) locate_->showAnswer(text);
    });
  }));
}

// --- buddy lists and privacy ---

void AccountWindows::openBuddyLists() {
  if (buddyLists_) return;
  opened(buddyLists_, std::make_unique<BuddyListWindow>(windows_, mdiClient_, processId_));
  buddyLists_->onEditList = [this] { later([this] { openEditList(); }); };
  buddyLists_->onPrivacy = [this] { later([this] { openPrivacy(); }); };
}

void AccountWindows::openEditList() {
  if (editList_) return;
  opened(editList_, std::make_unique<EditListWindow>(windows_, mdiClient_, processId_));
  editList_->onSave = [this](const std::vector<std::string>& added) {
    for (const std::string& name : added) {
      world_.account().addBuddy(name);
      event("buddy " + quotedWord(inClientCodePage(name)) + " added");
    }
    // Posted and not sent, because this runs inside the window's own callback and closing at once
    // could destroy the object still executing it. The confirmation follows after kAnswerDelay.
    windows_.PostMessageA(editList_->window(), WM_CLOSE, 0, 0);
    later([this] { dialog("Your Buddy List has been saved."); });
  };
}

void AccountWindows::openPrivacy() {
  if (privacy_) return;
  opened(privacy_, std::make_unique<PrivacyWindow>(windows_, mdiClient_, processId_,
                                                   world_.account().privacy()));
  privacy_->onSave = [this](const AccountWorld::PrivacyChoices& choices) {
    world_.account().savePrivacy(choices);
    event("privacy saved " + privacyDigits(choices));
    windows_.PostMessageA(privacy_->window(), WM_CLOSE, 0, 0);
    later([this] { dialog("Your Privacy Preferences have been saved."); });
  };
}

// --- instant messages ---

void AccountWindows::openInstantMessage(const std::string& to) {
  // A person's window that is open already is the one brought up.
  for (const auto& open : instantMessages_) {
    if (sameRoom(open->to(), to)) return;
  }
  later([this, to] {
    auto window = std::make_unique<InstantMessageWindow>(windows_, mdiClient_, processId_, to);
    // Ownership moves to the vector below, but the object stays at the same address, so this
    // pointer serves the callbacks even when the vector grows.
    InstantMessageWindow* shown = window.get();
    shown->frame().onClose = [this, shown] {
      std::erase_if(instantMessages_, [shown](const auto& open) { return open.get() == shown; });
      event("client-window " + quotedWord(InstantMessageWindow::kCaption) + " closed");
    };
    shown->onSend = [this, shown](const std::string& text) { sendInstantMessage(*shown, text); };
    instantMessages_.push_back(std::move(window));
    event("client-window " + quotedWord(InstantMessageWindow::kCaption) + " opened");
  });
}

void AccountWindows::sendInstantMessage(InstantMessageWindow& window, const std::string& text) {
  const std::string to = window.to();
  const HWND sentFrom = window.window();
  // The window closes once the send has been handled, when it is still open.
  auto close = [this, sentFrom] {
    for (const auto& open : instantMessages_) {
      if (open->window() == sentFrom) windows_.PostMessageA(sentFrom, WM_CLOSE, 0, 0);
    }
  };
  if (to == kImsOn || to == kImsOff) {
    event(std::string("ims ") + (to == kImsOn ? "on" : "off"));
    close();
    return;
  }
  // Only someone signed on takes a message; a live network may take a moment to say.
  auto answered = [this, to, text, close](const std::optional<std::string>& online) {
    if (!online) {
      dialog(to + " is not currently signed on.");
      return;
    }
    world_.account().sendInstantMessage(to, text);
    event("im " + quotedWord(inClientCodePage(to)) + " " + quotedWord(text));
    close();
  };
  world_.askLocate(to, work_.bind(std::move(answered)));
}

}  // namespace vantro::sim
