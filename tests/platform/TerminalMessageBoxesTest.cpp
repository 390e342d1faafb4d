#include "platform/TerminalMessageBoxes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vantro::platform {
namespace {

struct Case {
  MessageBoxButtons buttons;
  std::string input;
  MessageBoxAnswer answer;
  int prompts;  // how many times the choices were shown
};

// Searches again from one past the last match, so overlapping matches would count too.
int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

// The closing bracket keeps these apart when counted: "[y/n]" is not found inside "[y/n/c]", nor
// "[ok]" inside "[ok/cancel]".
std::string_view choicesOf(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::Ok:
      return "[ok]";
    case MessageBoxButtons::OkCancel:
      return "[ok/cancel]";
    case MessageBoxButtons::YesNo:
      return "[y/n]";
    case MessageBoxButtons::YesNoCancel:
      return "[y/n/c]";
  }
  return "";
}

TEST(TerminalMessageBoxesTest, Answers) {
  using B = MessageBoxButtons;
  using A = MessageBoxAnswer;
  // A refused line costs one more prompt. In "maybe\n\nok\nn\n" three lines are refused, the empty
  // one among them, and the fourth prompt gets "n". In "what\n" the second prompt meets the end of
  // input and falls back to No. Case, blanks around the word and a '\r' before the line end make
  // no difference.
  const std::vector<Case> cases = {
      {B::YesNo, "y\n", A::Yes, 1},
      {B::YesNo, "YES\n", A::Yes, 1},
      {B::YesNo, "  No \r\n", A::No, 1},
      {B::YesNo, "maybe\n\nok\nn\n", A::No, 4},  // anything else, and "ok" on a Yes/No box
      {B::YesNo, "", A::No, 1},                  // end of input: the safe way out
      {B::YesNo, "what\n", A::No, 2},
      {B::YesNoCancel, "c\n", A::Cancel, 1},
      {B::YesNoCancel, "Cancel\n", A::Cancel, 1},
      {B::YesNoCancel, "y\n", A::Yes, 1},
      {B::YesNoCancel, "", A::Cancel, 1},
      {B::Ok, "o\n", A::Ok, 1},
      {B::Ok, "OK\n", A::Ok, 1},
      {B::Ok, "y\nok\n", A::Ok, 2},
      {B::Ok, "", A::Ok, 1},  // end of input: the only button
      {B::OkCancel, "cancel\n", A::Cancel, 1},
      {B::OkCancel, "ok", A::Ok, 1},  // a last line without a line end still counts
      {B::OkCancel, "", A::Cancel, 1},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    TerminalMessageBoxes boxes(in, out);
    EXPECT_EQ(answerName(boxes.show("Are you Online???", "vantro player2k", c.buttons,
                                    MessageBoxIcon::Question)),
              answerName(c.answer))
        << buttonsName(c.buttons) << " with input '" << c.input << "'";
    EXPECT_EQ(count(out.str(), std::string(choicesOf(c.buttons))), c.prompts)
        << buttonsName(c.buttons) << " with input '" << c.input << "'";
  }
}

TEST(TerminalMessageBoxesTest, LinesThatAnswerNothingAreHandedOnInOrder) {
  std::istringstream in("hello\nok\n\n y \nafter\n");
  std::ostringstream out;
  TerminalMessageBoxes boxes(in, out);
  std::vector<std::string> other;
  boxes.setOtherLines([&other](const std::string& line) { other.push_back(line); });
  EXPECT_EQ(boxes.show("Are you Online???", "t", MessageBoxButtons::YesNo, MessageBoxIcon::None),
            MessageBoxAnswer::Yes);
  // "ok" answers no Yes/No box: it is a line like any other.
  EXPECT_EQ(other, (std::vector<std::string>{"hello", "ok", ""}));
}

TEST(TerminalMessageBoxesTest, ShowsTitleIconAndText) {
  std::istringstream in("ok\n");
  std::ostringstream out;
  TerminalMessageBoxes boxes(in, out);
  boxes.show("No file to play", "Error", MessageBoxButtons::Ok, MessageBoxIcon::Critical);
  const std::string shown = out.str();
  EXPECT_NE(shown.find("Error"), std::string::npos);
  EXPECT_NE(shown.find("No file to play"), std::string::npos);
  EXPECT_NE(shown.find("(x)"), std::string::npos);
  // The title has to come before the text in the output.
  EXPECT_LT(shown.find("Error"), shown.find("No file to play"));
}

TEST(TerminalMessageBoxesTest, Names) {
  EXPECT_EQ(buttonsName(MessageBoxButtons::Ok), "ok");
  EXPECT_EQ(buttonsName(MessageBoxButtons::OkCancel), "ok-cancel");
  EXPECT_EQ(buttonsName(MessageBoxButtons::YesNo), "yes-no");
  EXPECT_EQ(buttonsName(MessageBoxButtons::YesNoCancel), "yes-no-cancel");
  EXPECT_EQ(answerName(MessageBoxAnswer::Ok), "ok");
  EXPECT_EQ(answerName(MessageBoxAnswer::Cancel), "cancel");
  EXPECT_EQ(answerName(MessageBoxAnswer::Yes), "yes");
  EXPECT_EQ(answerName(MessageBoxAnswer::No), "no");
}

}  // namespace
}  // namespace vantro::platform
