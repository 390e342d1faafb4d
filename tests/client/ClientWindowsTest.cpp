// The client window model against the simulated client: the lookups of the chat room, control
// texts and the signed-on screen name, the finders, readers and actions, with and without the
// client's windows.
#include "client/ClientWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "sim/SimClient.h"

namespace vantro::client {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

// Drives a ClientWindows model against a simulated client; both work on the same event loop,
// window system and process table, so what the model reads or presses is what the client shows.
// Time is virtual, which lets tests assert exact durations and take an unchanged clock as proof
// that nothing waited. A typical test fills the room, signs on, hooks an event callback or a
// window observer, calls the model, and then runs the loop so that queued work is done before the
// results are checked. Parameterised suites reuse the fixture for ignoring people and for the mail
// menu.
class ClientWindowsTest : public ::testing::Test {
 protected:
  // Leaves the user signed on and standing in Lobby, with the welcome window and the room open.
  // Members added before this call are listed ahead of the user; people who come in later through
  // memberJoins stand after him. Tests that depend on list order rely on this.
  void startSignedOn(const std::string& screenName = "Me") {
    client.setScreenName(screenName);
    client.addRoom("Lobby");
    client.start();
  }

  // The room's two text controls and the client's other windows, but only four icons.
  HWND addDecoyRoom(const std::string& caption) {
    const HWND decoy = windows.createWindow("AOL Child", caption, client.mdiClient(), 0);
    windows.createWindow("RICHCNTL", "", decoy, 0);
    windows.createWindow("RICHCNTL", "", decoy, 0);
    windows.createWindow("_AOL_Listbox", "", decoy, 0);
    // Four is one short of what FindChatRoom asks for. A test that wants the decoy accepted adds
    // the fifth icon itself.
    for (int i = 0; i < 4; ++i) windows.createWindow("_AOL_Icon", "", decoy, 0);
    windows.createWindow("_AOL_Static", caption, decoy, 0);
    return decoy;
  }

