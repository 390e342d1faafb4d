// The terminal front end as a person uses it: lines typed are read on a thread of their own and
// reach the room, the bot answers, and the end of input or `.exit` ends the run. It runs on the
// real clock (it is the program's front end), so every wait here is for a condition the run
// reaches by itself.
#include "line/LineFrontEnd.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>
#include <string>

#include "../support/TempFolder.h"

namespace vantro::program {
namespace {

using platform::testutil::TempFolder;

class TerminalFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    home_.put("dIr3.ini", "[trig]\r\ntig=.\r\n[font]\r\nfoo=Arial\r\n");
    options_.home = home_.path();
    options_.online = true;
    options_.world.members = {"Bob"};
    options_.world.greeting = "";
  }

  int run(const std::string& typed) {
    std::istringstream in(typed);
    return line::runLineMode(options_, in, out_, false);
  }

  TempFolder home_;
  SessionOptions options_;
  std::ostringstream out_;
};

TEST_F(TerminalFrontEndTest, TypedLinesReachTheRoomAndTheBotAnswers) {
  EXPECT_EQ(run(".font?\nhello room\n"), 0);
  const std::string shown = out_.str();
  EXPECT_NE(shown.find("Me: .font?\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" current font [Arial]\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Me: hello room\n"), std::string::npos) << shown;
  // The reply comes before the next line typed.
  EXPECT_LT(shown.find(" current font [Arial]"), shown.find("Me: hello room")) << shown;
}

TEST_F(TerminalFrontEndTest, ExitEndsTheRunWhileInputIsStillOpen) {
  EXPECT_EQ(run(".exit\n.font?\n"), 0);
  const std::string shown = out_.str();
  EXPECT_NE(shown.find("unloaded by"), std::string::npos) << shown;
  EXPECT_EQ(shown.find(" current font ["), std::string::npos) << shown;
}

TEST_F(TerminalFrontEndTest, TheStartUpQuestionIsAnsweredFromTheInput) {
  options_.online.reset();
  EXPECT_EQ(run("y\n.font?\n"), 0);
  const std::string shown = out_.str();
  EXPECT_NE(shown.find("Are you Online???"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" current font [Arial]\n"), std::string::npos) << shown;
}

// Lines typed while the box waits that do not answer it are not lost: they reach the room in the
// order typed, once the bot has started, and the box still takes its answer.
TEST_F(TerminalFrontEndTest, LinesThatDoNotAnswerAWaitingBoxGoToTheRoomInOrder) {
  options_.online.reset();
  EXPECT_EQ(run("hello there\nmaybe later\ny\n.font?\nbye\n"), 0);
  const std::string shown = out_.str();
  const std::size_t first = shown.find("Me: hello there\n");
  const std::size_t second = shown.find("Me: maybe later\n");
  const std::size_t reply = shown.find(" current font [Arial]\n");
  const std::size_t last = shown.find("Me: bye\n");
  ASSERT_NE(first, std::string::npos) << shown;
  ASSERT_NE(second, std::string::npos) << shown;
  ASSERT_NE(reply, std::string::npos) << shown;
  ASSERT_NE(last, std::string::npos) << shown;
  EXPECT_LT(first, second) << shown;
  EXPECT_LT(second, reply) << shown;
  EXPECT_LT(reply, last) << shown;
  EXPECT_EQ(shown.find("Me: y\n"), std::string::npos) << "the answer is the box's" << shown;
  EXPECT_EQ(shown.find("Me: hello there\n", first + 1), std::string::npos) << "once" << shown;
}

// Piped input may hold anything: a line with a NUL byte is typed up to it and the person is told,
// an empty line is passed over, and the lines after them are typed and the run ends at the end
// of the input.
TEST_F(TerminalFrontEndTest, ALineWithANulByteIsTypedUpToItAndTheLinesAfterItGoOn) {
  using namespace std::string_literals;
  EXPECT_EQ(run(".font?\na\0b\n\n\0\n.font?\n"s), 0);
  const std::string shown = out_.str();
  EXPECT_NE(shown.find("* line typed up to its NUL byte: \"a\"\n"), std::string::npos) << shown;
  const std::size_t cut = shown.find("Me: a\n");
  ASSERT_NE(cut, std::string::npos) << shown;
  EXPECT_EQ(shown.find('\0'), std::string::npos) << "nothing past a NUL reaches the room";
  // The second .font? is typed after the cut line, and answered.
  const std::size_t second = shown.find("Me: .font?\n", cut);
  ASSERT_NE(second, std::string::npos) << shown;
  EXPECT_NE(shown.find(" current font [Arial]\n", second), std::string::npos) << shown;
}

}  // namespace
}  // namespace vantro::program
