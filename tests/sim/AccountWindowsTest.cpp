// The client's account windows driven as a bot drives them, through window lookups and messages:
// the directory's pages and its "more", the privacy choices, the instant message windows, the
// members menu's keys, and keywords the network leaves unanswered.
#include "sim/AccountWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFixture.h"

namespace vantro::sim {
namespace {

// Adds to the client fixture a record of the client's events and short cuts for keywords and
// numbered children.
class AccountWindowsTest : public ClientFixture {
 protected:
  void start() {
    // Set before the client starts, so events during the start are recorded as well.
    client.onEvent = [this](const std::string& event) { events.push_back(event); };
    startAs("Me");
  }
  AccountWorld& account() { return client.world().account(); }
  // Goes to a keyword and lets the client answer.
  void answer(const std::string& keyword) {
    goToKeyword(keyword);
    // Answers come after a delay on the virtual clock; a lookup made before this wait would find
    // no window.
    loop.waitFor(AccountWindows::kAnswerDelay);
  }
  // Finds a child by its place among those of one class, counting from 1, each search starting
  // behind the last find. Ask only for numbers that exist: a search that starts from 0 begins
  // again at the first child.
  HWND childNumber(HWND parent, const char* className, int number) const {
    HWND child = 0;
    for (int i = 0; i < number; ++i)
      child = windows.FindWindowExA(parent, child, className, nullptr);
    return child;
  }
  LRESULT count(HWND list) { return windows.SendMessageA(list, LB_GETCOUNT, 0, 0); }