  // Declaration order matters here: the window system is built on the loop, and the client and
  // model on all three objects above them. Members are destroyed in reverse, so the users go
  // before what they use.
  EventLoop loop{ClockKind::Virtual};
  WindowSystem windows{loop};
  Processes processes;
  sim::SimClient client{loop, windows, processes};
  ClientWindows model{loop, windows, processes};
};

TEST_F(ClientWindowsTest, FindChatRoomFindsTheRoomWindow) {
  EXPECT_EQ(model.FindChatRoom(), 0u);  // no client at all
  startSignedOn();
  ASSERT_NE(client.room(), nullptr);
  EXPECT_EQ(model.FindChatRoom(), client.room()->window());
}

TEST_F(ClientWindowsTest, FindChatRoomPassesOverAChildWithFewerThanFiveIcons) {
  startSignedOn();
  const HWND decoy = addDecoyRoom("Decoy");
  // Entering a second room after the decoy exists puts the real room's window behind the decoy in
  // child order.
  client.enterRoom("Den");
  const std::vector<HWND> order = windows.children(client.mdiClient());
  // The rest of the test means something only in this order. If the real room came first, a search
  // that never counted icons would pass as well.
  ASSERT_LT(std::find(order.begin(), order.end(), decoy),
            std::find(order.begin(), order.end(), client.room()->window()));
  EXPECT_EQ(model.FindChatRoom(), client.room()->window());

  // With a fifth icon the lookalike is a room, and the first one wins.
  windows.createWindow("_AOL_Icon", "", decoy, 0);
  EXPECT_EQ(model.FindChatRoom(), decoy);
}

TEST_F(ClientWindowsTest, FindChatRoomIsZeroWithoutARoom) {
  // Started with neither a screen name nor a room, the client still has its frame and MDI area, so
  // the decoy is the only window that resembles a room.
  client.start();
  addDecoyRoom("Decoy");
  EXPECT_EQ(model.FindChatRoom(), 0u);
}

TEST_F(ClientWindowsTest, ControlTextAndWindowCaptionReadTheText) {
  startSignedOn();
  EXPECT_EQ(model.WindowCaption(client.room()->window()), "Lobby");
  EXPECT_EQ(model.WindowCaption(client.welcomeWindow()), "Welcome, Me!");
  client.userTypes("typed so far");
  EXPECT_EQ(model.ControlText(client.room()->input()), "typed so far");
  // The text is long enough that a read into a small fixed buffer, or one whose length is held in
  // sixteen bits, would come back short.
  const std::string longText(100'000, 'q');
  client.userTypes(longText);
  EXPECT_EQ(model.ControlText(client.room()->input()), longText);
  client.userTypes("");
  EXPECT_EQ(model.ControlText(client.room()->input()), "");
  // Handle 0 and a handle that belongs to no window both read as empty text, so callers can pass
  // on a failed lookup without checking it first.
  EXPECT_EQ(model.ControlText(0), "");
  EXPECT_EQ(model.WindowCaption(0x7fffff), "");
}

TEST_F(ClientWindowsTest, OwnScreenNameIsEmptyWithoutAClientOrWhenNobodyIsSignedOn) {
  EXPECT_EQ(model.OwnScreenName(), "");
  client.start();
  EXPECT_EQ(model.OwnScreenName(), "");
}

TEST_F(ClientWindowsTest, OwnScreenNameComesFromTheWelcomeCaption) {
  startSignedOn("Me");
  EXPECT_EQ(model.OwnScreenName(), "Me");
}

TEST_F(ClientWindowsTest, OwnScreenNameTakesTheFirstWelcomeWindowInChildOrder) {
  startSignedOn("Me");
  // This window is created after the client's own welcome window and so stands behind it; the name
  // must still come from the earlier one.
  windows.createWindow("AOL Child", "Welcome, Other!", client.mdiClient(), 0);
  EXPECT_EQ(model.OwnScreenName(), "Me");
}

TEST_F(ClientWindowsTest, OwnScreenNameReadsTheCaptionAsItIs) {
  struct Case {
    std::vector<std::string> captions;  // "AOL Child" captions, in child order
    std::string name;
  };
  // The name is what stands between the exact prefix "Welcome, " and the first "!". For "Welcome,
  // sam Lee !" the prefix takes one of the two blanks, leaving " sam Lee !", and the cut gives "
  // sam Lee ". A caption that differs from the prefix in case or spacing is skipped and the search
  // goes on, which is how the row with four captions arrives at "Z".
  const std::vector<Case> cases = {
      {{"Welcome, Sam!"}, "Sam"},
      {{"Welcome, Sam"}, "Sam"},  // no "!": to the end
      {{"Welcome, Sam!!"}, "Sam"},
      {{"Welcome, Sam! Again"}, "Sam"},
      {{"Welcome,  sam Lee !"}, " sam Lee "},  // not trimmed, case kept
      {{"Welcome, !"}, ""},
      {{"Welcome, "}, ""},
      {{" Welcome, X!"}, ""},
      {{"welcome, X!"}, ""},
      {{"Welcome,X!"}, ""},
      {{"Lobby", " Welcome, X!", "welcome, Y!", "Welcome, Z!"}, "Z"},
      {{"Welcome, First!", "Welcome, Second!"}, "First"},
  };
  for (const Case& c : cases) {
    // Each row gets its own loop, windows and client, because captions left over from an earlier
    // row would come first in child order and win. The client has no screen name, so its own
    // windows supply none.
    EventLoop caseLoop(ClockKind::Virtual);
    WindowSystem caseWindows(caseLoop);
    Processes caseProcesses;
    sim::SimClient nobody(caseLoop, caseWindows, caseProcesses);
    nobody.start();
    for (const std::string& caption : c.captions) {
      caseWindows.createWindow("AOL Child", caption, nobody.mdiClient(), 0);
    }
    ClientWindows caseModel(caseLoop, caseWindows, caseProcesses);
    EXPECT_EQ(caseModel.OwnScreenName(), c.name) << c.captions.front();
  }
}

TEST_F(ClientWindowsTest, OwnScreenNameLooksOnlyUnderTheClientsMdiClient) {
  client.start();
  // One stray caption sits under a foreign top-level window and the other is itself top-level.
  // Neither is a child of the client's MDI area, so neither may be read.
  const HWND elsewhere = windows.createWindow("Other Frame", "", 0, 0);
  windows.createWindow("AOL Child", "Welcome, Stray!", elsewhere, 0);
  windows.createWindow("AOL Child", "Welcome, Top!", 0, 0);
  EXPECT_EQ(model.OwnScreenName(), "");
}

TEST_F(ClientWindowsTest, FindersGiveZeroAndActionsDoNothingWithoutAClient) {
  EXPECT_EQ(model.FindAolFrame(), 0u);
  EXPECT_EQ(model.FindAolMdiClient(), 0u);
  EXPECT_EQ(model.FindRoomWindow(), 0u);
  EXPECT_EQ(model.FindWelcomeWindow(), 0u);
  EXPECT_EQ(model.FindBuddyListWindow(), 0u);
  EXPECT_EQ(model.FindMailboxWindow(), 0u);
  EXPECT_EQ(model.FindUploadWindow(), 0u);
  EXPECT_EQ(model.FindDownloadWindow(), 0u);
  EXPECT_EQ(model.FindAolDialog(), 0u);
  EXPECT_EQ(model.CurrentRoomName(), "Not in a room");
  EXPECT_EQ(model.RoomMemberCount(), 0);
  EXPECT_EQ(model.MailboxCount(1), 0);
  ListBox people;
  model.CopyRoomMembers(people);
  EXPECT_EQ(people.ListCount(), 0);
  // Nothing to type into, press or wait for: each returns at once.
  model.GotoKeyword("aol://2719:2-2-Den");
  model.DismissAolDialog();
  model.SendChatRaw("hello");
  model.IgnoreMember("bob", IgnoreSwitch::Ignore);
  model.IgnoreMemberAt(0, IgnoreSwitch::Ignore);
  EXPECT_FALSE(model.ClickToolbarMenu(3, 'N'));
  // The clock still at zero shows that none of the actions above began a wait for a window that
  // could not appear.
  EXPECT_DOUBLE_EQ(loop.now(), 0.0);
}

TEST_F(ClientWindowsTest, FindersFindTheClientsWindows) {
  client.addMember("Bob", "Lobby");
  startSignedOn();
  EXPECT_EQ(model.FindAolFrame(), client.frame());
  EXPECT_EQ(model.FindAolMdiClient(), client.mdiClient());
  EXPECT_EQ(model.FindWelcomeWindow(), client.welcomeWindow());
  EXPECT_EQ(model.FindRoomWindow(), client.room()->window());
  EXPECT_EQ(model.CurrentRoomName(), "Lobby");
  EXPECT_EQ(model.RoomMemberCount(), 2);  // Bob and the user
  // After signing on, the client has only the welcome window and the room open, so the buddy list
  // and mailbox are built by hand, piece by piece, to show at which piece the finder's answer
  // changes.
  const HWND buddies = windows.createWindow("AOL Child", "Me's Buddy Lists", client.mdiClient(), 0);
  EXPECT_EQ(model.FindBuddyListWindow(), buddies);
  const HWND mailbox = windows.createWindow("AOL Child", "Online Mailbox", client.mdiClient(), 0);
  const HWND tabs = windows.createWindow("_AOL_TabControl", "", mailbox, 0);
  EXPECT_EQ(model.FindMailboxWindow(), 0u);  // a tab control without pages is no mailbox
  windows.createWindow("_AOL_TabPage", "", tabs, 0);
  EXPECT_EQ(model.FindMailboxWindow(), mailbox);
  EXPECT_EQ(model.MailboxCount(1), 0);  // no tree on the page
  EXPECT_EQ(model.MailboxCount(2), 0);  // no second page
}

TEST_F(ClientWindowsTest, TransferWindowsAreKnownByTheirFileLine) {
  startSignedOn();
  // The upload window is a top-level modal, while the download window further down is a child of
  // the MDI area; the two finders are tested in these different places.
  const HWND modal = windows.createWindow("_AOL_Modal", "File Transfer", 0, 0);
  windows.createWindow("_AOL_Gauge", "", modal, 0);
  const HWND fileLine = windows.createWindow("_AOL_Static", "Now Downloading x", modal, 0);
  EXPECT_EQ(model.FindUploadWindow(), 0u);
  // Only the text of the static changes here. The same modal, with the same caption and gauge,
  // goes from not found to found, so the file line is what decides.
  windows.SendMessageA(fileLine, WM_SETTEXT, 0, textParam("Now Uploading song.mp3"));
  EXPECT_EQ(model.FindUploadWindow(), modal);

  const HWND download =
      windows.createWindow("AOL Child", "File Transfer - 12%", client.mdiClient(), 0);
  EXPECT_EQ(model.FindDownloadWindow(), 0u);  // no gauge yet
  windows.createWindow("_AOL_Gauge", "", download, 0);
  windows.createWindow("_AOL_Static", "Now Downloading song.mp3", download, 0);
  EXPECT_EQ(model.FindDownloadWindow(), download);
}

TEST_F(ClientWindowsTest, CopyRoomMembersLeavesTheUserOutAndKeepsTheClientsOrder) {
  client.addMember("Bob", "Lobby");
  client.addMember("Carol", "Lobby");
  startSignedOn();
  ListBox people;
  people.AddItem("kept");  // callers clear the list themselves
  model.CopyRoomMembers(people);
  // The room also holds the user, "Me", who must not appear. The entry added beforehand stays in
  // front, since the copy appends.
  EXPECT_EQ(people.items(), (Lines{"kept", "Bob", "Carol"}));

  // Alone in a room, nobody is added.
  client.enterRoom("Empty Den");
  ListBox alone;
  model.CopyRoomMembers(alone);
  EXPECT_EQ(alone.ListCount(), 0);
}

TEST_F(ClientWindowsTest, ListEntriesReadSixteenBytesAtMost) {
  const std::string sixteen = "ABCDEFGHIJKLMNOP";
  client.addMember(sixteen, "Lobby");
  client.addMember(sixteen + "QRS", "Lobby");
  client.addMember("J\u00f6rg", "Lobby");
  startSignedOn();
  const HWND list = windows.FindWindowExA(client.room()->window(), 0, "_AOL_Listbox", nullptr);
  EXPECT_EQ(model.ReadClientListItem(list, 0), sixteen);
  EXPECT_EQ(model.ReadClientListItem(list, 1), sixteen);
  EXPECT_EQ(model.ReadClientListItem(list, 2), "J\u00f6rg");  // two bytes, one character
  EXPECT_EQ(model.ReadClientListItem(list, 9), "");
  EXPECT_EQ(processes.openHandleCount(), 0u);
}

TEST_F(ClientWindowsTest, GotoKeywordTypesTheAddressIntoTheKeywordBox) {
  startSignedOn();
  std::vector<std::string> events;
  // Hooked after signing on, so that events from the start-up do not get in front of the keyword
  // event checked below.
  client.onEvent = [&events](const std::string& event) { events.push_back(event); };
  model.GotoKeyword("aol://2719:2-2-Den");
  // The client changes rooms while the loop runs, not inside GotoKeyword, so the room name is read
  // only after this wait.
  loop.waitFor(2.0);
  EXPECT_EQ(model.CurrentRoomName(), "Den");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "keyword \"aol://2719:2-2-Den\"");
}

TEST_F(ClientWindowsTest, DismissAolDialogPressesARefusalAwayAndDoesNotWaitForOne) {
  startSignedOn();
  model.DismissAolDialog();  // none open: nothing pressed, no time taken
  EXPECT_DOUBLE_EQ(loop.now(), 0.0);

  // The client turns the user away from Full once and shows a dialog. He never leaves Lobby, which
  // is why the room name at the end is still the old one.
  client.setRefusals("Full", 1);
  model.GotoKeyword("aol://2719:2-2-Full");
  loop.waitFor(2.0);
  // Without an open dialog the dismissal would pass without having done anything, so the test
  // stops here if the refusal did not show.
  ASSERT_NE(model.FindAolDialog(), 0u);
  model.DismissAolDialog();
  EXPECT_EQ(model.FindAolDialog(), 0u);
  EXPECT_EQ(model.CurrentRoomName(), "Lobby");
}

TEST_F(ClientWindowsTest, ADialogThatNeverClosesIsPressedOnlyUntilTheBound) {
  startSignedOn();
  model.setBounds({.windowSeconds = 3.0});
  // A dialog with no OK button: nothing the model presses can close it.
  windows.createWindow("#32770", "America Online", 0, 0);
  model.DismissAolDialog();
  // The range lets the last round of pressing end slightly past the bound, but leaves no room for
  // a second full wait.
  EXPECT_GE(loop.now(), 3.0);
  EXPECT_LT(loop.now(), 3.1);
}

TEST_F(ClientWindowsTest, ClickToolbarMenuGivesUpWhenNoMenuShows) {
  startSignedOn();
  model.setBounds({.windowSeconds = 2.0});
  // Icon 4 opens no menu.
  EXPECT_FALSE(model.ClickToolbarMenu(4, 'N'));
  // With no menu to find, the call uses up the whole window bound, here two seconds, before it
  // returns false.
  EXPECT_DOUBLE_EQ(loop.now(), 2.0);
}

TEST_F(ClientWindowsTest, ClickToolbarMenuPicksTheEntryOnceTheMenuShows) {
  startSignedOn();
  std::vector<WPARAM> picked;
  // Fetched by the same number that is later given to ClickToolbarMenu, so the observer below
  // reacts to the very icon the model presses.
  const HWND icon = model.childNumber(model.FindToolbar(), "_AOL_Icon", 3);
  ASSERT_NE(icon, 0u);
  // A stand-in menu that opens a moment after the icon is clicked.
  const HWND menu = windows.createWindow(
      "#32768", "", 0, 0,
      [&picked](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CHAR) picked.push_back(wParam);
        return std::nullopt;
      },
      false);
  // The callback holds references to this test's locals, while the window system belongs to the
  // fixture and outlives them. It therefore has to be removed before the test body ends.
  const int watch = windows.addObserver([&](HWND window, UINT message, WPARAM, LPARAM) {
    if (window == icon && message == WM_LBUTTONUP) {
      loop.postDelayed(0.3, [&] { windows.ShowWindow(menu, SW_SHOW); });
    }
  });
  EXPECT_TRUE(model.ClickToolbarMenu(3, 'N'));
  loop.waitFor(0.1);
  windows.removeObserver(watch);
  EXPECT_EQ(picked, std::vector<WPARAM>{'N'});
  // The menu shows 0.3 seconds after the click and the test waits another 0.1, which makes 0.4.
  // The model may add no delay of its own; the tolerance is for rounding.
  EXPECT_NEAR(loop.now(), 0.4, 1e-9);
}

