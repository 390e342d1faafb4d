// The terminal front end as a person uses it: lines typed are read on a thread of their own and
// reach the room, the bot answers, and the end of input or `.exit` ends the run. It runs on the
// real clock (it is the program's front end), so every wait here is for a condition the run
// reaches by itself.
#include "line/LineFrontEnd.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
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
    return line::runLineMode(options_, in, out_, errors_, false);
  }

  TempFolder home_;
  SessionOptions options_;
  std::ostringstream out_;
  std::ostringstream errors_;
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

// Without --online the first line answers the start-up question. A line that is no answer is
// not silently taken for one: the person hears why, and it goes to the room as typed.
TEST_F(TerminalFrontEndTest, ALineThatAnswersNoQuestionIsNamedOnTheErrorsAndTheRestRuns) {
  options_.online.reset();
  EXPECT_EQ(run(".font?\nmaybe\ny\n.font?\n"), 0);
  const std::string shown = out_.str();
  const std::string errors = errors_.str();
  for (const char* refused : {"\".font?\" is no answer", "\"maybe\" is no answer"}) {
    EXPECT_NE(errors.find(refused), std::string::npos) << errors;
  }
  EXPECT_NE(errors.find("\"Are you Online???\""), std::string::npos) << errors;
  EXPECT_NE(errors.find("--online yes|no"), std::string::npos) << errors;
  // Every line but the answer reaches the room once, in the order typed.
  const std::size_t first = shown.find("Me: .font?\n");
  const std::size_t maybe = shown.find("Me: maybe\n");
  ASSERT_NE(first, std::string::npos) << shown;
  ASSERT_NE(maybe, std::string::npos) << shown;
  const std::size_t second = shown.find("Me: .font?\n", first + 1);
  ASSERT_NE(second, std::string::npos) << shown;
  EXPECT_LT(first, maybe);
  EXPECT_LT(maybe, second);
  EXPECT_EQ(shown.find("Me: .font?\n", second + 1), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Me: y\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" current font [Arial]\n"), std::string::npos) << shown;
}

