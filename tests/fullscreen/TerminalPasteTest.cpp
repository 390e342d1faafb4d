// A block the terminal marks as pasted is known as one: all of it goes into the input line as
// text, its line breaks send the lines before them in order, no key inside it acts (not Ctrl-C,
// not a waiting box's answer), and the front end may take the block as a unit first.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fullscreen/Keyboard.h"
#include "fullscreen/PastedBlock.h"

namespace vantro::fullscreen {
namespace {

using Lines = std::vector<std::string>;

TEST(PastedBlock, BreaksAtEveryKindOfLineEndOnce) {
  struct Case {
    std::u32string text;
    std::vector<std::u32string> pieces;
  };
  const std::vector<Case> cases = {
      {U"one", {U"one"}},
      {U"a\r\nb\rc\nd", {U"a", U"b", U"c", U"d"}},
      {U"a\n\nb\r\n", {U"a", U"", U"b", U""}},
      {U"\r\r\n\n", {U"", U"", U"", U""}},  // CR, CR LF, LF: three breaks
  };
  for (const Case& c : cases) {
    PastedBlock block(100);
    for (char32_t ch : c.text) EXPECT_TRUE(block.add(ch));
    EXPECT_EQ(block.pieces(), c.pieces);
    EXPECT_EQ(block.lineBreaks(), c.pieces.size() - 1);
  }
  PastedBlock full(2);
  EXPECT_TRUE(full.add(U'a'));
  EXPECT_TRUE(full.add(U'\r'));
  EXPECT_TRUE(full.add(U'\n')) << "the LF of a CR LF takes no room of its own";
  EXPECT_FALSE(full.add(U'b'));
  EXPECT_EQ(full.pieces(), (std::vector<std::u32string>{U"a", U""}));
}

class PasteTest : public ::testing::Test {
 protected:
  explicit PasteTest(std::size_t pasteCharacters = Keyboard::kPasteCharacters) {
    hooks_.send = [this](const std::string& line) { sent.push_back(line); };
    hooks_.endInput = [this] { ended = true; };
    hooks_.leave = [this] { left = true; };
    hooks_.pageRows = [] { return 3; };
    hooks_.repaintAll = [] {};
    hooks_.resized = [] {};
    hooks_.promptWaiting = [this] { return boxWaiting; };
    hooks_.answerPrompt = [this](char32_t key) {
      if (key != U'y' && key != U'\r') return false;
      ++answers;
      return true;
    };
    pasteCharacters_ = pasteCharacters;
  }

  Keyboard& keyboard() {
    if (!keyboard_) keyboard_.emplace(editor_, room_, hooks_, pasteCharacters_);
    return *keyboard_;
  }
  void type(std::u32string_view keys) {
    for (char32_t c : keys) keyboard().press(Key{c, SpecialKey::None});
  }
  void press(SpecialKey key) { keyboard().press(Key{0, key}); }
  void paste(std::u32string_view text) {
    press(SpecialKey::PasteStart);
    type(text);
    press(SpecialKey::PasteEnd);
  }
  std::string line() const { return editor_.utf8(); }

  KeyboardHooks hooks_;
  Lines sent;
  bool ended = false;
  bool left = false;
  bool boxWaiting = false;
  int answers = 0;

 private:
  std::size_t pasteCharacters_;
  LineEditor editor_{10};
  RoomPane room_{100};
  std::optional<Keyboard> keyboard_;
};

TEST_F(PasteTest, TheBlockGoesIntoTheLineAndEachBreakSendsTheLineBeforeItInOrder) {
  type(U"say: ");
  paste(U"one\r\ntwo\r\n\r\nthree\nfour");
  EXPECT_EQ(sent, (Lines{"say: one", "two", "three"})) << "an empty line sends nothing";
  EXPECT_EQ(line(), "four");
  type(U"!\r");
  EXPECT_EQ(sent.back(), "four!");
}

TEST_F(PasteTest, NoKeyInsideAPasteActs) {
  boxWaiting = true;
  // y and Enter would answer the box on an empty line; Ctrl-C would leave, Ctrl-D end the input,
  // Escape b move a word; an arrow key's sequence is no text.
  press(SpecialKey::PasteStart);
  type(
      U"y\x03\x04\x1b"
      U"b");
  press(SpecialKey::Up);
  press(SpecialKey::Enter);
  type(U"yes");
  press(SpecialKey::PasteEnd);
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(left);
  EXPECT_FALSE(ended);
  EXPECT_EQ(sent, (Lines{"yb"}));
  EXPECT_EQ(line(), "yes");
  // Once the paste has ended, keys act again.
  type(U"\x03");
  EXPECT_TRUE(left);
}

TEST_F(PasteTest, TheFrontEndMayTakeTheBlockAsAUnitAndHandItBackLater) {
  std::vector<PastedBlock> held;
  hooks_.pasted = [&held](const PastedBlock& block) { held.push_back(block); };
  paste(U"first\nsecond\nthird");
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].lineBreaks(), 2u);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(line(), "");
  keyboard().paste(held[0]);
  EXPECT_EQ(sent, (Lines{"first", "second"}));
  EXPECT_EQ(line(), "third");
}

TEST_F(PasteTest, APasteWhoseEndNeverComesIsHandedOnWhenAskedAndKeysActAgain) {
  press(SpecialKey::PasteStart);
  type(U"half\rway");
  EXPECT_TRUE(keyboard().pasting());
  keyboard().endPaste();
  EXPECT_FALSE(keyboard().pasting());
  EXPECT_EQ(sent, (Lines{"half"}));
  type(U"\r");
  EXPECT_EQ(sent, (Lines{"half", "way"}));
  // An end mark on its own does nothing.
  press(SpecialKey::PasteEnd);
  EXPECT_EQ(line(), "");
}

class SmallPasteTest : public PasteTest {
 protected:
  SmallPasteTest() : PasteTest(4) {}
};

TEST_F(SmallPasteTest, APasteLongerThanABlockGoesOnInBlocksWithNothingLost) {
  std::vector<PastedBlock> blocks;
  hooks_.pasted = [this, &blocks](const PastedBlock& block) {
    blocks.push_back(block);
    keyboard().paste(block);
  };
  paste(U"abcdefgh\nij\n");
  EXPECT_EQ(blocks.size(), 3u);
  EXPECT_EQ(sent, (Lines{"abcdefgh", "ij"}));
  EXPECT_EQ(line(), "");
}

}  // namespace
}  // namespace vantro::fullscreen