TEST_F(ClientWindowsTest, WaitListSettledReturnsOnceTheCountHoldsForTwoSeconds) {
  startSignedOn();
  const HWND list = windows.FindWindowExA(client.room()->window(), 0, "_AOL_Listbox", nullptr);
  // People keep joining every second for five seconds.
  for (int i = 1; i <= 5; ++i) {
    // A join each second keeps the count from holding still for two. The last one comes at 5
    // seconds, so the earliest settled moment is 5 + 2 = 7, with five joiners and the user in the
    // room.
    loop.postDelayed(i * 1.0, [this, i] { client.memberJoins("Joiner" + std::to_string(i)); });
  }
  EXPECT_TRUE(model.WaitListSettled(list));
  EXPECT_GE(loop.now(), 7.0);
  EXPECT_EQ(model.RoomMemberCount(), 6);

  // A list that never settles is given up at the bound.
  model.setBounds({.windowSeconds = 10.0});
  // The timer repeats every half second, well inside the two quiet seconds needed, so the count
  // never holds long enough.
  Timer joiner(
      loop, 0.5, [this] { client.memberJoins("Crowd"); }, true);
  // The clock has already run through the first half of the test, so the second wait is measured
  // from here. The limit of 12 is the 10-second bound plus up to one two-second quiet period.
  const double startedAt = loop.now();
  EXPECT_FALSE(model.WaitListSettled(list));
  EXPECT_LE(loop.now() - startedAt, 12.0);
}

