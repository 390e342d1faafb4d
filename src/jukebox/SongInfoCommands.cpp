/*
 * Answers eleven chat commands by working the player, the settings and the form, and replies
 * through the bot. Each command is a list of steps, and a step that returns Flow::End leaves out
 * the rest. Both search commands begin by filling List2 with matches, then either report one
 * song's length, list the choices or count them. What one command leaves for the next is kept in
 * the form's lists and captions.
 */
#include "jukebox/SongInfoCommands.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "jukebox/PathChecks.h"
#include "jukebox/PlaylistSearch.h"
#include "jukebox/Taunts.h"
#include "jukebox/TimeDisplay.h"
#include "platform/CaseFolding.h"
#include "platform/Decimal.h"
#include "platform/Files.h"
#include "platform/Steps.h"
#include "platform/Text.h"

namespace vantro::jukebox {

namespace {

using core::CommandLine;
using platform::Flow;
using platform::runSteps;

constexpr Taunts kTauntA = {" you cant get a length if dont play an mp3",
                            " theres no mp3 playing ass wipe",
                            " hey dumb fuck you have to play a mp3 b4 you can use this command"};
constexpr Taunts kTauntB = {" error: play a mp3 first dumb fuck", " morron theres no mp3 playing!!",
                            " hey dumb fuck you have to play a mp3 b4 you can use this command"};
constexpr Taunts kTauntM = {" play a mp3 first morron", " mute?......theres no mp3 playing!",
                            " hey dumb fuck you have to play a mp3 b4 you can use this command"};
constexpr Taunts kTauntR = {" no [new mp3s] found", " mp3 list is [already] refreshed",
                            " you have no [new mp3s]"};
constexpr Taunts kTauntU = {
    " play a mp3 first morron", "</U> wtf are you unmuting?????????",
    "</U> hey dumb fuck you have to play a mp3 b4 you can use this command"};

// Waits in seconds. A listing waits 0.9 once and 0.8 + 0.2 around each match line, so five matches
// take at least 5.9 seconds.
constexpr double kAfterCount = 0.9;
constexpr double kBeforeMatchLine = 0.8;
constexpr double kAfterMatchLine = 0.2;
constexpr double kBeforeSingleMatch = 0.4;
constexpr double kVolumePause = 0.5;

const std::string kVolumeError = " error: type in a number 1-100";

// The player's volume for a level from the room: 25 x level - 2500 hundredths of a decibel,
// rounded half to even. A level the player cannot take fails, before any conversion to a whole
// number.
int volumeForLevel(double level) {
  // Level 100 gives 0, level 50 gives -1250, and 50.5 gives -1237.5, which rounds to the even
  // -1238.
  const double volume = std::nearbyint(25 * level - 2500);
  // Negated so that NaN, for which both comparisons are false, is refused too; the cast below then
  // gets only values inside the player's range.
  if (!(volume >= media::MediaPlayer::kQuietest && volume <= media::MediaPlayer::kLoudest)) {
    throw std::out_of_range("volume level out of range");
  }
  return static_cast<int>(volume);
}

// Holds references and no state of its own, so the Jukebox must outlive it.
class SongInfoCommands {
 public:
  explicit SongInfoCommands(Jukebox& jukebox)
      : jukebox_(jukebox), bot_(jukebox.bot()), form_(jukebox.bot().form) {}

  // Label8 is the artist caption the replies show; empty text there counts as no song, and the
  // player itself is not asked.
  bool noSong() const { return form_.Label8.Caption.empty(); }

  // Leaves the length in the form twice, as whole seconds and as text, since the replies take it
  // from Time. A duration of 185.5 becomes 186 and "3:6".
  void readDuration() {
    form_.LastSeconds = wholeSeconds(jukebox_.player().Duration());
    form_.Time.Text = minutesSeconds(form_.LastSeconds);
  }

