// Member windows and ignoring, worked the way a bot works them: the people list selected and
// double-clicked, the member window found by its caption, its check box read and clicked in one
// loop, the window closed by a posted WM_CLOSE.
#include "sim/MemberWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ClientFixture.h"

namespace vantro::sim {
namespace {

using Events = std::vector<std::string>;

// Records what the client reports: events in `events`, and room lines in `shown` as "name: text".
// The handlers are set before the client starts, and many tests compare `events` whole, so they
// also rely on starting and on setIgnored() reporting nothing.
class MemberWindowTest : public ClientFixture {
 protected:
  MemberWindowTest() {
    client.onEvent = [this](const std::string& event) { events.push_back(event); };
    client.onRoomLine = [this](const std::string&, const std::string& name,
                               const std::string& text) { shown.push_back(name + ": " + text); };
  }
  // The people are added before the user, so they keep their order in the list and "Me" comes
  // last. With Ann and Bob the indexes are Ann 0, Bob 1, Me 2, which is what the LB_SETCURSEL
  // calls below count on.
  void startInLobbyWith(const std::vector<std::string>& people) {
    client.addRoom("Lobby");
    for (const std::string& person : people) client.addMember(person, "Lobby");
    startAs("Me");
  }
  HWND lobby() const { return mdiChild("Lobby"); }
  HWND memberWindow(const std::string& caption) const { return mdiChild(caption); }