TEST_F(ClientWindowsTest, SendChatRawTypesAndEntersWithoutKeepingTheDraft) {
  startSignedOn();
  Lines shown;
  client.onRoomLine = [&shown](const std::string&, const std::string& name,
                               const std::string& text) { shown.push_back(name + ": " + text); };
  Lines typed;
  model.onLineTyped = [&typed](const std::string& text) { typed.push_back(text); };
  Lines displaced;
  model.onTextDisplaced = [&displaced](const std::string& text) { displaced.push_back(text); };
  client.userTypes("half a li");
  model.SendChatRaw("raw line");
  EXPECT_DOUBLE_EQ(loop.now(), 0.0);  // it does not wait for the client
  loop.waitFor(1.0);
  EXPECT_EQ(shown, Lines{"Me: raw line"});
  EXPECT_EQ(typed, Lines{"raw line"});
  EXPECT_EQ(client.room()->inputText(), "");  // the draft is gone
  EXPECT_EQ(displaced, Lines{"half a li"}) << "handed over to be put back";
  model.SendChatRaw("into an empty box");
  EXPECT_EQ(displaced, Lines{"half a li"});
}

TEST_F(ClientWindowsTest, IgnoreMemberAtAnIndexPastTheListDoesNothing) {
  client.addMember("Bob", "Lobby");
  startSignedOn();
  const int count = model.RoomMemberCount();
  // Indexes start at 0, so with Bob and the user in the list the count, 2, is the first index past
  // the end. The unchanged clock shows that no member window was waited for.
  model.IgnoreMemberAt(count, IgnoreSwitch::Ignore);
  model.IgnoreMemberAt(-1, IgnoreSwitch::Ignore);
  EXPECT_DOUBLE_EQ(loop.now(), 0.0);
}

