// What the terminals make of what a person types and of what the bot reports: the client's own
// slash commands, Tab's completion, the bot's windows named by what they are, and why a song
// could not be played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "program/Completion.h"
#include "program/EventWords.h"
#include "program/RefusedSongs.h"
#include "program/SlashCommands.h"

namespace vantro::program {
namespace {

using platform::testutil::TempFolder;

TEST(SlashCommandsTest, TheClientsOwnCommandsAndEverythingElse) {
  struct Case {
    std::string typed;
    SlashKind kind;
    std::string text;
  };
  const std::vector<Case> cases = {
      {".play light", SlashKind::None, ".play light"},
      {"hello /me", SlashKind::None, "hello /me"},
      {"/me waves  ", SlashKind::Me, "waves"},
      {"/ME waves at Bob", SlashKind::Me, "waves at Bob"},
      {"/quit", SlashKind::Quit, ""},
      {"/help", SlashKind::Help, ""},
      {"//slash", SlashKind::None, "/slash"},
      {"/", SlashKind::Refused, ""},
      {"/me", SlashKind::Refused, "/me needs the action: /me TEXT"},
      {"/quit now", SlashKind::Refused, ""},
      {"/join #room", SlashKind::Refused, ""},
  };
  for (const Case& c : cases) {
    const SlashCommand read = readSlashCommand(c.typed);
    EXPECT_EQ(read.kind, c.kind) << c.typed;
    if (c.kind == SlashKind::Refused && c.text.empty()) {
      EXPECT_NE(read.text.find("/me TEXT, /help and /quit"), std::string::npos) << read.text;
    } else {
      EXPECT_EQ(read.text, c.text) << c.typed;
    }
  }
}

TEST(CompletionTest, CommandWordsAfterThePrefixNicksElsewhere) {
  const std::vector<std::string> words = {"play", "pause", "pos", "next", "vol", "viewmp3"};
  const std::vector<std::string> nicks = {"Bob", "Alice", "Alfred", "Me"};
  struct Case {
    std::string before;  // the line up to the cursor
    std::string typed;
    std::string written;
    std::vector<std::string> candidates;
  };
  const std::vector<Case> cases = {
      {".vi", "vi", "viewmp3 ", {}},
      {".p", "p", "p", {"pause", "play", "pos"}},
      {".pl", "pl", "play ", {}},
      {".zz", "zz", "zz", {}},
      {"hi b", "b", "Bob ", {}},
      {"al", "al", "Al", {"Alfred", "Alice"}},
      {"hi ali", "ali", "Alice ", {}},
      // Command words only in the line's first word, after the prefix; nicks elsewhere.
      {".play bo", "bo", "Bob ", {}},
      {"play", "play", "play", {}},
      {"hi ", "", "", {}},
  };
  for (const Case& c : cases) {
    const Completion done = complete(c.before + " rest", c.before.size(), ".", words, nicks);
    EXPECT_EQ(done.typed, c.typed) << c.before;
    EXPECT_EQ(done.written, c.written) << c.before;
    EXPECT_EQ(done.candidates, c.candidates) << c.before;
  }
  // Without a prefix, a first word is a nick.
  EXPECT_EQ(complete("bo", 2, "", words, nicks).written, "Bob ");
}

TEST(EventWordsTest, TheBotsWindowsAreNamedByWhatTheyAre) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"window Form4 shown", "command list shown"},
      {"window Form3 closed", "MP3 list closed"},
      {"window Form6 hidden", "player hidden"},
      {"window Form2 shown", "tag editor shown"},
      {"window Form1 shown", "bot window shown"},
      {"window renamestat shown", "rename progress shown"},
      {"could not save dIr3.ini", "could not save dIr3.ini"},
      {"window Form9 shown", "window Form9 shown"},
      {"tray removed", "tray removed"},
  };
  for (const auto& [event, words] : cases) EXPECT_EQ(eventInWords(event), words) << event;
  const auto shown = windowEvent("window Form4 shown");
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->window, BotWindow::CommandList);
  EXPECT_EQ(shown->change, WindowChange::Shown);
  EXPECT_FALSE(windowEvent("window Form4 moved").has_value());
}

TEST(RefusedSongsTest, SaysWhyASongCouldNotBePlayed) {
  const TempFolder folder;
  folder.put("Zed - Text.mp3", "this is text\n");
  folder.put("Zed - Empty.mp3", "");
  std::filesystem::create_directory(folder / "Zed - Folder.mp3");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Zed - Text.mp3", "could not play Zed - Text.mp3: the file is no MP3 the player can decode"},
      {"Zed - Empty.mp3", "could not play Zed - Empty.mp3: the file is empty"},
      {"Zed - Folder.mp3", "could not play Zed - Folder.mp3: it is a folder, not a file"},
      {"Zed - Gone.mp3", "could not play Zed - Gone.mp3: the file is not there"},
  };
  for (const auto& [name, words] : cases) EXPECT_EQ(refusedSongInWords(folder / name), words);
}

}  // namespace
}  // namespace vantro::program