  // The duration is read before the song check, so LastSeconds and Time are renewed even when the
  // answer is a taunt.
  void length() {
    runSteps([&] { readDuration(); }, [&] { bot_.refreshColours(); },
             [&] {
               if (noSong()) {
                 replyTaunt(bot_, kTauntA, "<U>" + form_.List4.List(0) + "</U>");
               } else {
                 bot_.reply("length of mp3  [" + form_.Time.Text + "]");
               }
             });
  }

  void position() {
    runSteps([&] { readDuration(); }, [&] { bot_.refreshColours(); },
             [&] {
               if (noSong()) {
                 replyTaunt(bot_, kTauntA);
               } else {
                 bot_.reply(" current position " + form_.TxtTime.Text + " / " + form_.Time.Text);
               }
             });
  }

  void song() {
    runSteps([&] { bot_.refreshColours(); },
             [&] {
               if (noSong()) {
                 replyTaunt(bot_, kTauntB);
               } else {
                 bot_.reply(" [" + form_.Label3.Caption + "] Artist: [" + form_.Label8.Caption +
                            "] is playing");
               }
             });
  }

  // The steps `length` and `cmp3` share: clear the match list, then fill it with the playlist
  // entries holding the search (the argument without blanks, lower-cased).
  Flow findMatches(const CommandLine& line, std::size_t position, std::string& search) {
    // Clearing comes before filling, or matches of an earlier search would be counted again. "My
    // Song" is searched as "mysong"; an empty argument matches the whole playlist, so it gets the
    // not-found reply only when the playlist is empty.
    runSteps(
        [&] {
          form_.List2.Clear();
          form_.List2.Visible = false;
        },
        [&] { bot_.refreshColours(); },
        [&] {
          search = platform::lowerCase(core::ReplaceAll(line.argumentFrom(position), " ", ""));
        },
        [&] { addPlaylistMatches(form_, search); });
    // The caller returns this value from its own step, so a search without matches ends the whole
    // command.
    if (form_.List2.ListCount() > 0) return Flow::Next;
    bot_.reply("  [" + search + "] not found");
    return Flow::End;
  }

  // Loads a file only when the search leaves no choice: one match has its length read, two or more
  // are listed to pick from.
  void lengthOf(const CommandLine& line) {
    std::string search;
    runSteps([&] { return findMatches(line, 8, search); },
             [&] {
               if (form_.List2.ListCount() == 1) return Flow::Next;
               listMatches();
               return Flow::End;
             },
             [&] { reportOnlyMatch(); });
  }

  // The count covers every entry whose path holds the search, while the artist name is looked for
  // in the first match alone.
  void countArtist(const CommandLine& line) {
    std::string search;
    std::string name;
    // One match answers as several do: the count line is built for any number.
    runSteps([&] { return findMatches(line, 6, search); }, [&] { form_.List2.Visible = true; },
             [&] { name = SplitPath(form_.List2.List(0)); },
             [&] { bot_.chat.WaitSeconds(kBeforeMatchLine); },
             [&] {
               // The first hyphen splits, so "Artist - Song - Live" gives "Artist".
               const std::size_t hyphen = name.find('-');
               if (hyphen != std::string::npos) {
                 form_.Label2.Caption = platform::trimBlanks(name.substr(0, hyphen));
               }
             },
             [&] {
               bot_.reply(" there are [" + std::to_string(form_.List2.ListCount()) + "] " +
                          form_.Label2.Caption + " songs in your directory");
             },
             [&] { bot_.chat.WaitSeconds(kAfterMatchLine); });
  }

  void viewList() {
    int count = 0;
    runSteps([&] { count = bot_.windows.showMp3ListWindow(); },
             [&] { bot_.reply(" viewing [" + std::to_string(count) + "] mp3z"); });
  }

