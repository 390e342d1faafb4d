/*
 * Checks the command help text first as plain data, then in its window. The first two tests read
 * commandHelpLines() directly: one compares the command words by position, the other looks for
 * some lines in full wherever they stand. The last test opens, closes and reopens the window and
 * checks the number of rows, not their text.
 */
#include "windows/CommandListWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vantro::windows {
namespace {

// The command word of a help line: after the ".", up to the first blank or ":".
std::string wordOf(const std::string& line) {
  // The search starts at 1 to pass the dot: in ".length x: ..." the blank is at 7, so six
  // characters from 1 give "length". With neither blank nor colon, end is npos and the rest of the
  // line is taken.
  const std::size_t end = line.find_first_of(" :", 1);
  return line.substr(1, end - 1);
}

TEST(CommandListWindow, ListsOneLineForEachCommandInItsFixedOrder) {
  // The order is not strictly alphabetical ("aim?" before "aim", "greetz" before "greet"), so
  // sorting this table would break the test.
  const std::vector<std::string> words = {
      "acolor",     "adv",      "afont",   "afont?", "aim?",   "aim",     "aimon",   "ascii",
      "apon",       "apoff",    "aron",    "aroff",  "axon",   "axoff",   "brgidle", "buddy",
      "bust",       "cd",       "cdclose", "cdlen",  "cdopen", "cdstop",  "clnote",  "cmds",
      "cmp3",       "cxrm",     "exrm",    "fcolor", "font",   "font?",   "greetz",  "greet",
      "ghst",       "handle",   "handle?", "hdwl",   "id3tag", "idle",    "xidle",   "idlestats",
      "xidlestats", "im",       "imm",     "imm?",   "imon",   "imoff",   "kw",      "len",
      "length",     "loadnote", "loc",     "macro",  "macro2", "membdir", "mode",    "mp3?",
      "mute",       "n",        "next",    "nmail",  "note",   "nxt",     "ref",     "omail",
      "pause",      "play",     "pos",     "pr",     "prmsg",  "prev",    "pro",     "prv",
      "ran",        "razz",     "razzmsg", "reimm",  "renote", "repon",   "repoff",  "retrig",
      "saven",      "scnote",   "scroll",  "setdir", "shwl",   "skipon",  "skipoff", "slap",
      "slapmsg",    "smail",    "song?",   "stats",  "stat",   "stfu",    "stfumsg", "stop",
      "sup",        "supmsg",   "sxrm",    "time",   "xtime",  "track?",  "trig",    "trig?",
      "x",          "xadd",     "xghst",   "xtrig",  "unmute", "unx",     "upchat",  "xupchat",
      "viewmp3",    "vol"};
  const std::vector<std::string>& lines = commandHelpLines();
  // Both sizes are asserted before the loop, because it indexes words by the length of lines.
  ASSERT_EQ(lines.size(), 114u);
  ASSERT_EQ(words.size(), 114u);
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(wordOf(lines[i]), words[i]) << i;
}

TEST(CommandListWindow, KeepsTheLinesItIsKnownByLetterForLetter) {
  const std::vector<std::string> exact = {
      ".cmds: to view commands",
      ".id3tag: loads the mp3 tagger",
      ".length x: sends the length of any mp3",
      ".cmp3:# of mp3s of a artist (whole name not needed)",
      ".mode:    mp3 ex.order, repeat, etc ",
      ".skipon: plays mp3s for 10sec.",
      ".setdir:  set the directory of mp3s",
      ".trig x:  sets a trigger (.trig)for no trig",
      ".vol x:   x is the vol number ",
  };
  const std::vector<std::string>& lines = commandHelpLines();
  for (const std::string& line : exact) {
    // Whole lines are compared, so the trailing blank of the ".mode:" line counts too.
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

TEST(CommandListWindow, ShowsOnTopAndClosesWithItsX) {
  CommandListWindow window;
  EXPECT_EQ(window.Label3.Caption, std::string(19, ' ') + "vantro player commands");
  EXPECT_EQ(window.Label2.Caption, " X");
  window.show();
  // Showing a loaded window again must not fill the list again, which would give 228 rows.
  window.show();
  EXPECT_TRUE(window.form.Visible());
  EXPECT_TRUE(window.form.topmost);
  EXPECT_EQ(window.List1.ListCount(), 114);
  window.Label2_Click();
  EXPECT_FALSE(window.form.loaded());
  window.show();
  EXPECT_EQ(window.List1.ListCount(), 114);
}

}  // namespace
}  // namespace vantro::windows