  std::vector<std::string> events;
};

TEST_F(AccountWindowsTest, DirectoryResultsComeTwentyAPageAndMoreAddsTheNext) {
  account().setDirectoryResults("Jazz", 45);
  start();
  // The world knows the search as "Jazz" while the keyword carries " jazz ", so neither case nor
  // outer spaces may matter.
  answer("aol://4950:0000010000|all: jazz ");
  ASSERT_NE(mdiChild("Member Directory"), 0u);
  const HWND results = mdiChild("Member Directory Search Results");
  const HWND list = windows.FindWindowExA(results, 0, "_AOL_Listbox", nullptr);
  const HWND more = windows.FindWindowExA(results, 0, "_AOL_Icon", nullptr);
  EXPECT_EQ(count(list), 20);
  EXPECT_EQ(readEntry(list, 0), "Member 1");
  std::vector<LRESULT> counts;
  for (int page = 0; page < 3; ++page) {
    click(more);
    loop.waitFor(DirectoryResultsWindow::kPageDelay);
    counts.push_back(count(list));
  }
  // The first page holds 20. The clicks then give 40, 45 with the last five, and 45 again because
  // nothing is left; that last click brings the dialog checked below.
  EXPECT_EQ(counts, (std::vector<LRESULT>{40, 45, 45}));
  // Entries count from 0, so 44 is the last of the 45, which shows that pages are added at the end
  // in order.
  EXPECT_EQ(readEntry(list, 44), "Member 45");
  EXPECT_NE(dialog(), 0u) << "asked for more with all listed";
}

// Boxes 1 to 5 are one choice; 6 and 7 toggle on their own. Saving closes the window, and the
// confirmation comes after.
TEST_F(AccountWindowsTest, PrivacyChoicesAreSavedAsClicked) {
  start();
  answer("buddylist");
  const HWND buddyLists = mdiChild("Buddy Lists");
  click(childNumber(buddyLists, "_AOL_Icon", 5));
  loop.waitFor(AccountWindows::kAnswerDelay);
  const HWND privacy = mdiChild("Privacy Preferences");
  ASSERT_NE(privacy, 0u);
  // Box 5 takes the choice over from box 1, box 7 goes on, and box 6 goes on and off again. That
  // leaves 0, 0, 0, 0, 1, 0, 1.
  for (const int box : {1, 5, 7, 6, 6}) click(childNumber(privacy, "_AOL_Checkbox", box));
  std::vector<LRESULT> checked;
  for (int box = 1; box <= 7; ++box) {
    checked.push_back(
        windows.SendMessageA(childNumber(privacy, "_AOL_Checkbox", box), BM_GETCHECK, 0, 0));
  }
  EXPECT_EQ(checked, (std::vector<LRESULT>{0, 0, 0, 0, 1, 0, 1}));
  click(childNumber(privacy, "_AOL_Icon", 4));
  loop.pumpEvents();
  EXPECT_FALSE(windows.IsWindow(privacy));
  // The events are handled but the delay has not passed, so the window is gone and the
  // confirmation is not there yet.
  EXPECT_EQ(dialog(), 0u);
  loop.waitFor(AccountWindows::kAnswerDelay);
  EXPECT_NE(dialog(), 0u);
  EXPECT_EQ(account().privacy(),
            (AccountWorld::PrivacyChoices{false, false, false, false, true, false, true}));
}

TEST_F(AccountWindowsTest, AnInstantMessageWindowIsOpenedOncePerPerson) {
  account().signOnMember("Bob", "");
  start();
  answer("aol://9293:Bob");
  // " BOB" is the same person as "Bob", so the open window is used again and the count stays at 3.
  answer("aol://9293: BOB");
  EXPECT_EQ(countChildren(mdi(), "AOL Child"), 3) << "welcome, room and one message window";
  answer("aol://9293:Cy");
  EXPECT_EQ(countChildren(mdi(), "AOL Child"), 4);
  // Both message windows have this caption, and the lookup gives Bob's. Once his is closed, the
  // same lookup further down finds Cy's.
  const HWND first = mdiChild("Send Instant Message");
  setText(windows.FindWindowExA(first, 0, "RICHCNTL", nullptr), "hi");
  click(childNumber(first, "_AOL_Icon", 9));
  loop.pumpEvents();
  EXPECT_FALSE(windows.IsWindow(first));
  EXPECT_EQ(account().instantMessagesSent(),
            (std::vector<std::pair<std::string, std::string>>{{"Bob", "hi"}}));
  // Cy is not signed on: the window stays, with the client's dialog.
  const HWND second = mdiChild("Send Instant Message");
  click(childNumber(second, "_AOL_Icon", 9));
  loop.pumpEvents();
  EXPECT_TRUE(windows.IsWindow(second));
  EXPECT_NE(dialog(), 0u);
}

TEST_F(AccountWindowsTest, UpUpEnterOnTheMembersMenuOpensTheProfileLookup) {
  start();
  HWND icon = 0;
  const HWND bar = windows.FindWindowExA(frame(), 0, "AOL Toolbar", nullptr);
  icon = childNumber(windows.FindWindowExA(bar, 0, "_AOL_Toolbar", nullptr), "_AOL_Icon", 10);
  click(icon);
  // An open menu is a top-level window of class #32768, so it is looked up without a parent.
  const HWND menu = windows.FindWindowA("#32768", nullptr);
  ASSERT_NE(menu, 0u);
  // Each key goes to the menu itself as a down and up pair.
  for (const WPARAM key : {VK_UP, VK_UP, VK_RETURN}) {
    windows.SendMessageA(menu, WM_KEYDOWN, key, 0);
    windows.SendMessageA(menu, WM_KEYUP, key, 0);
  }
  loop.waitFor(AccountWindows::kAnswerDelay);
  EXPECT_NE(mdiChild("Get a Member's Profile"), 0u);
}

TEST_F(AccountWindowsTest, AnUnansweredKeywordShowsNothing) {
  // Written in another case than the keyword below, which must still match.
  account().setUnanswered("BuddyList");
  start();
  answer("buddylist");
  // Waits well past the usual delay, so a late answer would be seen too.
  loop.waitFor(5.0);
  EXPECT_EQ(mdiChild("Buddy Lists"), 0u);
  // The whole list is compared: the keyword was noted as typed, and no other event came.
  EXPECT_EQ(events, std::vector<std::string>{"keyword \"buddylist\""});
}

}  // namespace
}  // namespace vantro::sim
