#include "jukebox/SongInfoCommands.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "core/StepSkipping.h"
#include "jukebox/PathChecks.h"
#include "jukebox/Taunts.h"
#include "jukebox/TimeDisplay.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vantro::jukebox {

namespace {

using core::CommandLine;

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

constexpr double kAfterCount = 0.9;
constexpr double kBeforeMatchLine = 0.8;
constexpr double kAfterMatchLine = 0.2;
constexpr double kBeforeSingleMatch = 0.4;
constexpr double kVolumePause = 0.5;

const std::string kVolumeError = " error: type in a number 1-100";

// A whole-text decimal number; nullopt for anything else.
std::optional<double> parseNumber(std::string_view text) {
  const std::string trimmed = platform::trimBlanks(text);
  double value = 0;
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (trimmed.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

class SongInfoCommands {
 public:
  explicit SongInfoCommands(Jukebox& jukebox)
      : jukebox_(jukebox), bot_(jukebox.bot()), form_(jukebox.bot().form) {}

  bool noSong() const { return form_.Label8.Caption.empty(); }

  void readDuration() {
    core::step([&] {
      form_.LastSeconds = wholeSeconds(jukebox_.player().Duration());
      form_.Time.Text = minutesSeconds(form_.LastSeconds);
    });
  }

  void length() {
    readDuration();
    bot_.refreshColours();
    if (noSong()) {
      replyTaunt(bot_, kTauntA, "<U>" + form_.List4.List(0) + "</U>");
    } else {
      bot_.reply("length of mp3  [" + form_.Time.Text + "]");
    }
  }

  void position() {
    readDuration();
    bot_.refreshColours();
    if (noSong()) {
      replyTaunt(bot_, kTauntA);
    } else {
      bot_.reply(" current position " + form_.TxtTime.Text + " / " + form_.Time.Text);
    }
  }

  void song() {
    bot_.refreshColours();
    if (noSong()) {
      replyTaunt(bot_, kTauntB);
    } else {
      bot_.reply(" [" + form_.Label3.Caption + "] Artist: [" + form_.Label8.Caption +
                 "] is playing");
    }
  }

  // Fills the match list with the playlist entries holding the search; returns the search.
  std::string findMatches(const CommandLine& line, std::size_t position) {
    form_.List2.Clear();
    form_.List2.Visible = false;
    bot_.refreshColours();
    const std::string search =
        platform::toLowerAscii(core::ReplaceAll(line.argumentFrom(position), " ", ""));
    for (const std::string& entry : form_.List1.items()) {
      if (platform::toLowerAscii(entry).find(search) != std::string::npos) {
        form_.List2.AddItem(entry);
      }
    }
    return search;
  }

  void lengthOf(const CommandLine& line) {
    const std::string search = findMatches(line, 8);
    const int matches = form_.List2.ListCount();
    if (matches == 0) {
      bot_.reply("  [" + search + "] not found");
      return;
    }
    if (matches > 1) {
      form_.List2.Visible = true;
      bot_.reply(std::to_string(matches) + " strings found");
      bot_.chat.WaitSeconds(kAfterCount);
      for (int i = 0; i < matches; ++i) {
        const std::string name = SplitPath(form_.List2.List(i));
        bot_.chat.WaitSeconds(kBeforeMatchLine);
        const SongName song = SplitSongName(name);
        bot_.reply(" \u00b7 [" + song.title + "] - index: [" + std::to_string(i) + "]");
        bot_.chat.WaitSeconds(kAfterMatchLine);
      }
      bot_.reply(" type \"l\" and the [index] or [cancel]");
      return;
    }
    const std::string match = form_.List2.List(0);
    const std::string name = SplitPath(match);
    bot_.chat.WaitSeconds(kBeforeSingleMatch);
    const SongName song = SplitSongName(name);
    core::step([&] { jukebox_.player().setFileName(match); });
    core::step([&] { jukebox_.player().Stop(); });
    readDuration();
    bot_.refreshColours();
    bot_.reply("length of [" + song.title + "] artist: [" + song.artist + "] is " +
               form_.Time.Text);
  }

  void countArtist(const CommandLine& line) {
    const std::string search = findMatches(line, 6);
    const int matches = form_.List2.ListCount();
    if (matches == 0) {
      bot_.reply("  [" + search + "] not found");
      return;
    }
    // One match answers as several do: the count line is built for any number.
    form_.List2.Visible = true;
    const std::string name = SplitPath(form_.List2.List(0));
    bot_.chat.WaitSeconds(kBeforeMatchLine);
    const std::size_t hyphen = name.find('-');
    if (hyphen != std::string::npos) {
      form_.Label2.Caption = platform::trimBlanks(name.substr(0, hyphen));
    }
    bot_.reply(" there are [" + std::to_string(matches) + "] " + form_.Label2.Caption +
               " songs in your directory");
    bot_.chat.WaitSeconds(kAfterMatchLine);
  }

  void viewList() {
    const int count = bot_.windows.showMp3ListWindow();
    bot_.reply(" viewing [" + std::to_string(count) + "] mp3z");
  }

  void refresh() {
    const int files = bot_.windows.loadMp3ListWindow();
    const std::optional<double> atStart = parseNumber(form_.Label17.Caption);
    if (atStart && *atStart > bot_.windows.mp3ListEntries()) {
      replyTaunt(bot_, kTauntR);
    } else {
      bot_.reply(" mp3 list refreshed new total [" + std::to_string(files) + "]");
    }
  }

  void setFolder(const CommandLine& line) {
    bot_.refreshColours();
    form_.List1.Clear();
    std::string text = line.argumentFrom(8);
    // The blank that separates the folder from the word is not part of it.
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (text.empty()) return;
    const std::filesystem::path folder = platform::normaliseFolder(text);
    std::string tested = folder.string();
    if (!FolderHasFiles(tested)) {
      bot_.reply(" \u00b7directory doesn't exist");
      return;
    }
    // Shown as typed, without its trailing separators.
    std::string shown = text;
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    form_.daFolder.Caption = shown;
    form_.Dir1 = folder;
    form_.File1.setPath(folder);
    if (form_.File1.ListCount() > 0) {
      core::fillPlaylistFromFileList(form_);
      bot_.settings.IniWrite("Dir3dir", "dir", folder.string(), bot_.settings.iniFile());
    } else {
      bot_.reply(" no mp3s were found in [" + shown + "]");
    }
    bot_.settings.IniWrite("Dir3dir", "Dir1", folder.string(), bot_.settings.mirrorFile());
    bot_.reply(" dir set [" + shown + "]");
  }

  void volume(const CommandLine& line) {
    bot_.refreshColours();
    const std::optional<double> check = parseNumber(line.argumentFrom(6));
    if (!check) {
      bot_.reply(kVolumeError);
      return;
    }
    if (*check > 100) {
      bot_.reply(" hey dork [100] is the max volume");
      return;
    }
    const std::size_t blank = line.text().find(' ');
    const std::string levelText =
        blank == std::string::npos ? std::string() : line.text().substr(blank + 1);
    bot_.chat.WaitSeconds(kVolumePause);
    bot_.refreshColours();
    const std::optional<double> level = parseNumber(levelText);
    try {
      if (!level) throw media::MediaRefused("not a number");
      jukebox_.player().setVolume(static_cast<int>(std::nearbyint(25 * *level - 2500)));
    } catch (const std::exception&) {
      bot_.reply(kVolumeError);
      return;
    }
    bot_.reply(" volume set: " + levelText + "%");
  }

  void mute(bool on) {
    core::step([&] { jukebox_.player().setMute(on); });
    if (noSong()) {
      replyTaunt(bot_, on ? kTauntM : kTauntU);
    } else {
      bot_.reply("[" + form_.Label3.Caption + "] Artist [" + form_.Label8.Caption + "] is " +
                 (on ? "now mute" : "no longer mute"));
    }
    form_.Label14.Caption = on ? "mute" : "no mode";
  }

 private:
  Jukebox& jukebox_;
  core::Bot& bot_;
  core::Form1& form_;
};

}  // namespace

void bindSongInfoCommands(Jukebox& jukebox) {
  auto commands = std::make_shared<SongInfoCommands>(jukebox);
  core::CommandTable& table = jukebox.bot().table1;
  table.bind("len", [commands](const CommandLine&) { commands->length(); });
  table.bind("pos", [commands](const CommandLine&) { commands->position(); });
  table.bind("song?", [commands](const CommandLine&) { commands->song(); });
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