  Events events;
  std::vector<std::string> shown;
};

// --- the bot's loop from both states ------------------------------------------------------------

struct LoopCase {
  bool ignoredBefore;
  // How many clicks workIgnoreSwitch() makes before its loop ends.
  int clicks;
  bool ignoredAfter;
  Events events;
};

class IgnoreLoop : public MemberWindowTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(IgnoreLoop, OneLoopIgnoresFromNotIgnoredAndStopsIgnoringFromIgnored) {
  const LoopCase& c = GetParam();
  startInLobbyWith({"Ann", "Bob"});
  client.setIgnored("Bob", c.ignoredBefore);
  // The box answers with its state before the latest click. From not ignored the reads are 0, 0,
  // 1, so three clicks turn it on, off and on again. From ignored the first read is 1, so a single
  // click turns it off and the loop ends.
  EXPECT_EQ(workIgnoreSwitch(1, "Bob"), c.clicks);
  EXPECT_EQ(client.isIgnored("Bob"), c.ignoredAfter);
  // Only the selected person's state may change.
  EXPECT_FALSE(client.isIgnored("Ann"));
  EXPECT_EQ(memberWindow("Bob"), 0u) << "closed by the posted WM_CLOSE";
  EXPECT_EQ(events, c.events);
}

// The closing is reported before the new ignore state, and the ignore event comes once, however
// many clicks were made.
INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoreLoop,
    ::testing::Values(LoopCase{false,
                               3,
                               true,
                               {"member-window \"Bob\" opened", "member-window \"Bob\" closed",
                                "ignore \"Bob\" on"}},
                      LoopCase{true,
                               1,
                               false,
                               {"member-window \"Bob\" opened", "member-window \"Bob\" closed",
                                "ignore \"Bob\" off"}}));

TEST_F(MemberWindowTest, TheLoopRunTwiceIgnoresThenStopsIgnoring) {
  startInLobbyWith({"Bob"});
  // Bob is the only person added before the user, so his index is 0. The second run starts from
  // the state the first one left, which is why it needs one click and not three.
  EXPECT_EQ(workIgnoreSwitch(0, "Bob"), 3);
  EXPECT_TRUE(client.isIgnored("Bob"));
  EXPECT_EQ(workIgnoreSwitch(0, "Bob"), 1);
  EXPECT_FALSE(client.isIgnored("Bob"));
}

// --- the window and its box ---------------------------------------------------------------------

TEST_F(MemberWindowTest, DoubleClickOpensAChildOfTheMdiClientCaptionedWithTheName) {
  startInLobbyWith({"Ann", "Bob"});
  const HWND list = peopleList(lobby());
  windows.SendMessageA(list, LB_SETCURSEL, 1, 0);
  EXPECT_EQ(memberWindow("Bob"), 0u) << "selecting alone opens nothing";
  windows.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
  // The class is asked for in lower case on purpose: window classes match whatever the case, and
  // bots spell them both ways.
  const HWND member = windows.FindWindowExA(windows.GetParent(lobby()), 0, "aol child", "Bob");
  ASSERT_NE(member, 0u);
  EXPECT_EQ(windows.GetParent(member), mdi());
  EXPECT_EQ(windows.className(member), "AOL Child");
  const std::vector<HWND> children = childrenOf(member);
  ASSERT_FALSE(children.empty());
  const HWND box = windows.FindWindowExA(member, 0, "_AOL_Checkbox", nullptr);
  // A bot asks for the first "_AOL_Checkbox" and takes it for the ignore switch, so no other check
  // box may come before it among the children.
  EXPECT_EQ(box, children.front()) << "the ignore switch is the first check box";
  EXPECT_EQ(countChildren(mdi(), "AOL Child"), 3) << "welcome, room, member window";
  EXPECT_EQ(events, Events{"member-window \"Bob\" opened"});
  // Not mistaken for a room: it has no text controls and no list.
  EXPECT_EQ(windows.FindWindowExA(member, 0, "RICHCNTL", nullptr), 0u);
  EXPECT_EQ(windows.FindWindowExA(member, 0, "_AOL_Listbox", nullptr), 0u);

  // A second double-click on the same person brings no second window.
  windows.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
  // The window already open is kept, and no second "opened" event is reported.
  EXPECT_EQ(countChildren(mdi(), "AOL Child"), 3);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(MemberWindowTest, ADoubleClickWithNothingSelectedOpensNothing) {
  startInLobbyWith({"Bob"});
  const HWND list = peopleList(lobby());
  windows.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
  // The list holds Bob and Me, so index 5 matches no entry and the double-click after it has
  // nobody to open.
  windows.SendMessageA(list, LB_SETCURSEL, 5, 0);  // past the end: no selection
  windows.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
  // Only the welcome window and the room.
  EXPECT_EQ(countChildren(mdi(), "AOL Child"), 2);
  EXPECT_TRUE(events.empty());
}

struct BoxCase {
  bool ignored;
  // One entry more than there are clicks: five reads go with four clicks.
  std::vector<LRESULT> reads;  // BM_GETCHECK before each click, then once more after the last
};

class IgnoreBox : public MemberWindowTest, public ::testing::WithParamInterface<BoxCase> {};

// A click toggles the box at once; BM_GETCHECK answers the state before the latest click.
TEST_P(IgnoreBox, ReadsTheStateBeforeItsLatestClick) {
  startInLobbyWith({"Bob"});
  client.setIgnored("Bob", GetParam().ignored);
  const HWND list = peopleList(lobby());
  windows.SendMessageA(list, LB_SETCURSEL, 0, 0);
  windows.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
  const HWND box = windows.FindWindowExA(memberWindow("Bob"), 0, "_AOL_Checkbox", nullptr);
  ASSERT_NE(box, 0u);
  std::vector<LRESULT> reads;
  // Starting unchecked, the first read is 0. Click one checks the box but the answer is still the
  // old 0; click two clears it and the answer is 1; then 0 and 1 follow. The answers thus run one
  // click behind the box.
  for (std::size_t i = 0; i < GetParam().reads.size(); ++i) {
    reads.push_back(windows.SendMessageA(box, BM_GETCHECK, 0, 0));
    // The lag moves on with clicks only. If reading moved it too, a bot that reads twice would see
    // two different states.
    EXPECT_EQ(windows.SendMessageA(box, BM_GETCHECK, 0, 0), reads.back()) << "reading changes it";
    if (i + 1 < GetParam().reads.size()) click(box);
  }
  EXPECT_EQ(reads, GetParam().reads);
  // The clicks change only the box. The person's state is written when the window closes.
  EXPECT_EQ(client.isIgnored("Bob"), GetParam().ignored) << "nothing applies while it is open";
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnoreBox,
                         ::testing::Values(BoxCase{false, {0, 0, 1, 0, 1}},
                                           BoxCase{true, {1, 1, 0, 1, 0}}));

struct CloseCase {
  std::string name;
  int clicks;
  // Whether WM_CLOSE is posted, as a bot does it, or sent.
  bool posted;
  bool ignoredAfter;
};

class ClosingApplies : public MemberWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingApplies, TheBoxsStateWhenTheWindowCloses) {
  const CloseCase& c = GetParam();
  startInLobbyWith({"Bob"});
  const HWND list = peopleList(lobby());
  windows.SendMessageA(list, LB_SETCURSEL, 0, 0);
  windows.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
  const HWND member = memberWindow("Bob");
  const HWND box = windows.FindWindowExA(member, 0, "_AOL_Checkbox", nullptr);
  for (int i = 0; i < c.clicks; ++i) {
    // Clicks and presses of the space bar take turns, so the three-times case goes click, space,
    // click. Both must toggle the same state.
    if (i % 2 == 0) {
      click(box);
    } else {
      pressSpace(box);
    }
  }
  if (c.posted) {
    // A posted message is only queued, so the window and the ignore state must be untouched until
    // pumpEvents() runs. A sent one has done its work when the call returns.
    EXPECT_TRUE(windows.PostMessageA(member, WM_CLOSE, 0, 0));
    EXPECT_TRUE(windows.IsWindow(member)) << "a posted close waits for the loop";
    EXPECT_FALSE(client.isIgnored("Bob"));
    loop.pumpEvents();
  } else {
    windows.SendMessageA(member, WM_CLOSE, 0, 0);
  }
  EXPECT_FALSE(windows.IsWindow(member));
  // The box is a child and goes with its window, so its handle must not be used after the close.
  EXPECT_FALSE(windows.IsWindow(box));
  EXPECT_EQ(client.isIgnored("Bob"), c.ignoredAfter);
  // Bob starts out not ignored. When he ends that way nothing has changed, no ignore event is
  // reported, and the closing stays the last event.
  EXPECT_EQ(events.back(), c.ignoredAfter ? "ignore \"Bob\" on" : "member-window \"Bob\" closed");
}

// Only an odd number of toggles leaves a changed state: two bring the box back to unchecked, and
// closing then changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ClosingApplies,
                         ::testing::Values(CloseCase{"unclicked", 0, false, false},
                                           CloseCase{"once_sent", 1, false, true},
                                           CloseCase{"once_posted", 1, true, true},
                                           CloseCase{"twice_click_and_space", 2, false, false},
                                           CloseCase{"three_times", 3, true, true}),
                         [](const auto& param) { return param.param.name; });