  void refresh() {
    int files = 0;
    // Loading comes first, since the comparison below needs the entry count after the reload. A
    // Label17 caption that is no number skips the comparison and gets the total.
    runSteps([&] { files = bot_.windows.loadMp3ListWindow(); },
             [&] {
               const std::optional<double> atStart = platform::parseDecimal(form_.Label17.Caption);
               if (atStart && *atStart > bot_.windows.mp3ListEntries()) {
                 replyTaunt(bot_, kTauntR);
               } else {
                 bot_.reply(" mp3 list refreshed new total [" + std::to_string(files) + "]");
               }
             });
  }

  void setFolder(const CommandLine& line) {
    std::string text;
    std::filesystem::path folder;
    std::string shown;
    // The playlist is cleared before the folder is looked at, so a command without a folder, or
    // with one that fails the test, leaves List1 empty.
    runSteps([&] { bot_.refreshColours(); }, [&] { form_.List1.Clear(); },
             [&] {
               text = line.argumentFrom(8);
               // The blank that separates the folder from the word is not part of it.
               if (!text.empty() && text.front() == ' ') text.erase(0, 1);
               return text.empty() ? Flow::End : Flow::Next;
             },
             [&] {
               // Stored and listed as an absolute folder, so the next start finds it from anywhere.
               std::error_code error;
               // This form reports failure through error instead of throwing; the folder as typed
               // is then normalised in its place.
               const std::filesystem::path absolute = std::filesystem::absolute(text, error);
               folder = platform::normaliseFolder(error ? std::filesystem::path(text) : absolute);
               std::string tested = folder.string();
               if (FolderHasFiles(tested)) return Flow::Next;
               bot_.reply(" \u00b7directory doesn't exist");
               return Flow::End;
             },
             [&] {
               // Shown as typed, without its trailing separators.
               shown = text;
               while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
               // The size test in the loop keeps a lone "/", while "/music//" becomes "/music".
               form_.daFolder.Caption = shown;
             },
             [&] {
               form_.Dir1 = folder;
               form_.File1.setPath(folder);
             },
             [&] {
               if (form_.File1.ListCount() > 0) {
                 core::fillPlaylistFromFileList(form_);
                 bot_.settings.IniWrite("Dir3dir", "dir", folder.string(), bot_.settings.iniFile());
               } else {
                 bot_.reply(" no mp3s were found in [" + shown + "]");
               }
             },
             [&] {
               // Runs for a folder without mp3s too: the mirror file then records it, while the
               // main settings file is not written.
               bot_.settings.IniWrite("Dir3dir", "Dir1", folder.string(),
                                      bot_.settings.mirrorFile());
             },
             [&] { bot_.reply(" dir set [" + shown + "]"); });
  }

  // Not in step-skipping mode: the first step that fails ends the command with the error line.
  void volume(const CommandLine& line) {
    std::string levelText;
    int volume = 0;
    // The first argument is what a failure runs, so a throw in a later step, such as for text that
    // is no number, gives kVolumeError and leaves the player's volume alone.
    platform::runStepsUntilFailure(
        [&] { bot_.reply(kVolumeError); }, [&] { bot_.refreshColours(); },
        [&] {
          const std::optional<double> check = platform::parseDecimal(line.argumentFrom(6));
          if (!check) throw std::invalid_argument("not a number");
          // Only the upper end is tested here, with its own reply; a level below the player's
          // range fails in volumeForLevel.
          if (*check <= 100) return Flow::Next;
          bot_.reply(" hey dork [100] is the max volume");
          return Flow::End;
        },
        [&] {
          // The text after the first blank is both parsed and echoed, so the reply shows the level
          // as typed: "50" sets -1250 and answers "50%".
          const std::size_t blank = line.text().find(' ');
          levelText = blank == std::string::npos ? std::string() : line.text().substr(blank + 1);
        },
        [&] { bot_.chat.WaitSeconds(kVolumePause); }, [&] { bot_.refreshColours(); },
        [&] {
          const std::optional<double> level = platform::parseDecimal(levelText);
          if (!level) throw std::invalid_argument("not a number");
          volume = volumeForLevel(*level);
        },
        [&] { jukebox_.player().setVolume(volume); },
        [&] { bot_.reply(" volume set: " + levelText + "%"); });
  }

