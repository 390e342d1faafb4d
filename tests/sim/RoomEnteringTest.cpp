// Entering rooms the way a bot does it: the private-room address set into the keyword box, a
// blank and Enter typed, then a wait for the room's window (or the client's dialog).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFixture.h"

namespace vantro::sim {
namespace {

using Events = std::vector<std::string>;

class RoomEnteringTest : public ClientFixture {
 protected:
  RoomEnteringTest() {
    client.onEvent = [this](const std::string& event) {
      events.push_back(event);
      times.push_back(loop.now());
    };
  }
  // GotoKeyword as a bot does it.
  void typeAddress(const std::string& room) { goToKeyword(std::string(kRoomAddress) + room); }
  // The first "AOL Child" that holds two text controls and a list: the room a bot would find.
  HWND roomWindow() const {
    for (HWND child = windows.FindWindowExA(mdi(), 0, "AOL Child", nullptr); child != 0;
         child = windows.FindWindowExA(mdi(), child, "AOL Child", nullptr)) {
      if (countChildren(child, "RICHCNTL") >= 2 && countChildren(child, "_AOL_Listbox") >= 1) {
        return child;
      }
    }
    return 0;
  }
  std::string roomCaption() { return textOf(roomWindow()); }

  Events events;
  std::vector<double> times;
};

struct SpellingCase {
  std::string typed;
  std::string caption;
  std::vector<std::string> listed;
};

class AnySpelling : public RoomEnteringTest, public ::testing::WithParamInterface<SpellingCase> {};

TEST_P(AnySpelling, TheRoomIsShownAsTheWorldNamesIt) {
  const SpellingCase& c = GetParam();
  client.addRoom("Lobby");
  client.addMember("Dana", "Den");
  startAs("Me");
  typeAddress(c.typed);
  loop.waitFor(ScenarioWorld::kDefaultEnterDelay);
  EXPECT_EQ(roomCaption(), c.caption);
  EXPECT_EQ(peopleListed(peopleList(roomWindow())), c.listed);
  EXPECT_EQ(events.back(), "room \"" + c.caption + "\" entered");
  EXPECT_EQ(countChildren(mdi(), "AOL Child"), 2) << "the old room's window is gone";
}

INSTANTIATE_TEST_SUITE_P(Cases, AnySpelling,
                         ::testing::Values(SpellingCase{"Den", "Den", {"Dana", "Me"}},
                                           SpellingCase{" den", "Den", {"Dana", "Me"}},
                                           SpellingCase{"DEN", "Den", {"Dana", "Me"}},
                                           SpellingCase{"D e N", "Den", {"Dana", "Me"}},
                                           SpellingCase{"  Back  Room", "Back  Room", {"Me"}}));

struct DelayCase {
  std::string directive;  // "" for the default
  double delay;
};

class EnteringDelay : public RoomEnteringTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(EnteringDelay, TheRoomWindowComesOnlyAfterTheDelay) {
  if (!GetParam().directive.empty()) client.setEnterDelay(GetParam().delay);
  startAs("Me");
  const HWND lobby = roomWindow();
  loop.waitUntil(2.0);
  typeAddress("Den");
  EXPECT_EQ(events, Events{"keyword \"aol://2719:2-2-Den\""}) << "the keyword shows at once";
  loop.waitUntil(2.0 + GetParam().delay * 0.99);
  EXPECT_EQ(roomWindow(), lobby) << "the user is still where he was";
  EXPECT_EQ(roomCaption(), "Lobby");
  loop.waitUntil(2.0 + GetParam().delay);
  EXPECT_EQ(roomCaption(), "Den");
  EXPECT_FALSE(windows.IsWindow(lobby));
  ASSERT_EQ(times.size(), 2u);
  EXPECT_DOUBLE_EQ(times[1], 2.0 + GetParam().delay);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnteringDelay,
                         ::testing::Values(DelayCase{"", ScenarioWorld::kDefaultEnterDelay},
                                           DelayCase{"set", 0.75}, DelayCase{"set", 3.0}));

TEST_F(RoomEnteringTest, AFullRoomShowsItsDialogAtOnceAndTheLaterAttemptGetsIn) {
  client.addRoom("Lobby");
  client.setRefusals("Den", 1);
  startAs("Me");
  typeAddress("den");
  // The dialog is there before any event is pumped, as a bot looks for it.
  const HWND dialog = windows.FindWindowA("#32770", "America Online");
  ASSERT_NE(dialog, 0u);
  EXPECT_EQ(events.back(), "dialog \"The room you requested is full.\"");
  const HWND ok = windows.FindWindowExA(dialog, 0, "Button", "OK");
  pressSpace(ok);
  pressSpace(ok);  // a bot presses twice; the second lands on nothing
  EXPECT_EQ(windows.FindWindowA("#32770", nullptr), 0u);
  typeAddress("Den");
  EXPECT_EQ(windows.FindWindowA("#32770", nullptr), 0u);
  loop.waitFor(0.55);
  EXPECT_EQ(roomCaption(), "Den");
}

// A bot breaking into a room closes the room it is in, then tries the address until a room window
// shows.
TEST_F(RoomEnteringTest, ClosingTheRoomWindowLeavesTheRoomAndTheNextAddressEntersAnother) {
  client.addRoom("Lobby");
  client.addMember("Ann", "Lobby");
  client.setRefusals("Den", 2);
  startAs("Me");
  typeAddress("Den");                                  // refused
  windows.SendMessageA(roomWindow(), WM_CLOSE, 0, 0);  // the user's room closed
  EXPECT_EQ(roomWindow(), 0u);
  EXPECT_EQ(client.room(), nullptr);
  EXPECT_EQ(client.peopleIn("Lobby"), std::vector<std::string>{"Ann"});
  int attempts = 0;
  while (roomWindow() == 0 && attempts < 10) {
    ++attempts;
    typeAddress("Den");
    for (HWND dialog = windows.FindWindowA("#32770", "America Online"); dialog != 0;
         dialog = windows.FindWindowA("#32770", "America Online")) {
      pressSpace(windows.FindWindowExA(dialog, 0, "Button", "OK"));
    }
    loop.waitFor(0.55);
  }
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(roomCaption(), "Den");
  // Lines said while the user was in no room were never shown; now they are.
  client.memberSays("Dana", "welcome");
  EXPECT_EQ(textOf(view(roomWindow())), "Dana:\twelcome");
}

TEST_F(RoomEnteringTest, TheUsersOwnRoomsAddressChangesNothing) {
  client.addRoom("Lobby");
  startAs("Me");
  const HWND lobby = roomWindow();
  setText(input(lobby), "a draft");
  typeAddress("LOBBY");
  loop.waitFor(5);
  EXPECT_EQ(roomWindow(), lobby);
  EXPECT_EQ(textOf(input(lobby)), "a draft");
  EXPECT_EQ(events, Events{"keyword \"aol://2719:2-2-LOBBY\""});
}

TEST_F(RoomEnteringTest, ALineTypedInTheNewRoomGoesToIt) {
  client.addRoom("Lobby");
  startAs("Me");
  typeAddress("Den");
  loop.waitFor(1);
  setText(input(roomWindow()), "hello den");
  typeCharacter(input(roomWindow()), VK_RETURN);
  loop.waitFor(1);
  EXPECT_EQ(textOf(view(roomWindow())), "Me:\thello den");
}

}  // namespace
}  // namespace vantro::sim