// --- ignoring -----------------------------------------------------------------------------------

struct IgnoreCase {
  // Also used as the test's name suffix, so it must be unique within the suite and hold only
  // characters GoogleTest accepts in names.
  const char* name;
  std::vector<std::string> people;  // the room's people in the client's order; the user is last
  std::vector<std::string> ignoredBefore;
  std::string asked;  // what IgnoreMember is given
  IgnoreSwitch wanted;
  // The client's complete event list in order; an empty one means that not even a member window
  // was opened.
  Lines events;
  std::vector<std::string> joining = {};  // join once the user is in, so stand after the user
};

class IgnoreMemberCase : public ClientWindowsTest,
                         public ::testing::WithParamInterface<IgnoreCase> {};

// The people are added before signing on and the joiners after it, which fixes where each stands
// relative to the user. Events are recorded only from then on, so the comparison covers what
// IgnoreMember caused and nothing else.
TEST_P(IgnoreMemberCase, WorksTheSwitchOfTheFirstPersonHoldingTheName) {
  const IgnoreCase& c = GetParam();
  for (const std::string& person : c.people) client.addMember(person, "Lobby");
  for (const std::string& person : c.ignoredBefore) client.setIgnored(person, true);
  startSignedOn("Me");
  for (const std::string& person : c.joining) client.memberJoins(person);
  Lines events;
  client.onEvent = [&events](const std::string& event) { events.push_back(event); };
  model.IgnoreMember(c.asked, c.wanted);
  loop.pumpEvents();
  EXPECT_EQ(events, c.events);
  EXPECT_EQ(windows.children(client.mdiClient()).size(), 2u)
      << "only the welcome window and the room: the member window is closed again";
  EXPECT_EQ(processes.openHandleCount(), 0u);
}

