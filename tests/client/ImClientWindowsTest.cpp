// Reading the IM client's windows: the screen name cut from the buddy list's caption, and which
// message window is the conversation with a person.
#include "client/ImClientWindows.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"

namespace vantro::client {
namespace {

using namespace platform;

// Members are built in the order they are declared and destroyed in reverse, so each object stands
// below the ones it is given: im needs client, and client needs the loop, the windows and the
// processes.
class ImClientWindowsTest : public ::testing::Test {
 protected:
  EventLoop loop{ClockKind::Virtual};
  WindowSystem windows{loop};
  Processes processes;
  ClientWindows client{loop, windows, processes};
  ImClientWindows im{windows, client};
  DWORD process = processes.createProcess("im");
};

TEST_F(ImClientWindowsTest, ScreenNameIsTheCaptionBeforeItsFirstQuote) {
  EXPECT_EQ(im.AimScreenName(), "not signed on");
  EXPECT_FALSE(im.AimIsRunning());
  struct Case {
    const char* caption;
    const char* name;
  };
  // The cut is at the first quote, not at "'s Buddy List": "O'Brien's Buddy List" gives "O", and a
  // caption that opens with the quote gives an empty name, not a failure.
  const std::vector<Case> cases = {
      {"Zed's Buddy List", "Zed"},
      {"Zed Two's Buddy List Window", "Zed Two"},
      {"O'Brien's Buddy List", "O"},
      {"'s Buddy List", ""},
  };
  for (const Case& c : cases) {
    const HWND window = windows.createWindow("_oscar_buddylistwin", c.caption, 0, process);
    EXPECT_TRUE(im.AimIsRunning());
    EXPECT_EQ(im.AimScreenName(), c.name) << c.caption;
    // Removed before the next round, or two buddy lists would be open and the name could come from
    // the earlier one.
    windows.DestroyWindow(window);
  }
  // A caption without a quote cannot be cut: the step fails.
  windows.createWindow("_Oscar_BuddylistWin", "Buddy List", 0, process);
  EXPECT_THROW(im.AimScreenName(), std::exception);
}

TEST_F(ImClientWindowsTest, AMessageWindowIsWithAPersonBlanksAndCaseAside) {
  const HWND window =
      windows.createWindow("AIM_IMessage", "Bob Smith - Instant Message", 0, process);
  struct Case {
    const char* person;
    bool with;
  };
  // The whole name has to agree once blanks and case are gone: " bobsmith" and "Bob Smith" both
  // become "bobsmith", while "Bob" is only its beginning.
  const std::vector<Case> cases = {
      {"Bob Smith", true}, {" bobsmith", true}, {"BOB SMITH ", true},
      {"Bob", false},      {"", false},         {"Bob Smith2", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(im.isMessageWindowWith(window, c.person), c.with) << c.person;
  }
  EXPECT_FALSE(im.isMessageWindowWith(0, "Bob Smith"));
}

}  // namespace
}  // namespace vantro::client
