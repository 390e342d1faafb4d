// The simulated client seen from outside: every look at it goes through window lookups, messages
// and process memory reads, the way a bot in another program sees it. The client object itself is
// used only to set up and move the world.
#include "sim/SimClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFixture.h"

namespace vantro::sim {
namespace {

using namespace platform;

// Adds nothing to the shared fixture but a suite name of its own and a base for the parameterised
// suites below.
class SimClientTest : public ClientFixture {};

// --- the client's frame -------------------------------------------------------------------------

TEST_F(SimClientTest, MainWindowIsATopLevelFrameHoldingTheMdiClient) {
  startAs("Me");
  ASSERT_NE(frame(), 0u);
  EXPECT_EQ(windows.GetParent(frame()), 0u);
  ASSERT_NE(mdi(), 0u);
  EXPECT_EQ(windows.GetParent(mdi()), frame());
  EXPECT_TRUE(windows.IsWindowVisible(mdi()));
  // All of it belongs to one process, the one whose memory holds the lists.
  DWORD frameProcess = 0;
  // Both ids start at 0, so a lookup that filled in neither would still make them equal; the check
  // for a non-zero id rules that out.
  DWORD mdiProcess = 0;
  windows.GetWindowThreadProcessId(frame(), &frameProcess);
  windows.GetWindowThreadProcessId(mdi(), &mdiProcess);
  EXPECT_NE(frameProcess, 0u);
  EXPECT_EQ(frameProcess, mdiProcess);
}

TEST_F(SimClientTest, ToolbarHoldsIconsAndTheKeywordBox) {
  startAs("Me");
  // FindWindowExA searches direct children only, so each level from the frame down to the edit box
  // needs its own lookup, and each result is checked before it serves as the next parent.
  const HWND bar = windows.FindWindowExA(frame(), 0, "AOL Toolbar", nullptr);
  ASSERT_NE(bar, 0u);
  const HWND toolbar = windows.FindWindowExA(bar, 0, "_AOL_Toolbar", nullptr);
  ASSERT_NE(toolbar, 0u);
  EXPECT_GE(countChildren(toolbar, "_AOL_Icon"), 10);
  const HWND combo = windows.FindWindowExA(toolbar, 0, "_AOL_Combobox", nullptr);
  ASSERT_NE(combo, 0u);
  const HWND box = windows.FindWindowExA(combo, 0, "Edit", nullptr);
  ASSERT_NE(box, 0u);
  // It is the keyword box: Enter takes what it holds and empties it.
  std::vector<std::string> events;
  // Attached after the client has started, so the list holds just what the keyword causes and can
  // be compared as a whole.
  client.onEvent = [&](const std::string& event) { events.push_back(event); };
  setText(box, "news");
  // No wait follows: the keyword box is emptied and the event reported by the time this returns.
  typeCharacter(box, VK_RETURN);
  EXPECT_EQ(textOf(box), "");
  EXPECT_EQ(events, std::vector<std::string>{"keyword \"news\""});
}

TEST_F(SimClientTest, LookupsIgnoreTheCaseOfClassNames) {
  startAs("Me");
  // The spelling differs from the registered class in case alone, and the very same window must
  // come back.
  EXPECT_EQ(windows.FindWindowA("aol frame25", nullptr), frame());
  EXPECT_EQ(windows.FindWindowExA(frame(), 0, "mdiclient", nullptr), mdi());
}

// --- signed on or not ---------------------------------------------------------------------------

struct SignOnCase {
  std::string screenName;
  std::string room;  // "" for none added
  // The room expected on screen. With no room added the client opens "Lobby" by itself.
  std::string shownRoom;
};

class SignedOn : public SimClientTest, public ::testing::WithParamInterface<SignOnCase> {};

TEST_P(SignedOn, WelcomeWindowAndRoomAreChildrenOfTheMdiClient) {
  const SignOnCase& c = GetParam();
  // Added before the client starts, because the start is what opens a room: with "Den" added the
  // user lands there instead of in "Lobby".
  if (!c.room.empty()) client.addRoom(c.room);
  startAs(c.screenName);
  const HWND welcome = mdiChild("Welcome, " + c.screenName + "!");
  ASSERT_NE(welcome, 0u);
  EXPECT_EQ(windows.GetParent(welcome), mdi());
  EXPECT_EQ(windows.className(welcome), "AOL Child");
  const HWND room = mdiChild(c.shownRoom);
  ASSERT_NE(room, 0u);
  EXPECT_EQ(textOf(room), c.shownRoom);
  // Exactly the welcome window and one room; a second room window would raise the count to 3.
  EXPECT_EQ(countChildren(mdi(), "AOL Child"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignedOn,
    ::testing::Values(SignOnCase{"Me", "", "Lobby"}, SignOnCase{"Some One", "Den", "Den"},
                      SignOnCase{"x", "Room With Spaces", "Room With Spaces"}));

TEST_F(SimClientTest, NobodySignedOnShowsNeitherWelcomeNorRoom) {
  // A room with a member in it exists, so the empty MDI client below is due to nobody being signed
  // on, not to a lack of rooms.
  client.addRoom("Den");
  client.addMember("Bob", "Den");
  startAs("");
  ASSERT_NE(mdi(), 0u);
  EXPECT_EQ(countChildren(mdi(), nullptr), 0);
  // FindWindowA searches top-level windows, so this also rules out a room opened outside the MDI
  // client.
  EXPECT_EQ(windows.FindWindowA("AOL Child", nullptr), 0u);
  // Nor can a keyword bring one up.
  enterByAddress("Den");
  EXPECT_EQ(countChildren(mdi(), nullptr), 0);
  // The attempt must not be answered with a refusal dialog either.
  EXPECT_EQ(dialog(), 0u);
}

// --- the chat room ------------------------------------------------------------------------------

TEST_F(SimClientTest, RoomChildrenComeInTheClientsOrder) {
  // The order is part of what a bot relies on: the first two children share one class, so a lookup
  // by class can tell them apart only by position.
  client.addRoom("Den");
  startAs("Me");
  const HWND room = mdiChild("Den");
  ASSERT_NE(room, 0u);
  std::vector<std::string> classes;
  for (HWND child : childrenOf(room)) classes.push_back(windows.className(child));
  // Two text boxes, the list, at least five icons and the status line make 9. Checking this first
  // keeps the fixed indexes below in range.
  ASSERT_GE(classes.size(), 9u);
  EXPECT_EQ(classes[0], "RICHCNTL");
  EXPECT_EQ(classes[1], "RICHCNTL");
  EXPECT_EQ(classes[2], "_AOL_Listbox");
  // Index 3 is the first place after the list; the loop moves on to the first child that is not an
  // icon.
  std::size_t at = 3;
  while (at < classes.size() && classes[at] == "_AOL_Icon") ++at;
  EXPECT_GE(at - 3, 5u) << "icons after the list";
  ASSERT_LT(at, classes.size());
  EXPECT_EQ(classes[at], "_AOL_Static");
  // The status line must be the last child, which also means that no icon comes after it.
  EXPECT_EQ(at + 1, classes.size()) << "nothing after the status line";
}

struct LatencyCase {
  double latency;
};

class InputLatency : public SimClientTest, public ::testing::WithParamInterface<LatencyCase> {};

// Looks just before and exactly at the moment the line is due. With a latency of 0.5 Enter is
// pressed at 1.0, the box must still be full at 1.45, and by 1.5 the line must have moved to the
// view.
TEST_P(InputLatency, EnterTakesTheLineOnlyAfterTheLatency) {
  const double latency = GetParam().latency;
  client.setLatency(latency);
  startAs("Me");
  const HWND room = mdiChild("Lobby");
  const HWND box = input(room);
  ASSERT_NE(box, 0u);
  ASSERT_NE(box, view(room));
  const std::string before = textOf(view(room));

  // waitUntil takes a point on the loop's clock, not a span, so going to 1.0 first gives the later
  // times a fixed start.
  loop.waitUntil(1.0);
  setText(box, "hello there");
  typeCharacter(box, VK_RETURN);
  loop.waitUntil(1.0 + latency * 0.9);
  EXPECT_EQ(textOf(box), "hello there") << "taken before the latency";
  EXPECT_EQ(textOf(view(room)), before);

  // A line due at exactly this time counts as taken once waitUntil returns.
  loop.waitUntil(1.0 + latency);
  EXPECT_EQ(textOf(box), "");
  const std::string shown = textOf(view(room));
  const std::string line = "Me:\thello there";
  // The sizes are unsigned: with a shorter text the subtraction below would wrap round to a huge
  // offset and substr would throw.
  ASSERT_GE(shown.size(), line.size());
  // Just the end is compared, so whatever the view held before does not matter.
  EXPECT_EQ(shown.substr(shown.size() - line.size()), line);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputLatency,
                         ::testing::Values(LatencyCase{SimClient::kDefaultLatency},
                                           LatencyCase{0.5}, LatencyCase{3.0}));

TEST_F(SimClientTest, CharactersTypedOneByOneAreSentOnEnter) {
  startAs("Me");
  const HWND room = mdiChild("Lobby");
  // Each character goes to the box as a message of its own, and the box must collect them in order
  // until Enter.
  for (char c : std::string("hi")) typeCharacter(input(room), static_cast<WPARAM>(c));
  EXPECT_EQ(textOf(input(room)), "hi");
  typeCharacter(input(room), VK_RETURN);
  loop.waitUntil(1.0);
  EXPECT_EQ(textOf(view(room)), "Me:\thi");
}

TEST_F(SimClientTest, LinesShowInTheViewInOrder) {
  client.addMember("Bob", "Lobby");
  startAs("Me");
  const HWND room = mdiChild("Lobby");
  client.memberSays("Bob", "one");
  setText(input(room), "two");
  typeCharacter(input(room), VK_RETURN);
  // Needed for the order: the typed line appears after the latency, while memberSays shows its
  // line at once. Without the wait "three" would come before "two".
  loop.waitUntil(1.0);
  client.memberSays("Bob", "three");
  // The line break stands between lines, so there is none after the last one.
  EXPECT_EQ(textOf(view(room)), "Bob:\tone\r\nMe:\ttwo\r\nBob:\tthree");
}

TEST_F(SimClientTest, AHalfTypedLineStaysInTheBox) {
  startAs("Me");
  const HWND room = mdiChild("Lobby");
  setText(input(room), "half a li");
  // A full minute shows that no timer sends or clears text without Enter.
  loop.waitUntil(60.0);
  EXPECT_EQ(textOf(input(room)), "half a li");
  EXPECT_EQ(textOf(view(room)), "");
}

TEST_F(SimClientTest, EnterOnAnEmptyBoxShowsNothing) {
  startAs("Me");
  const HWND room = mdiChild("Lobby");
  typeCharacter(input(room), VK_RETURN);
  loop.waitUntil(1.0);
  // The view must stay quite empty, without even a line holding just the user's name.
  EXPECT_EQ(textOf(view(room)), "");
}

// --- the people list ----------------------------------------------------------------------------

TEST_F(SimClientTest, PeopleListFollowsJoinsAndLeavesWithTheUserListedLast) {
  // On entry the user comes after those already there, but later arrivals go below him: Carol and
  // Dave join after "Me", Alice and Carol leave, and "Bob", "Me", "Dave" remain.
  client.addRoom("Den");
  client.addMember("Alice", "Den");
  client.addMember("Bob", "Den");
  startAs("Me");
  const HWND list = peopleList(mdiChild("Den"));
  ASSERT_NE(list, 0u);
  EXPECT_EQ(peopleListed(list), (std::vector<std::string>{"Alice", "Bob", "Me"}));

  struct Step {
    bool join;
    std::string name;
    // The count after the step. It starts from 3, and a leave for someone who is not in the room,
    // such as "Nobody" or Carol the second time, changes nothing.
    LRESULT count;
  };
  const std::vector<Step> steps = {
      {true, "Carol", 4}, {false, "Alice", 3}, {false, "Nobody", 3},
      {true, "Dave", 4},  {false, "Carol", 3}, {false, "Carol", 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE((step.join ? "join " : "leave ") + step.name);
    if (step.join) {
      client.memberJoins(step.name);
    } else {
      client.memberLeaves(step.name);
    }
    // The same list handle serves for all steps, so the client has to update the list in place
    // rather than build a new window.
    EXPECT_EQ(windows.SendMessageA(list, LB_GETCOUNT, 0, 0), step.count);
  }
  EXPECT_EQ(peopleListed(list), (std::vector<std::string>{"Bob", "Me", "Dave"}));
}

TEST_F(SimClientTest, ThePeopleWatcherHearsEveryChangeOfTheRoomsPeople) {
  client.addRoom("Den");
  client.addMember("Alice", "Den");
  int heard = 0;
  // Attached before the start so that opening the room is counted too. Each action below must add
  // exactly one call, so both a missed and a doubled report would show.
  client.onPeopleChanged = [&heard] { ++heard; };
  startAs("Me");
  EXPECT_EQ(heard, 1) << "the room opened";
  client.memberJoins("Carol");
  EXPECT_EQ(heard, 2) << "Carol joined";
  client.memberLeaves("Alice");
  EXPECT_EQ(heard, 3) << "Alice left";
  // Ignoring someone counts as a change although nobody comes or goes.
  client.setIgnored("Carol", true);
  EXPECT_EQ(heard, 4) << "Carol ignored";
  client.userClosesRoom();
  EXPECT_EQ(heard, 5) << "the room closed";
}

// --- keywords and rooms -------------------------------------------------------------------------

struct KeywordCase {
  std::string keyword;
  std::string roomAfter;
  // Compared in order, so it also fixes that the user is listed after the people already there.
  std::vector<std::string> listedAfter;
};

class Keyword : public SimClientTest, public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(Keyword, RoomAddressMovesTheUserToThatRoom) {
  const KeywordCase& c = GetParam();
  client.addRoom("Lobby");
  client.addMember("Alice", "Lobby");
  // No addRoom for this one: adding a member is enough for the room to have people when the user
  // arrives.
  client.addMember("Dana", "Room X");
  startAs("Me");
  const HWND oldRoom = mdiChild("Lobby");
  ASSERT_NE(oldRoom, 0u);

  goToKeyword(c.keyword);
  loop.waitUntil(1.0);

  EXPECT_EQ(textOf(keywordBox()), "");
  // The old room's window must go when the new one opens, or there would be three.
  EXPECT_EQ(countChildren(mdi(), "AOL Child"), 2) << "welcome and one room";
  const HWND room = mdiChild(c.roomAfter);
  ASSERT_NE(room, 0u);
  EXPECT_EQ(peopleListed(peopleList(room)), c.listedAfter);
  // The keyword did not lead to another room. The same handle proves that the window was kept, not
  // closed and opened again under the same title.
  if (c.roomAfter == "Lobby") {
    EXPECT_EQ(room, oldRoom);
    return;
  }
  EXPECT_FALSE(windows.IsWindow(oldRoom));
  EXPECT_EQ(mdiChild("Lobby"), 0u);
  // Moving takes the user out of the old room's people, but leaves the others there.
  EXPECT_EQ(client.peopleIn("Lobby"), std::vector<std::string>{"Alice"});
}

// Covers a room with someone in it, a room nobody has mentioned before, a keyword that is no room
// address, and an address without a room name. The last two leave the user where he is.
INSTANTIATE_TEST_SUITE_P(
    Cases, Keyword,
    ::testing::Values(KeywordCase{std::string(kRoomAddress) + "Room X", "Room X", {"Dana", "Me"}},
                      KeywordCase{std::string(kRoomAddress) + "New Room", "New Room", {"Me"}},
                      KeywordCase{"news", "Lobby", {"Alice", "Me"}},
                      KeywordCase{kRoomAddress, "Lobby", {"Alice", "Me"}}));

TEST_F(SimClientTest, EnteringTheRoomYouAreInListsYouOnce) {
  client.addMember("Alice", "Lobby");
  startAs("Me");
  // Entering again must not add a second "Me" to the list.
  enterByAddress("Lobby");
  const HWND room = mdiChild("Lobby");
  ASSERT_NE(room, 0u);
  EXPECT_EQ(peopleListed(peopleList(room)), (std::vector<std::string>{"Alice", "Me"}));
}

TEST_F(SimClientTest, RoomsTheUserLeftAndReentersListHimLast) {
  client.addMember("Alice", "Lobby");
  client.addMember("Bob", "Lobby");
  startAs("Me");
  enterByAddress("Den");
  // Coming back adds the user anew after Alice and Bob, so no second entry is left from the first
  // visit.
  enterByAddress("Lobby");
  EXPECT_EQ(peopleListed(peopleList(mdiChild("Lobby"))),
            (std::vector<std::string>{"Alice", "Bob", "Me"}));
  // Den was empty before the user came, so once he has left nobody is in it.
  EXPECT_EQ(client.peopleIn("Den"), std::vector<std::string>{});
}

// --- refusals and the client's dialog ----------------------------------------------------------

enum class Press { Space, Click };

struct RefusalCase {
  int refusals;
  // Indexed by attempt, so it needs at least as many entries as there are refusals.
  std::vector<Press> presses;  // one per refusal
};

class Refusals : public SimClientTest, public ::testing::WithParamInterface<RefusalCase> {};

// With n refusals set, the first n attempts end in a dialog and attempt n + 1 gets in. For 3 the
// loop closes three dialogs and the call after it succeeds; for 0 the loop is skipped and the
// first attempt succeeds.
TEST_P(Refusals, EachRefusalShowsTheDialogUntilTheRoomLetsTheUserIn) {
  const RefusalCase& c = GetParam();
  client.addRoom("Lobby");
  client.setRefusals("Room X", c.refusals);
  startAs("Me");
  const HWND lobby = mdiChild("Lobby");

  for (int attempt = 0; attempt < c.refusals; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt + 1));
    enterByAddress("Room X");
    const HWND shown = dialog();
    ASSERT_NE(shown, 0u);
    // The dialog is a top-level window, not a child of the client's frame, so it has to be looked
    // up from the top.
    EXPECT_EQ(windows.GetParent(shown), 0u);
    const HWND ok = okButton();
    ASSERT_NE(ok, 0u);
    // The lookup by class finds the first such window. It must be the new dialog, not one left
    // from an earlier attempt.
    EXPECT_EQ(windows.FindWindowA("#32770", nullptr), shown) << "one dialog at a time";
    EXPECT_EQ(mdiChild("Lobby"), lobby) << "the user stays where he was";
    EXPECT_EQ(mdiChild("Room X"), 0u);

    const Press press = c.presses[static_cast<std::size_t>(attempt)];
    if (press == Press::Space) {
      windows.SendMessageA(ok, WM_KEYDOWN, VK_SPACE, 0);
      // Pressing alone must not act. A bot that sends just the first half of the key press or
      // click leaves the dialog open.
      EXPECT_TRUE(windows.IsWindow(shown)) << "a button acts when the key comes up";
      windows.SendMessageA(ok, WM_KEYUP, VK_SPACE, 0);
    } else {
      windows.SendMessageA(ok, WM_LBUTTONDOWN, 0, 0);
      EXPECT_TRUE(windows.IsWindow(shown)) << "a button acts when the mouse button comes up";
      windows.SendMessageA(ok, WM_LBUTTONUP, 0, 0);
    }
    EXPECT_FALSE(windows.IsWindow(shown));
    // The button has to go with its dialog, or a bot could go on pressing a button that belongs to
    // nothing.
    EXPECT_FALSE(windows.IsWindow(ok));
    EXPECT_EQ(dialog(), 0u);
  }

  enterByAddress("Room X");
  EXPECT_EQ(dialog(), 0u);
  EXPECT_NE(mdiChild("Room X"), 0u);
  // The lobby's window survived every refusal and closes only now that the user has really moved.
  EXPECT_FALSE(windows.IsWindow(lobby));
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusals,
                         ::testing::Values(RefusalCase{0, {}}, RefusalCase{1, {Press::Space}},
                                           RefusalCase{1, {Press::Click}},
                                           RefusalCase{
                                               3, {Press::Click, Press::Space, Press::Space}}));

TEST_F(SimClientTest, TheDialogSaysWhy) {
  client.setRefusals("Room X", 1);
  startAs("Me");
  enterByAddress("Room X");
  const HWND text = windows.FindWindowExA(dialog(), 0, "Static", nullptr);
  ASSERT_NE(text, 0u);
  // Any text will do; the wording is not fixed here.
  EXPECT_NE(textOf(text), "");
}

// --- windows that are gone ----------------------------------------------------------------------

TEST_F(SimClientTest, TheOldDialogsButtonDoesNotCloseTheNextDialog) {
  client.setRefusals("Room X", 2);
  startAs("Me");
  enterByAddress("Room X");
  // Kept on purpose after its dialog closes, as a bot might hold on to a handle for too long.
  const HWND firstOk = okButton();
  click(firstOk);
  enterByAddress("Room X");
  const HWND second = dialog();
  ASSERT_NE(second, 0u);

  // A message sent to a window that is gone is answered with 0, while posting one reports false
  // because there is no window to queue it for.
  EXPECT_EQ(windows.SendMessageA(firstOk, WM_LBUTTONDOWN, 0, 0), 0);
  EXPECT_EQ(windows.SendMessageA(firstOk, WM_LBUTTONUP, 0, 0), 0);
  pressSpace(firstOk);
  EXPECT_FALSE(windows.PostMessageA(firstOk, WM_LBUTTONUP, 0, 0));
  // Lets anything still queued run before checking that the second dialog is untouched.
  loop.waitUntil(1.0);
  EXPECT_TRUE(windows.IsWindow(second));
  EXPECT_EQ(dialog(), second);
}

TEST_F(SimClientTest, TheOldRoomsBoxesDoNothingOnceTheRoomIsLeft) {
  startAs("Me");
  const HWND oldRoom = mdiChild("Lobby");
  // These handles are taken while the room is open and used after it has closed.
  const HWND oldInput = input(oldRoom);
  const HWND oldView = view(oldRoom);
  enterByAddress("Den");
  const HWND room = mdiChild("Den");
  ASSERT_NE(room, 0u);

  setText(oldInput, "lost");
  EXPECT_EQ(windows.SendMessageA(oldInput, WM_CHAR, VK_RETURN, 0), 0);
  EXPECT_EQ(textOf(oldInput), "");
  EXPECT_EQ(windows.SendMessageA(oldView, WM_GETTEXTLENGTH, 0, 0), 0);
  // Long enough for a line to pass the latency, so one wrongly accepted from the old box would
  // have shown in Den by now.
  loop.waitUntil(5.0);
  EXPECT_EQ(textOf(view(room)), "");
  EXPECT_EQ(textOf(input(room)), "");
}

TEST_F(SimClientTest, ALineOnItsWayWhenTheRoomClosesIsDropped) {
  // A long latency keeps the line waiting between Enter and its appearance, which is when the room
  // changes.
  client.setLatency(1.0);
  startAs("Me");
  const HWND oldRoom = mdiChild("Lobby");
  setText(input(oldRoom), "on its way");
  typeCharacter(input(oldRoom), VK_RETURN);
  enterByAddress("Den");
  loop.waitUntil(5.0);
  const HWND room = mdiChild("Den");
  ASSERT_NE(room, 0u);
  EXPECT_EQ(textOf(view(room)), "");
}

TEST_F(SimClientTest, AnEnterPostedToARoomThatClosesBeforeItArrivesDoesNothing) {
  startAs("Me");
  const HWND oldRoom = mdiChild("Lobby");
  const HWND oldInput = input(oldRoom);
  setText(oldInput, "queued");
  // Posting only queues the message. The box still exists, so this succeeds, but the Enter arrives
  // when the loop next runs, by which time the box is gone.
  EXPECT_TRUE(windows.PostMessageA(oldInput, WM_CHAR, VK_RETURN, 0));
  client.enterRoom("Den");  // before the queued Enter is delivered
  loop.waitUntil(5.0);
  EXPECT_EQ(textOf(view(mdiChild("Den"))), "");
}

}  // namespace
}  // namespace vantro::sim