// The close stands before the ignore because the client reports the change only after the member
// window has gone. The lists are compared whole, so this order counts.
Lines ignoredOn(const std::string& person) {
  const std::string quoted = "\"" + person + "\"";
  return {"member-window " + quoted + " opened", "member-window " + quoted + " closed",
          "ignore " + quoted + " on"};
}

Lines ignoredOff(const std::string& person) {
  const std::string quoted = "\"" + person + "\"";
  return {"member-window " + quoted + " opened", "member-window " + quoted + " closed",
          "ignore " + quoted + " off"};
}

// The member window opens and closes, and the person is left as he was.
Lines leftAsBefore(const std::string& person) {
  // With no ignore line after the close, the list shows that the switch was looked at and left
  // alone.
  const std::string quoted = "\"" + person + "\"";
  return {"member-window " + quoted + " opened", "member-window " + quoted + " closed"};
}

constexpr IgnoreSwitch kIgnore = IgnoreSwitch::Ignore;
constexpr IgnoreSwitch kLetGo = IgnoreSwitch::LetGo;

INSTANTIATE_TEST_SUITE_P(
    People, IgnoreMemberCase,
    ::testing::Values(
        IgnoreCase{"WholeName", {"Ann", "Bob"}, {}, "Bob", kIgnore, ignoredOn("Bob")},
        IgnoreCase{"WithoutRegardToCase", {"Ann", "Bob"}, {}, "bOB", kIgnore, ignoredOn("Bob")},
        // A longer name holding the one asked for, earlier in the list, is the one worked.
        IgnoreCase{"LongerNameFirst", {"bobby", "bob"}, {}, "bob", kIgnore, ignoredOn("bobby")},
        IgnoreCase{"PartOfAName", {"Ann", "Carolyn"}, {}, "rol", kIgnore, ignoredOn("Carolyn")},
        IgnoreCase{"IgnoredIsLetGo", {"Ann", "Bob"}, {"Bob"}, "bob", kLetGo, ignoredOff("Bob")},
        // Someone already as wanted stays so: the switch is not turned over.
        IgnoreCase{"AlreadyIgnoredStaysIgnored",
                   {"Ann", "Bob"},
                   {"Bob"},
                   "bob",
                   kIgnore,
                   leftAsBefore("Bob")},
        IgnoreCase{"LettingGoSomeoneHeardIgnoresNobody",
                   {"Ann", "Bob"},
                   {},
                   "bob",
                   kLetGo,
                   leftAsBefore("Bob")},
        IgnoreCase{"NobodyHoldsIt", {"Ann", "Bob"}, {}, "zed", kIgnore, {}},
        IgnoreCase{"NeverTheUser", {"Ann", "Bob"}, {}, "Me", kIgnore, {}},
        IgnoreCase{
            "TheUserPassedOver", {"Ann", "Bob"}, {}, "me", kIgnore, ignoredOn("Mel"), {"Mel"}},
        IgnoreCase{"ANameOutsideAscii",
                   {"Ann", "J\u00f6rg"},
                   {},
                   "J\u00d6RG",
                   kIgnore,
                   ignoredOn("J\u00f6rg")},
        // Lower-cased, not folded: a sharp s is not "ss", so the second Strasse is the one.
        IgnoreCase{"LowerCasedNotFolded",
                   {"Stra\u00dfe", "Strasse"},
                   {},
                   "STRASSE",
                   kIgnore,
                   ignoredOn("Strasse")}),
    [](const ::testing::TestParamInfo<IgnoreCase>& row) { return std::string(row.param.name); });

