// The toolbar's icons and the popup menus they open, driven as a bot drives them: a click posted
// to icon N (child numbering), a wait for a shown "#32768" window, a character posted to it.
#include "sim/ClientToolbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFixture.h"

namespace vantro::sim {
namespace {

// Every test starts signed on as "Me". The handlers made by entries() write into `picked` through
// `this`, so a test reads `picked` after the menu has acted.
class ClientToolbarTest : public ClientFixture {
 protected:
  ClientToolbarTest() { startAs("Me"); }

  ClientToolbar& toolbar() { return *client.windows().toolbar(); }
  // Icon `number` by the client's child numbering: the first "_AOL_Icon" is number 1.
  HWND iconNumber(int number) const {
    const HWND bar = windows.FindWindowExA(frame(), 0, "AOL Toolbar", nullptr);
    const HWND inner = windows.FindWindowExA(bar, 0, "_AOL_Toolbar", nullptr);
    HWND icon = 0;
    // Each search starts after the icon found last, so number 3 takes three steps and number 0
    // takes none and gives 0. One past the last icon also gives 0. A search after 0 begins at the
    // first child again, so a still larger number would wrap round to the first icons.
    for (int i = 0; i < number; ++i)
      icon = windows.FindWindowExA(inner, icon, "_AOL_Icon", nullptr);
    return icon;
  }
  HWND openMenu() const {
    const HWND menu = windows.FindWindowA("#32768", nullptr);
    // A hidden menu window counts as no menu, so callers need only compare with 0.
    return windows.IsWindowVisible(menu) ? menu : 0;
  }
  // Posts a click and pumps until a menu shows; false when none does.
  bool clickAndWaitForMenu(int icon) {
    // Posted messages wait in the queue: nothing opens until the loop below pumps them.
    windows.PostMessageA(iconNumber(icon), WM_LBUTTONDOWN, 0, 0);
    windows.PostMessageA(iconNumber(icon), WM_LBUTTONUP, 0, 0);
    // Five passes bound the wait for an icon that opens nothing. A menu that was open before the
    // click would satisfy the check too, so a test that replaces one menu with another must
    // compare handles.
    for (int pass = 0; pass < 5; ++pass) {
      loop.pumpEvents();
      if (openMenu() != 0) return true;
    }
    return false;
  }

  std::vector<std::string> picked;
  // The handlers run long after this call returns, so they hold their own copy of `menu`. One
  // letter is upper case and the other lower case, which lets the pick cases try both directions
  // of case folding.
  std::vector<MenuEntry> entries(const std::string& menu) {
    return {{'R', "Read Mail", [this, menu] { picked.push_back(menu + ":read"); }},
            {'w', "Write Mail", [this, menu] { picked.push_back(menu + ":write"); }}};
  }
};

TEST_F(ClientToolbarTest, IconsAreNumberedAsTheClientsChildNumberingCountsThem) {
  for (int number = 1; number <= ClientToolbar::kIcons; ++number) {
    EXPECT_EQ(toolbar().icon(number), iconNumber(number)) << number;
  }
  // Numbers outside 1 to kIcons give 0 and not a neighbouring icon.
  EXPECT_EQ(toolbar().icon(0), 0u);
  EXPECT_EQ(toolbar().icon(ClientToolbar::kIcons + 1), 0u);
}

TEST_F(ClientToolbarTest, NoMenuIsOpenUntilAnIconWithOneIsClicked) {
  EXPECT_EQ(windows.FindWindowA("#32768", nullptr), 0u);
  EXPECT_FALSE(clickAndWaitForMenu(5)) << "icon 5 has no menu yet";
  toolbar().attachMenu(5, entries("mail"));
  // Attaching only stores the entries; the "#32768" window comes with the click.
  EXPECT_EQ(windows.FindWindowA("#32768", nullptr), 0u);
  // The menu belongs to icon 5 alone, so its neighbour still opens nothing.
  EXPECT_FALSE(clickAndWaitForMenu(4));
  EXPECT_TRUE(clickAndWaitForMenu(5));
  EXPECT_EQ(windows.GetParent(openMenu()), 0u) << "a top-level window";
}

struct PickCase {
  WPARAM character;
  std::vector<std::string> picked;
  // False after a pick and after Escape; true when the character matches no entry.
  bool stillOpen;
};

class MenuPick : public ClientToolbarTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(MenuPick, ACharacterPicksTheEntryWithThatLetter) {
  toolbar().attachMenu(3, entries("mail"));
  ASSERT_TRUE(clickAndWaitForMenu(3));
  // The handle is kept from before the character, because openMenu() gives 0 once the menu closes
  // and could not show whether the window was destroyed or only hidden.
  const HWND menu = openMenu();
  EXPECT_TRUE(windows.PostMessageA(menu, WM_CHAR, GetParam().character, 0));
  loop.pumpEvents();
  EXPECT_EQ(picked, GetParam().picked);
  EXPECT_EQ(openMenu() != 0, GetParam().stillOpen);
  EXPECT_EQ(windows.IsWindow(menu) != 0, GetParam().stillOpen) << "a closed menu is gone";
}

// 'r' finds the entry lettered 'R' and 'W' the one lettered 'w', so case does not matter. 0x1B,
// Escape, closes without a pick. 0xE9 lies outside ASCII and must be passed over like 'x'.
INSTANTIATE_TEST_SUITE_P(Cases, MenuPick,
                         ::testing::Values(PickCase{'r', {"mail:read"}, false},
                                           PickCase{'R', {"mail:read"}, false},
                                           PickCase{'W', {"mail:write"}, false},
                                           PickCase{'x', {}, true}, PickCase{0x1B, {}, false},
                                           PickCase{0xE9, {}, true}));

// The keys a bot presses on an open menu (each as key down then key up, posted), and what they
// pick from a menu of four entries.
struct KeyCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<WPARAM> keys;
  std::vector<std::string> picked;
  bool stillOpen;
};

class MenuKeys : public ClientToolbarTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, UpDownAndEnterPickTheHighlightedEntry) {
  std::vector<MenuEntry> four;
  for (const char* caption : {"first", "second", "third", "last"}) {
    // The handler copies only the pointer, which stays valid because the captions are string
    // literals.
    four.push_back({caption[0], caption, [this, caption] { picked.push_back(caption); }});
  }
  toolbar().attachMenu(5, four);
  ASSERT_TRUE(clickAndWaitForMenu(5));
  const HWND menu = openMenu();
  // The whole sequence is queued before one pump, so the menu gets the keys in order with no
  // chance for the test to step in between.
  for (const WPARAM key : GetParam().keys) {
    windows.PostMessageA(menu, WM_KEYDOWN, key, 0);
    windows.PostMessageA(menu, WM_KEYUP, key, 0);
  }
  loop.pumpEvents();
  EXPECT_EQ(picked, GetParam().picked);
  EXPECT_EQ(openMenu() != 0, GetParam().stillOpen);
}