// An input that ends while the question waits leaves nobody to answer it: the program ends with
// an error that says how to answer it beforehand, and the bot never starts on a guess.
TEST_F(TerminalFrontEndTest, AnInputThatEndsBeforeTheAnswerEndsWithAnErrorNamingOnline) {
  options_.online.reset();
  for (const std::string typed : {"", ".font?\n", "\n\n"}) {
    out_.str("");
    errors_.str("");
    EXPECT_EQ(run(typed), line::kUnansweredQuestion) << typed;
    EXPECT_NE(line::kUnansweredQuestion, 0);
    const std::string errors = errors_.str();
    EXPECT_NE(errors.find("the input ended before \"Are you Online???\" was answered"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("--online yes|no"), std::string::npos) << errors;
    EXPECT_EQ(out_.str().find("loaded by"), std::string::npos) << out_.str();
  }
}

// Count of `part` in `text`.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// What start-up finds wrong is said once on the event line in plain words; the room's replies
// stay as they were, and the commands still run.
TEST_F(TerminalFrontEndTest, StartUpProblemsAreToldOnceAndTheRepliesStayAsTheyWere) {
  struct Case {
    const char* name;
    std::string ini;  // dIr3.ini's content; empty: dIr3.ini is a folder
    std::string typed;
    std::string told;   // the event line
    std::string reply;  // a reply that still comes
  };
  const std::string noFolder = (home_ / "gone").string();
  const Case cases[] = {
      {"a music folder that is not there",
       "[trig]\r\ntig=.\r\n[dIr3dir]\r\ndir=" + noFolder + "\r\n", ".play light\n.mp3?\n",
       "* the music folder " + noFolder +
           " does not exist, so there are no songs to play; set one with .setdir FOLDER\n",
       "  [ light] not found\n"},
      {"no music folder set", "[trig]\r\ntig=.\r\n", ".mp3?\n",
       "* no music folder is set, so there are no songs to play; set one with .setdir FOLDER\n",
       " total number of mp3s [0]\n"},
      {"a settings file that cannot be read", "", "mp3?\n",
       "* could not read dIr3.ini (is a directory): every setting reads as empty, the command "
       "prefix too, so commands are typed without one (cmds, play light)\n",
       " total number of mp3s [0]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder home;
    if (c.ini.empty()) {
      std::filesystem::create_directory(home / "dIr3.ini");
    } else {
      home.put("dIr3.ini", c.ini);
    }
    options_.home = home.path();
    out_.str("");
    EXPECT_EQ(run(c.typed), 0);
    const std::string shown = out_.str();
    EXPECT_EQ(occurrences(shown, c.told), 1u) << shown;
    EXPECT_NE(shown.find(c.reply), std::string::npos) << shown;
    EXPECT_EQ(errors_.str(), "");
  }
}

// A file named like a song that is no MP3: the room hears what it always heard, and the event
// line says once why nothing plays, however often it is tried.
TEST_F(TerminalFrontEndTest, ASongThatIsNoMp3IsToldOnceOnTheEventLine) {
  std::filesystem::create_directory(home_ / "music");
  home_.put("music/Zed - Fake Song.mp3", "this is text, not sound\n");
  home_.put("dIr3.ini",
            "[trig]\r\ntig=.\r\n[dIr3dir]\r\ndir=" + (home_ / "music").string() + "\r\n");
  EXPECT_EQ(run(".play fake\n.play fake\n"), 0);
  const std::string shown = out_.str();
  EXPECT_EQ(occurrences(shown,
                        "* could not play Zed - Fake Song.mp3: the file is no MP3 the player can "
                        "decode\n"),
            1u)
      << shown;
  EXPECT_EQ(occurrences(shown, " now playing [Fake Song] Artist: [Zed]\n"), 2u) << shown;
}

// The bot's windows are named by what they are on the event line, not by their form names.
TEST_F(TerminalFrontEndTest, EventLinesNameTheWindowsByWhatTheyAre) {
  EXPECT_EQ(run(".cmds\n"), 0);
  const std::string shown = out_.str();
  EXPECT_NE(shown.find("* command list shown\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Form"), std::string::npos) << shown;
}

// The client's own commands: /me says an action, /help lists the commands, a slash word the
// client does not know is refused aloud instead of said, and /quit leaves once the lines typed
// before it are out; what comes after it is not typed.
TEST_F(TerminalFrontEndTest, SlashCommandsActHelpRefuseAndQuit) {
  EXPECT_EQ(run("/me waves\n/help\n/join #x\n//slash\n.font?\n/quit\nafter quit\n"), 0);
  const std::string shown = out_.str();
  EXPECT_NE(shown.find("* Me waves\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("* command list shown\n*   .acolor x: sets the ascii color\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("*   .vol x:   x is the vol number \n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("* no such command /join: the client knows /me TEXT, /help and /quit"),
            std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("#x"), shown.find("/join #x")) << "the refused line is not said";
  EXPECT_NE(shown.find("Me: /slash\n"), std::string::npos) << shown;
  // The line before /quit is answered; the one after it never typed.
  EXPECT_NE(shown.find(" current font [Arial]\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("after quit"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Me: /"), shown.find("Me: /slash")) << shown;
}

// .cmds and .viewmp3 in line mode print the lists under their event lines.
TEST_F(TerminalFrontEndTest, TheCommandListAndTheMp3ListArePrinted) {
  std::filesystem::create_directory(home_ / "music");
  home_.put("music/Zed - Song.mp3", "");
  home_.put("dIr3.ini",
            "[trig]\r\ntig=.\r\n[dIr3dir]\r\ndir=" + (home_ / "music").string() + "\r\n");
  EXPECT_EQ(run(".viewmp3\n.cmds\n"), 0);
  const std::string shown = out_.str();
  EXPECT_NE(shown.find("* MP3 list shown\n*   Zed - Song.mp3\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("* command list shown\n*   .acolor x: sets the ascii color\n"),
            std::string::npos)
      << shown;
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