TEST_F(ClientWindowsTest, IgnoringTwiceKeepsIgnoredAndLettingGoLetsTheLinesThrough) {
  client.addMember("Bob", "Lobby");
  startSignedOn();
  Lines shown;
  client.onRoomLine = [&shown](const std::string&, const std::string& name,
                               const std::string& text) { shown.push_back(name + ": " + text); };
  // The second pass starts with Bob already ignored. A plain click on the switch would let him go
  // again, and his "hidden" line would then reach the room.
  for (int time = 0; time < 2; ++time) {
    model.IgnoreMember("bob", IgnoreSwitch::Ignore);
    loop.pumpEvents();
    EXPECT_TRUE(client.isIgnored("Bob"));
    client.memberSays("Bob", "hidden");
  }
  model.IgnoreMember("bob", IgnoreSwitch::LetGo);
  loop.pumpEvents();
  EXPECT_FALSE(client.isIgnored("Bob"));
  client.memberSays("Bob", "shown");
  EXPECT_EQ(shown, Lines{"Bob: shown"});
  EXPECT_DOUBLE_EQ(loop.now(), 0.0) << "the client answers at once, so nothing waits";
}

// A member window the model never finds ends the wait at the window bound, with nothing ignored
// and nothing left half done.
struct NeverOpensCase {
  const char* name;
  std::string person;
  bool leavesOnSelection;  // the person leaves between the selection and the double-click
};

class MemberWindowNeverFound : public ClientWindowsTest,
                               public ::testing::WithParamInterface<NeverOpensCase> {};

TEST_P(MemberWindowNeverFound, EndsAtTheWindowBound) {
  const NeverOpensCase& c = GetParam();
  client.addMember("Ann", "Lobby");
  client.addMember(c.person, "Lobby");
  startSignedOn();
  model.setBounds({.windowSeconds = 3.0});
  const HWND list = windows.FindWindowExA(client.room()->window(), 0, "_AOL_Listbox", nullptr);
  const int watch = windows.addObserver([&](HWND window, UINT message, WPARAM, LPARAM) {
    // The person leaves at the moment his entry is selected, so the double-click that follows no
    // longer finds him there and his window does not open.
    if (c.leavesOnSelection && window == list && message == LB_SETCURSEL) {
      client.memberLeaves(c.person);
    }
  });
  Lines events;
  client.onEvent = [&events](const std::string& event) { events.push_back(event); };
  // Three characters are enough to pick the person in either case, as both names begin with "Bob"
  // and Ann does not match.
  model.IgnoreMember(c.person.substr(0, 3), IgnoreSwitch::Ignore);
  windows.removeObserver(watch);
  EXPECT_DOUBLE_EQ(loop.now(), 3.0);
  EXPECT_FALSE(client.isIgnored(c.person));
  // Only events that start with "ignore" are counted. Member-window events are allowed, since with
  // the long name the client may well open a window that the model fails to recognise.
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const std::string& event) { return event.starts_with("ignore"); }),
            0);
  EXPECT_EQ(processes.openHandleCount(), 0u);
}

