// The list shown over the room pane: the keys that scroll it stay within the list, Escape and q
// close it and tell its owner once, and no key typed while it is open reaches the input line.
#include "fullscreen/ListOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro::fullscreen {
namespace {

Key special(SpecialKey key) {
  return Key{0, key};
}
Key character(char32_t c) {
  return Key{c, SpecialKey::None};
}

std::vector<std::string> numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(TerminalListOverlayTest, EscapeOrQClosesItAndTellsItsOwnerOnce) {
  for (const char32_t closing : {U'\x1b', U'q', U'Q'}) {
    ListOverlay overlay;
    int closed = 0;
    overlay.open("Command list", numbered(3), [&closed] { ++closed; });
    EXPECT_TRUE(overlay.press(character(closing)));
    EXPECT_FALSE(overlay.isOpen());
    EXPECT_EQ(closed, 1);
    // Closed, it takes no more keys.
    EXPECT_FALSE(overlay.press(character(closing)));
    EXPECT_EQ(closed, 1);
  }
}

TEST(TerminalListOverlayTest, KeysWhileOpenAreTakenButCtrlCAndTheResizeGoOn) {
  ListOverlay overlay;
  overlay.open("MP3 list", numbered(3), nullptr);
  for (const Key key : {character(U'a'), character(U'\r'), special(SpecialKey::Left),
                        special(SpecialKey::Backspace), character(U'\t')}) {
    EXPECT_TRUE(overlay.press(key));
  }
  EXPECT_FALSE(overlay.press(character(3)));
  EXPECT_FALSE(overlay.press(special(SpecialKey::Resize)));
  EXPECT_TRUE(overlay.isOpen());
  // Closed by the program, its owner is not told (the window is already gone).
  overlay.close();
  EXPECT_FALSE(overlay.isOpen());
}

TEST(TerminalListOverlayTest, ScrollingStaysWithinTheList) {
  ListOverlay overlay;
  overlay.open("Command list", numbered(50), nullptr);
  // A split of a 24-row pane: the overlay's rows, a title among them, and five room rows.
  const ListOverlay::Split split = ListOverlay::split(Area{0, 0, 24, 80});
  EXPECT_EQ(split.overlay.height + split.room.height, 24);
  EXPECT_EQ(split.room.height, 5);
  const int listRows = split.overlay.height - 1;
  struct Step {
    Key key;
    int top;
  };
  // Pages keep one row of the last page in view.
  const std::vector<Step> steps = {
      {special(SpecialKey::Up), 0},
      {special(SpecialKey::Down), 1},
      {special(SpecialKey::PageDown), 1 + listRows - 1},
      {special(SpecialKey::End), 50 - listRows},
      {special(SpecialKey::Down), 50 - listRows},
      {special(SpecialKey::Home), 0},
      {special(SpecialKey::PageUp), 0},
  };
  overlay.fitTo(split.overlay.height);
  for (const Step& step : steps) {
    overlay.press(step.key);
    EXPECT_EQ(overlay.top(), step.top) << static_cast<int>(step.key.special);
  }
  // A list shorter than the overlay does not scroll at all.
  overlay.open("MP3 list", numbered(3), nullptr);
  overlay.press(special(SpecialKey::End));
  EXPECT_EQ(overlay.top(), 0);
}

TEST(TerminalListOverlayTest, ASmallPaneIsAllOverlay) {
  const ListOverlay::Split split = ListOverlay::split(Area{0, 0, 8, 40});
  EXPECT_EQ(split.overlay.height, 8);
  EXPECT_EQ(split.room.height, 0);
}

}  // namespace
}  // namespace vantro::fullscreen
