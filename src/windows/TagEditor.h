// The ID3v1 tag editor window (Form2): lists the MP3 files of a folder, reads a file's tag into
// five boxes, writes them back, renames files after their tags (one, or a whole folder with the
// progress window) and sends the fields into the chat room. It is the model a view binds to; it
// works on files only and never touches the playlist or the player, and draws nothing.
//
// Auto Rename works through the folder in short steps posted on the event loop, a few dozen files
// or a hundredth of a second each, so the room, the timers and the windows go on while it runs
// and its time grows with the folder alone. One runs at a time; closing the window ends it.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ChatOutput.h"
#include "platform/Changes.h"
#include "platform/Controls.h"
#include "platform/EventLoop.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/OwnedWork.h"
#include "windows/RenameProgress.h"

namespace vantro::windows {

// Every run of two or more blanks made one blank.
std::string CollapseBlanks(std::string_view text);

class TagEditor {
 public:
  using Launcher = std::function<bool(const std::vector<std::string>&)>;
  // Folder per drive letter ('a' ... 'h') for the drive buttons; a letter without one does
  // nothing.
  using Drives = std::map<char, std::filesystem::path>;

  static constexpr int kEnterKey = 13;
  static constexpr int kBannerWidth = 35;
  static constexpr double kBannerInterval = 0.2;  // Timer1: the banner moves on
  // One step of Auto Rename: at most this many files, and no more once this much loop time has
  // passed (which on the virtual clock never happens, so a scenario's steps are always the same).
  static constexpr int kFilesPerStep = 64;
  static constexpr double kSecondsPerStep = 0.01;
  static const std::string& bannerText();

  TagEditor(platform::EventLoop& loop, platform::MessageBoxes& boxes, core::ChatOutput& chat,
            Launcher launcher = platform::launchProgram, Drives drives = {});

  // Views hear every change here and read the controls.
  platform::Changes changes;
  platform::Form form{"Form2"};
  platform::Label Label1;  // full path of the selected file
  platform::Label Label2;
  platform::Label Label3;  // the scrolling banner
  platform::Label Label4;  // title; dragging it moves the window
  platform::Label Label5;  // "X": closes the window
  platform::DirListBox Dir1;
  platform::FileListBox File1{"*.mp3*"};                // the MP3 files of the folder
  platform::TextBox Text1, Text2, Text3, Text4, Text5;  // title, artist, album, year, comment
  platform::TextBox Text6;                              // separator between artist and title
  platform::CheckBox Check1, Check2, Check3, Check4, Check5, Check6;  // shown, read by nothing
  platform::CheckBox Check7;  // read the tag as soon as a file is chosen
  platform::CheckBox Check8;  // Auto Rename only renames names of at most 12 characters
  platform::CommandButton Command1, Command2, Command3, Command5, Command6;
  std::array<platform::CommandButton, 7> Command4;  // drive buttons a: ... g:
  platform::TimerControl Timer1{false, kBannerInterval};

  // Whose icon the window shows: its own until the progress window gives it the bot's.
  std::string iconOf = "Form2";
  // Moves a view should start; the model only counts them.
  int moveRequests = 0;
  // Hears the progress window whenever it is shown or its bar moves (views repaint from it).
  std::function<void(const RenameProgress&)> progressChanged;

  // Kept while the window is closed and opened again.
  std::string SelectedFile;
  std::string SelectedName;
  int AutoRenaming = 0;  // 1 only while Auto Rename runs: silences Read Id3 and Rename File

  int bannerPosition() const { return bannerPosition_; }
  // The progress window, which exists only while Auto Rename runs.
  const std::optional<RenameProgress>& renamestat() const { return renamestat_; }

  void show();  // loads if needed, then shows
  void Form_Load();
  void Form_Activate();
  void Form_Deactivate();
  void Form_LostFocus();
  void Timer1_Timer();
  void Label4_MouseDown();
  void Label5_Click();
  void Command4_Click(int index);
  void Dir1_Change();
  void File1_Click();
  void File1_DblClick();
  void File1_KeyPress(int keyAscii);
  void Command1_Click() { ReadId3(); }
  void Command3_Click() { WriteId3(); }
  void Command2_Click() { RenameFile(); }
  void Command6_Click() { AutoRename(); }
  void Command5_Click() { Send(); }

  // True when the selected file had a tag and the boxes now hold it.
  bool ReadId3();
  void WriteId3();
  void RenameFile();
  // Asks, shows the progress window and starts the renaming, which goes on in steps on the loop;
  // AutoRenaming is 1 until the last file is done and the window closed.
  void AutoRename();
  void Send();

 private:
  // What an Auto Rename goes through: the entries listed when it began, in their folder.
  struct AutoRenameRun {
    std::vector<std::string> entries;
    std::filesystem::path folder;
    std::size_t next = 0;
  };

  void resetControls();
  void tell(const std::string& text);  // a message with an OK button
  void progressMoved();
  // Rename File's work, the new name put into `folder`.
  void renameSelectedInto(const std::filesystem::path& folder);
  void renameSomeFiles();
  void renameEntry(std::size_t index);
  void endAutoRename();

  platform::MessageBoxes& boxes_;
  core::ChatOutput& chat_;
  Launcher launcher_;
  Drives drives_;
  int bannerPosition_ = 1;
  std::optional<RenameProgress> renamestat_;
  // From the question to the end of the renaming: a second Auto Rename meanwhile does nothing.
  bool autoRenameBusy_ = false;
  std::optional<AutoRenameRun> run_;
  // The steps of Auto Rename still to come; last, so they are cancelled first.
  platform::OwnedWork work_;
};

}  // namespace vantro::windows