// "BobTheBuilder12345" has eighteen characters, of which the model reads "BobTheBuilder123". No
// window carries that caption, so the wait runs to its bound although the person is present.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberWindowNeverFound,
    ::testing::Values(NeverOpensCase{"PersonLeftBeforeTheDoubleClick", "Bob", true},
                      // The window is captioned with the whole name; sixteen bytes are read.
                      NeverOpensCase{"NameLongerThanTheRead", "BobTheBuilder12345", false}),
    [](const ::testing::TestParamInfo<NeverOpensCase>& row) {
      return std::string(row.param.name);
    });

TEST_F(ClientWindowsTest, ASwitchThatNeverReadsSetIsClickedOnlyUntilThePassBound) {
  client.addMember("Bob", "Lobby");
  startSignedOn();
  model.setBounds({.switchPasses = 5});
  // A member window of Bob's, open before the client's own, whose switch never reads as set.
  const HWND stuck = windows.createWindow("AOL Child", "Bob", client.mdiClient(), 0);
  int clicks = 0;
  windows.createWindow("_AOL_Checkbox", "", stuck, 0,
                       [&clicks](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                         if (message == WM_LBUTTONUP) ++clicks;
                         // Whatever the clicks do, the checkbox answers that it is not set, so the
                         // pass bound is the only thing that ends the clicking.
                         if (message == BM_GETCHECK) return BST_UNCHECKED;
                         return std::nullopt;
                       });
  bool closeAsked = false;
  const int watch = windows.addObserver([&](HWND window, UINT message, WPARAM, LPARAM) {
    if (window == stuck && message == WM_CLOSE) closeAsked = true;
  });
  model.IgnoreMember("Bob", IgnoreSwitch::Ignore);
  loop.pumpEvents();
  windows.removeObserver(watch);
  // Five passes give five clicks, one for each. The member window is then asked to close even
  // though the switch never took.
  EXPECT_EQ(clicks, 5);
  EXPECT_TRUE(closeAsked);
}

// --- the client's mail menu and mailbox ---------------------------------------------------------

struct MailMenuCase {
  const char* name;
  char letter;
  bool opensMailbox;
  // Tells a letter that picked an entry, after which the menu goes away, from one the menu does
  // not know.
  bool menuStaysOpen;
};

class MailMenu : public ClientWindowsTest, public ::testing::WithParamInterface<MailMenuCase> {};

// Whichever box the letter names, the mailbox shows all three tabs, each counting its own box.
TEST_P(MailMenu, ALetterOpensTheMailboxAndEachTabCountsItsBox) {
  // Only New and Old are given counts. Sent stays empty and there is no fourth tab, hence 3, 12,
  // 0, 0 once the mailbox is open.
  client.world().account().setMailCount(sim::Mailbox::New, 3);
  client.world().account().setMailCount(sim::Mailbox::Old, 12);
  startSignedOn();
  EXPECT_TRUE(model.ClickToolbarMenu(3, GetParam().letter));
  // The client opens the mailbox only after its own delay; the extra 0.1 keeps the check clear of
  // that exact moment.
  loop.waitFor(sim::AccountWorld::kDefaultMailboxDelay + 0.1);
  const bool open = model.FindMailboxWindow() != 0;
  ASSERT_EQ(open, GetParam().opensMailbox);
  const std::vector<int> counts = {model.MailboxCount(1), model.MailboxCount(2),
                                   model.MailboxCount(3), model.MailboxCount(4)};
  EXPECT_EQ(counts, open ? (std::vector<int>{3, 12, 0, 0}) : (std::vector<int>{0, 0, 0, 0}));
  // A letter the menu does not have leaves it open.
  const HWND menu = windows.FindWindowA("#32768", nullptr);
  // A menu window may still exist while hidden, so being found is not enough and its visibility is
  // asked for as well.
  EXPECT_EQ(menu != 0 && windows.IsWindowVisible(menu) != 0, GetParam().menuStaysOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, MailMenu,
    ::testing::Values(MailMenuCase{"NewMail", 'R', true, false},
                      MailMenuCase{"OldMail", 'O', true, false},
                      MailMenuCase{"SentMail", 'S', true, false},
                      MailMenuCase{"LowerCaseLetter", 's', true, false},
                      MailMenuCase{"WriteMailOpensNoMailbox", 'W', false, false},
                      MailMenuCase{"LetterNotInTheMenu", 'N', false, true}),
    [](const ::testing::TestParamInfo<MailMenuCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantro::client
