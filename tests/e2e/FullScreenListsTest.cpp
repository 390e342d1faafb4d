// What a newcomer does first in the full-screen terminal, in a real terminal (tmux): .cmds and
// .viewmp3 show their lists over the room while the room goes on, Escape or q closes them and the
// line typed meanwhile is still there to send; Tab completes command words and nicks; /me says an
// action and /quit leaves.
#include <gtest/gtest.h>

#include <string>

#include "../support/TempFolder.h"
#include "../support/TestPaths.h"
#include "../support/TmuxTerminal.h"

namespace vantro::program {
namespace {

using platform::testutil::TempFolder;
using platform::testutil::TmuxTerminal;
using Rows = TmuxTerminal::Rows;

class FullScreenListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::found()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::create_directory(home_ / "music");
    home_.put("music/Tester - Short Beep.mp3", "");
    home_.put("dIr3.ini",
              "[trig]\r\ntig=.\r\n[dIr3dir]\r\ndir=" + (home_ / "music").string() + "\r\n");
    ASSERT_TRUE(terminal_.start(
        100, 30,
        {platform::testutil::vantroProgram(), "--home", home_.path().string(), "--online", "yes"},
        {"SDL_AUDIODRIVER=dummy"}));
    const Rows rows = terminal_.waitForText("Bob: hi all");
    ASSERT_TRUE(TmuxTerminal::shows(rows, "Bob: hi all")) << TmuxTerminal::joined(rows);
  }

  TempFolder home_;
  TmuxTerminal terminal_{"vantro-lists"};
};

TEST_F(FullScreenListsTest, TheCommandListShowsOverTheRoomAndEscapeClosesItTheLineKept) {
  // The draft is typed at once, before the bot has answered: the list opens over it.
  terminal_.type(".cmds");
  terminal_.press("Enter");
  terminal_.type("draft line");
  Rows rows = terminal_.waitForText(".acolor x: sets the ascii color");
  ASSERT_TRUE(TmuxTerminal::shows(rows, ".acolor x: sets the ascii color"))
      << TmuxTerminal::joined(rows);
  EXPECT_TRUE(TmuxTerminal::shows(rows, "Command list (1-")) << TmuxTerminal::joined(rows);
  EXPECT_TRUE(TmuxTerminal::shows(rows, "Esc or q closes")) << TmuxTerminal::joined(rows);
  // The room goes on beneath it.
  rows = terminal_.waitForText("viewing [");
  EXPECT_TRUE(TmuxTerminal::shows(rows, "viewing [")) << TmuxTerminal::joined(rows);
  EXPECT_EQ(TmuxTerminal::inputRow(rows).find("draft line"), 0u) << TmuxTerminal::joined(rows);

  // A page down the list; then Escape closes it.
  terminal_.press("PageDown");
  rows = terminal_.waitForText(".clnote: clears the saved notes");
  EXPECT_FALSE(TmuxTerminal::shows(rows, ".acolor x: sets")) << TmuxTerminal::joined(rows);
  terminal_.press("Escape");
  rows = terminal_.waitFor(
      [](const Rows& r) { return TmuxTerminal::shows(r, "command list closed"); });
  EXPECT_FALSE(TmuxTerminal::shows(rows, ".acolor x: sets")) << TmuxTerminal::joined(rows);
  EXPECT_EQ(TmuxTerminal::inputRow(rows).find("draft line"), 0u) << TmuxTerminal::joined(rows);
  EXPECT_FALSE(TmuxTerminal::shows(rows, "Form4")) << TmuxTerminal::joined(rows);

  terminal_.press("Enter");
  rows = terminal_.waitForText("Me: draft line");
  EXPECT_TRUE(TmuxTerminal::shows(rows, "Me: draft line")) << TmuxTerminal::joined(rows);
}

TEST_F(FullScreenListsTest, TheMp3ListShowsTheFolderAndQClosesIt) {
  terminal_.type(".viewmp3");
  terminal_.press("Enter");
  Rows rows = terminal_.waitForText("MP3 list (1-1 of 1)");
  ASSERT_TRUE(TmuxTerminal::shows(rows, "MP3 list (1-1 of 1)")) << TmuxTerminal::joined(rows);
  EXPECT_TRUE(TmuxTerminal::shows(rows, " Tester - Short Beep.mp3")) << TmuxTerminal::joined(rows);
  terminal_.press("q");
  rows = terminal_.waitForText("MP3 list closed");
  EXPECT_FALSE(TmuxTerminal::shows(rows, "MP3 list (1-")) << TmuxTerminal::joined(rows);
  // The q closed the list; it was not typed.
  EXPECT_EQ(TmuxTerminal::inputRow(rows).find_first_not_of(' '), std::string::npos)
      << TmuxTerminal::joined(rows);
}

TEST_F(FullScreenListsTest, TabCompletesCommandsAndNicksSlashMeActsAndSlashQuitLeaves) {
  // One match is written out whole, a blank after it.
  terminal_.type(".viewm");
  terminal_.press("Tab");
  terminal_.type("x");
  Rows rows = terminal_.waitFor(
      [](const Rows& r) { return TmuxTerminal::inputRow(r).find(".viewmp3 x") == 0; });
  EXPECT_EQ(TmuxTerminal::inputRow(rows).find(".viewmp3 x"), 0u) << TmuxTerminal::joined(rows);
  terminal_.press("C-u");
  terminal_.type("hi al");
  terminal_.press("Tab");
  terminal_.type("x");
  rows = terminal_.waitFor(
      [](const Rows& r) { return TmuxTerminal::inputRow(r).find("hi Alice x") == 0; });
  EXPECT_EQ(TmuxTerminal::inputRow(rows).find("hi Alice x"), 0u) << TmuxTerminal::joined(rows);
  // Several matches are completed as far as they agree, and named.
  terminal_.press("C-u");
  terminal_.type(".pr");
  terminal_.press("Tab");
  rows = terminal_.waitForText("matches:");
  EXPECT_TRUE(TmuxTerminal::shows(rows, "matches: pr prev prmsg pro prv"))
      << TmuxTerminal::joined(rows);

  terminal_.press("C-u");
  terminal_.type("/me waves");
  terminal_.press("Enter");
  rows = terminal_.waitForText("* Me waves");
  EXPECT_TRUE(TmuxTerminal::shows(rows, "* Me waves")) << TmuxTerminal::joined(rows);

  terminal_.type("/quit");
  terminal_.press("Enter");
  EXPECT_TRUE(terminal_.endsSoon());
}

}  // namespace
}  // namespace vantro::program