  void mute(bool on) {
    // The player is switched whether or not a song is playing; noSong() decides only the reply.
    runSteps([&] { jukebox_.player().setMute(on); },
             [&] {
               if (noSong()) {
                 replyTaunt(bot_, on ? kTauntM : kTauntU);
               } else {
                 bot_.reply("[" + form_.Label3.Caption + "] Artist [" + form_.Label8.Caption +
                            "] is " + (on ? "now mute" : "no longer mute"));
               }
             },
             [&] { form_.Label14.Caption = on ? "mute" : "no mode"; });
  }

 private:
  void listMatches() {
    const int matches = form_.List2.ListCount();
    runSteps([&] { form_.List2.Visible = true; },
             [&] { bot_.reply(std::to_string(matches) + " strings found"); },
             [&] { bot_.chat.WaitSeconds(kAfterCount); });
    // Each round has its own name and song, so nothing carries over from the match before.
    // "/mp3/Artist - Song.mp3" as first match is listed as [Song] with index [0], its position in
    // List2, which stays filled for the choice.
    for (int i = 0; i < matches; ++i) {
      std::string name;
      SongName song;
      runSteps(
          [&] { name = SplitPath(form_.List2.List(i)); },
          [&] { bot_.chat.WaitSeconds(kBeforeMatchLine); }, [&] { song = SplitSongName(name); },
          [&] { bot_.reply(" \u00b7 [" + song.title + "] - index: [" + std::to_string(i) + "]"); },
          [&] { bot_.chat.WaitSeconds(kAfterMatchLine); });
    }
    bot_.reply(" type \"l\" and the [index] or [cancel]");
  }

  void reportOnlyMatch() {
    std::string match;
    std::string name;
    SongName song;
    // The player supplies the length, so the match is loaded into it, replacing the file it held,
    // and stopped before the duration is read. Reading any earlier would give the length of the
    // previous file.
    runSteps([&] { match = form_.List2.List(0); }, [&] { name = SplitPath(match); },
             [&] { bot_.chat.WaitSeconds(kBeforeSingleMatch); },
             [&] { song = SplitSongName(name); }, [&] { jukebox_.player().setFileName(match); },
             [&] { jukebox_.player().Stop(); }, [&] { readDuration(); },
             [&] { bot_.refreshColours(); },
             [&] {
               bot_.reply("length of [" + song.title + "] artist: [" + song.artist + "] is " +
                          form_.Time.Text);
             });
  }

  Jukebox& jukebox_;
  core::Bot& bot_;
  core::Form1& form_;
};

}  // namespace

// Every lambda shares the one command object, which lives as long as the table keeps any of them.
void bindSongInfoCommands(Jukebox& jukebox) {
  auto commands = std::make_shared<SongInfoCommands>(jukebox);
  core::CommandTable& table = jukebox.bot().table1;
  table.bind("len", [commands](const CommandLine&) { commands->length(); });
  table.bind("pos", [commands](const CommandLine&) { commands->position(); });
  table.bind("song?", [commands](const CommandLine&) { commands->song(); });
  // lengthOf reads its argument from position 8 and countArtist from 6, in step with words of six
  // and four letters; renaming a word here means changing that number too.
  table.bind("length", [commands](const CommandLine& line) { commands->lengthOf(line); });
  table.bind("cmp3", [commands](const CommandLine& line) { commands->countArtist(line); });
  table.bind("viewmp3", [commands](const CommandLine&) { commands->viewList(); });
  table.bind("ref", [commands](const CommandLine&) { commands->refresh(); });
  table.bind("setdir", [commands](const CommandLine& line) { commands->setFolder(line); });
  table.bind("vol", [commands](const CommandLine& line) { commands->volume(line); });
  table.bind("mute", [commands](const CommandLine&) { commands->mute(true); });
  table.bind("unmute", [commands](const CommandLine&) { commands->mute(false); });
}

}  // namespace vantro::jukebox