TEST_F(MemberWindowTest, TheBoxOpensInThePersonsIgnoreState) {
  // Set before Bob is added to any room: the state belongs to the name and does not depend on his
  // being present.
  client.setIgnored("Bob", true);
  startInLobbyWith({"Ann", "Bob"});
  const HWND list = peopleList(lobby());
  // Ann's window stays open while Bob's is opened, so each box has to be looked up through its own
  // caption.
  for (const auto& [index, caption, expected] :
       std::vector<std::tuple<WPARAM, std::string, LRESULT>>{{0, "Ann", BST_UNCHECKED},
                                                             {1, "Bob", BST_CHECKED}}) {
    windows.SendMessageA(list, LB_SETCURSEL, index, 0);
    windows.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
    const HWND box = windows.FindWindowExA(memberWindow(caption), 0, "_AOL_Checkbox", nullptr);
    EXPECT_EQ(windows.SendMessageA(box, BM_GETCHECK, 0, 0), expected) << caption;
  }
}

// --- people who leave ---------------------------------------------------------------------------

TEST_F(MemberWindowTest, AMemberWindowOutlivesThePersonLeavingAndStillIgnoresThem) {
  startInLobbyWith({"Ann", "Bob"});
  const HWND list = peopleList(lobby());
  windows.SendMessageA(list, LB_SETCURSEL, 1, 0);
  windows.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
  const HWND member = memberWindow("Bob");
  ASSERT_NE(member, 0u);
  client.memberLeaves("Bob");
  EXPECT_TRUE(windows.IsWindow(member));
  // Ann and Me remain: Bob has left the list although his window is still open.
  EXPECT_EQ(windows.SendMessageA(list, LB_GETCOUNT, 0, 0), 2);

  const HWND box = windows.FindWindowExA(member, 0, "_AOL_Checkbox", nullptr);
  click(box);
  windows.PostMessageA(member, WM_CLOSE, 0, 0);
  loop.pumpEvents();
  // Closing applies the box to the name, so it works for someone who is no longer in the room.
  EXPECT_TRUE(client.isIgnored("Bob"));
  EXPECT_EQ(events.back(), "ignore \"Bob\" on");

  // Back in the room, his lines stay hidden.
  client.memberJoins("Bob");
  client.memberSays("Bob", "I am back");
  client.memberSays("Ann", "oh no");
  // His ignore state outlasts his leaving and coming back, so only Ann's line is reported.
  EXPECT_EQ(shown, std::vector<std::string>{"Ann: oh no"});
}