constexpr WPARAM kDown = 0x28;

// Nothing is highlighted at first: Up then goes to the last entry and Down to the first. Up, Up,
// Enter therefore goes last, third, and picks "third"; Up, Down wraps from the last entry to
// "first".
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuKeys,
    ::testing::Values(
        KeyCase{
            "UpUpEnterPicksTheSecondFromTheBottom", {VK_UP, VK_UP, VK_RETURN}, {"third"}, false},
        KeyCase{"DownEnterPicksTheFirst", {kDown, VK_RETURN}, {"first"}, false},
        KeyCase{"UpWrapsRoundFromTheFirst", {kDown, VK_UP, VK_RETURN}, {"last"}, false},
        KeyCase{"DownWrapsRoundFromTheLast", {VK_UP, kDown, VK_RETURN}, {"first"}, false},
        KeyCase{"EnterWithNothingHighlightedOnlyCloses", {VK_RETURN}, {}, false},
        KeyCase{"ArrowsAloneLeaveItOpen", {VK_UP, VK_UP}, {}, true}),
    [](const ::testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });

TEST_F(ClientToolbarTest, OpeningOneMenuClosesTheOther) {
  toolbar().attachMenu(3, entries("mail"));
  toolbar().attachMenu(10, entries("members"));
  ASSERT_TRUE(clickAndWaitForMenu(3));
  const HWND first = openMenu();
  ASSERT_TRUE(clickAndWaitForMenu(10));
  // The first menu's window is destroyed, not just hidden, when the second opens.
  EXPECT_FALSE(windows.IsWindow(first));
  windows.SendMessageA(openMenu(), WM_CHAR, 'w', 0);
  EXPECT_EQ(picked, std::vector<std::string>{"members:write"});
}

TEST_F(ClientToolbarTest, AnEntryActsAfterItsMenuIsGone) {
  // The handler sets this while SendMessageA is still running, so it tells whether the window was
  // gone before the entry acted and not merely afterwards.
  bool menuGoneWhenPicked = false;
  toolbar().attachMenu(10, {{'p', "Get a Member's Profile", [&] {
                               menuGoneWhenPicked = windows.FindWindowA("#32768", nullptr) == 0;
                             }}});
  ASSERT_TRUE(clickAndWaitForMenu(10));
  windows.SendMessageA(openMenu(), WM_CHAR, 'p', 0);
  EXPECT_TRUE(menuGoneWhenPicked);
}

TEST_F(ClientToolbarTest, AClosedMenuOpensAgain) {
  toolbar().attachMenu(3, entries("mail"));
  ASSERT_TRUE(clickAndWaitForMenu(3));
  // Closing destroys the window but leaves the entries attached: the next click opens the menu
  // without another attachMenu().
  windows.SendMessageA(openMenu(), WM_CLOSE, 0, 0);
  EXPECT_EQ(openMenu(), 0u);
  ASSERT_TRUE(clickAndWaitForMenu(3));
  windows.SendMessageA(openMenu(), WM_CHAR, 'r', 0);
  EXPECT_EQ(picked, std::vector<std::string>{"mail:read"});
}

// --- the keyword box ----------------------------------------------------------------------------

TEST_F(ClientToolbarTest, TheKeywordBoxTakesWhatItHoldsOnEnterWithoutTheBlanksAround) {
  std::vector<std::string> events;
  client.onEvent = [&](const std::string& event) { events.push_back(event); };
  const HWND box = keywordBox();
  // As a bot goes to a keyword: the text set, a blank typed, Enter typed.
  setText(box, "  buddylist");
  typeCharacter(box, VK_SPACE);
  // Blanks stay in the box as typed; they are dropped only from the keyword that Enter takes.
  EXPECT_EQ(textOf(box), "  buddylist ");
  typeCharacter(box, VK_RETURN);
  // As a person types: characters one by one, a mistake taken back.
  for (WPARAM c : std::vector<WPARAM>{'n', 'e', 'x', 8, 'w', 's'}) typeCharacter(box, c);
  // Code 8 is a backspace and takes back the 'x'. That the box holds just "news" also shows that
  // the Enter before had emptied it.
  EXPECT_EQ(textOf(box), "news");
  typeCharacter(box, VK_RETURN);
  // Enter on blanks alone goes nowhere.
  setText(box, "   ");
  typeCharacter(box, VK_RETURN);
  EXPECT_EQ(textOf(box), "");
  EXPECT_EQ(events, (std::vector<std::string>{"keyword \"buddylist\"", "keyword \"news\""}));
}

}  // namespace
}  // namespace vantro::sim
