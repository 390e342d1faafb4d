// The keys of the full screen: what reaches the room, what ends the run, and what a waiting
// message box takes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fullscreen/Keyboard.h"
#include "fullscreen/TextCells.h"

namespace vantro::fullscreen {
namespace {

struct Left {};

class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() {
    KeyboardHooks hooks;
    hooks.send = [this](const std::string& line) { sent_.push_back(line); };
    hooks.endInput = [this] { ended_ = true; };
    hooks.leave = [] { throw Left{}; };
    hooks.pageRows = [] { return 3; };
    hooks.repaintAll = [] {};
    hooks.resized = [] {};
    hooks.promptWaiting = [this] { return boxKeys_.has_value(); };
    hooks.answerPrompt = [this](char32_t key) {
      if (boxKeys_->find(key) == std::u32string::npos) return false;
      answers_ += key;
      return true;
    };
    keyboard_.emplace(editor_, room_, hooks);
  }

  void type(std::u32string_view keys) {
    for (char32_t c : keys) keyboard_->press(Key{c, SpecialKey::None});
  }
  void press(SpecialKey key) { keyboard_->press(Key{0, key}); }
  std::string line() const { return editor_.utf8(); }

  LineEditor editor_{10};
  RoomPane room_{100};
  std::optional<Keyboard> keyboard_;
  std::vector<std::string> sent_;
  bool ended_ = false;
  std::optional<std::u32string> boxKeys_;
  std::u32string answers_;
};

TEST_F(KeyboardTest, EnterSendsTheWholeLineAndAnEmptyLineSendsNothing) {
  type(U"hello \u00e9t\u00e9\r\r");
  press(SpecialKey::Enter);
  EXPECT_EQ(sent_, (std::vector<std::string>{"hello \xc3\xa9t\xc3\xa9"}));
  EXPECT_EQ(line(), "");
}

// Ctrl-Space gives a NUL key: like any control character it does nothing to the line.
TEST_F(KeyboardTest, ANulKeyNeitherEndsNorEntersTheLine) {
  type(std::u32string(U"a") + U'\0' + U"b\r" + U'\0' + U"\r");
  EXPECT_EQ(sent_, (std::vector<std::string>{"ab"}));
  EXPECT_EQ(line(), "");
}

TEST_F(KeyboardTest, APasteOfSeveralLinesSendsEachLine) {
  type(U"first line\rsecond line\nthird");
  EXPECT_EQ(sent_, (std::vector<std::string>{"first line", "second line"}));
  EXPECT_EQ(line(), "third");
}

TEST_F(KeyboardTest, EditingKeysAndAltWordJumps) {
  type(U"one two three");
  type(
      U"\x1b"
      U"b");      // Alt-b
  type(U"\x17");  // Ctrl-W deletes "two "
  EXPECT_EQ(line(), "one three");
  press(SpecialKey::Home);
  type(
      U"\x1b"
      U"f!");  // Alt-f
  EXPECT_EQ(line(), "one! three");
  type(U"\x01[");  // Ctrl-A
  press(SpecialKey::End);
  type(U"]");
  press(SpecialKey::Backspace);
  type(U"\x7f>");
  EXPECT_EQ(line(), "[one! thre>");
  press(SpecialKey::CtrlLeft);
  type(U"\x0b");  // Ctrl-K
  EXPECT_EQ(line(), "[one! ");
}

TEST_F(KeyboardTest, CtrlDEndsTheInputOnlyOnAnEmptyLine) {
  type(U"ab");
  press(SpecialKey::Left);
  type(U"\x04");
  EXPECT_FALSE(ended_);
  EXPECT_EQ(line(), "a");
  type(U"\x15\x04");  // Ctrl-U, then Ctrl-D on the empty line
  EXPECT_TRUE(ended_);
}

TEST_F(KeyboardTest, CtrlCLeavesWhateverIsTyped) {
  type(U"half");
  EXPECT_THROW(type(U"\x03"), Left);
}

// Keys typed while a box waits are not lost: on an empty line the box's own keys answer it, and
// once a line is being written every key is the line's; Alt (Escape first) answers on any line.
TEST_F(KeyboardTest, AWaitingBoxTakesItsKeysOnlyOnAnEmptyLineOrWithAlt) {
  boxKeys_ = U"yn";
  type(U"hey");  // the first key is not the box's: the line starts, and the y is the line's
  EXPECT_EQ(answers_, U"");
  EXPECT_EQ(line(), "hey");
  type(U"\x1bn");  // Alt-n
  EXPECT_EQ(answers_, U"n");
  EXPECT_EQ(line(), "hey");
  type(U" you\r");
  EXPECT_EQ(sent_, (std::vector<std::string>{"hey you"}));
  type(U"y");  // on the empty line it answers
  EXPECT_EQ(answers_, U"ny");
  EXPECT_EQ(line(), "");
  boxKeys_.reset();
  type(U"y\r");
  EXPECT_EQ(sent_, (std::vector<std::string>{"hey you", "y"}));
}

// An OK box takes Enter on an empty line only: Enter on a written line sends it.
TEST_F(KeyboardTest, EnterOnAWrittenLineSendsItWhileABoxWaits) {
  boxKeys_ = U"\r";
  type(U"typed\r");
  EXPECT_EQ(sent_, (std::vector<std::string>{"typed"}));
  EXPECT_EQ(answers_, U"");
  type(U"\r");
  EXPECT_EQ(answers_, U"\r");
  EXPECT_EQ(sent_.size(), 1u);
}

TEST_F(KeyboardTest, HistoryComesBackWithUpAndDown) {
  type(U".play one\r.font?\r");
  press(SpecialKey::Up);
  press(SpecialKey::Up);
  EXPECT_EQ(line(), ".play one");
  press(SpecialKey::Down);
  EXPECT_EQ(line(), ".font?");
  type(U"\r");
  EXPECT_EQ(sent_.back(), ".font?");
}

}  // namespace
}  // namespace vantro::fullscreen