TEST_F(MemberWindowTest, APersonWhoLeavesBetweenSelectionAndDoubleClickGetsNoWindow) {
  startInLobbyWith({"Ann", "Bob"});
  const HWND list = peopleList(lobby());
  windows.SendMessageA(list, LB_SETCURSEL, 1, 0);
  // Bob's entry goes while it is selected, and the selection has to go with it.
  client.memberLeaves("Bob");
  windows.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(memberWindow("Bob"), 0u);
  // After Bob leaves, Me moves up from index 2 to 1. A selection kept as a bare number would now
  // point at Me and open the wrong window.
  EXPECT_EQ(memberWindow("Me"), 0u) << "the selection did not slide onto the next entry";
  EXPECT_TRUE(events.empty());
}

TEST_F(MemberWindowTest, ASelectionFollowsItsEntryWhenSomeoneBeforeItLeaves) {
  startInLobbyWith({"Ann", "Bob"});
  const HWND list = peopleList(lobby());
  windows.SendMessageA(list, LB_SETCURSEL, 1, 0);
  // Bob moves from index 1 to 0. The selection must move down with him, or it would stand on Me.
  client.memberLeaves("Ann");
  windows.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_NE(memberWindow("Bob"), 0u);
}

TEST_F(MemberWindowTest, MemberWindowsStayWhenTheUserChangesRooms) {
  startInLobbyWith({"Bob"});
  const HWND list = peopleList(lobby());
  windows.SendMessageA(list, LB_SETCURSEL, 0, 0);
  windows.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
  const HWND member = memberWindow("Bob");
  enterByAddress("Den");
  ASSERT_NE(mdiChild("Den"), 0u);
  // Changing rooms destroys the old room's window and list, but a member window hangs on the MDI
  // client and not on the room.
  EXPECT_TRUE(windows.IsWindow(member));
  click(windows.FindWindowExA(member, 0, "_AOL_Checkbox", nullptr));
  windows.SendMessageA(member, WM_CLOSE, 0, 0);
  // The box still takes effect after the list it was opened from is gone.
  EXPECT_TRUE(client.isIgnored("Bob"));
}

// --- ignored people's lines ---------------------------------------------------------------------

TEST_F(MemberWindowTest, AnIgnoredPersonsLinesAreNeitherShownNorReported) {
  startInLobbyWith({"Ann", "Bob"});
  // The local variable hides the fixture's method of the same name, hence `this->`.
  const HWND view = this->view(lobby());
  client.memberSays("Bob", "one");
  workIgnoreSwitch(1, "Bob");
  client.memberSays("Bob", "two");
  client.memberSays("Ann", "three");
  workIgnoreSwitch(1, "Bob");
  client.memberSays("Bob", "four");
  // "two" was said while Bob was ignored and does not appear later: lines are dropped when they
  // are said, not held back until the ignoring ends.
  EXPECT_EQ(textOf(view), "Bob:\tone\r\nAnn:\tthree\r\nBob:\tfour");
  EXPECT_EQ(shown, (std::vector<std::string>{"Bob: one", "Ann: three", "Bob: four"}));
  // Ignoring hides lines only: Bob stays listed.
  EXPECT_EQ(peopleListed(peopleList(lobby())), (std::vector<std::string>{"Ann", "Bob", "Me"}));
}

TEST_F(MemberWindowTest, LinesOfTheHostSystemShowUnderOnlineHost) {
  startInLobbyWith({"Bob"});
  // OnlineHost is not a member of the room and is never added to the list, yet its lines must be
  // shown.
  client.memberSays("OnlineHost", "Carol has entered the room.");
  EXPECT_EQ(textOf(view(lobby())), "OnlineHost:\tCarol has entered the room.");
  EXPECT_EQ(shown, std::vector<std::string>{"OnlineHost: Carol has entered the room."});
}

// --- names in the client's memory and captions --------------------------------------------------

TEST_F(MemberWindowTest, EntriesOfSixteenBytesAndLongerSitWholeInTheClientsMemory) {
  // Exactly sixteen characters, so a sixteen-byte read takes the whole name and no ending zero.
  const std::string sixteen = "SixteenCharsLong";
  const std::string longer = "A Much Longer Screen Name";
  startInLobbyWith({sixteen, longer, "Al"});
  const HWND list = peopleList(lobby());
  EXPECT_EQ(readEntry(list, 0), sixteen);
  // The read stops inside the third word: "A Much Longer Sc".
  EXPECT_EQ(readEntry(list, 1), longer.substr(0, 16)) << "a bot reads sixteen bytes";
  EXPECT_EQ(readEntry(list, 2), "Al") << "a short entry's block still holds sixteen bytes";
  // The whole text is kept, ended by a zero byte.
  EXPECT_EQ(peopleListed(list), (std::vector<std::string>{sixteen, longer, "Al", "Me"}));
  // Each double-click opens the window of the whole name.
  EXPECT_EQ(workIgnoreSwitch(1, longer), 3);
  // The name comes from the client's own record and not from the sixteen bytes a bot can read;
  // otherwise the shortened name would be ignored.
  EXPECT_TRUE(client.isIgnored(longer));
}

TEST_F(MemberWindowTest, ANameThatIsNotUtf8IsShownInTheClientsCodePage) {
  const std::string raw = "Zo\xEB";  // Windows-1252 bytes, as a network may send them
  startInLobbyWith({raw, "Zoë"});
  const HWND list = peopleList(lobby());
  EXPECT_EQ(readEntry(list, 0), "Zoë") << "read as Windows-1252, kept in UTF-8";
  EXPECT_EQ(readEntry(list, 1), "Zoë") << "the client's code page is the system's, UTF-8";
  client.memberSays(raw, "hi");
  EXPECT_EQ(textOf(view(lobby())), "Zoë:\thi");

  // A bot reads the entry, turns it into its own text and finds the window by that caption.
  EXPECT_EQ(workIgnoreSwitch(0, "Zoë"), 3);
  EXPECT_TRUE(client.isIgnored(raw));
  EXPECT_FALSE(client.isIgnored("Zoë"));
  EXPECT_EQ(events.front(), "member-window \"Zoë\" opened");
  EXPECT_EQ(events.back(), "ignore \"Zoë\" on");
  client.memberSays(raw, "hidden");
  client.memberSays("Zoë", "shown");
  EXPECT_EQ(shown, (std::vector<std::string>{"Zoë: hi", "Zoë: shown"}));
}

TEST_F(MemberWindowTest, EveryCharacterOfANameIsKeptInTheClientsMemory) {
  startInLobbyWith({"Ω Man", "日本語", "😀 Smile"});
  const HWND list = peopleList(lobby());
  EXPECT_EQ(readEntry(list, 0), "Ω Man");
  EXPECT_EQ(readEntry(list, 1), "日本語");
  EXPECT_EQ(readEntry(list, 2), "😀 Smile");
  client.memberSays("日本語", "konnichiwa");
  EXPECT_EQ(textOf(view(lobby())), "日本語:\tkonnichiwa");
  EXPECT_EQ(workIgnoreSwitch(1, "日本語"), 3);
  EXPECT_TRUE(client.isIgnored("日本語"));
  EXPECT_EQ(events.front(), "member-window \"日本語\" opened");
}

}  // namespace
}  // namespace vantro::sim
