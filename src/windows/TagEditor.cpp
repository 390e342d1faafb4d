#include "windows/TagEditor.h"

#include <system_error>
#include <utility>

#include "platform/CaseFolding.h"
#include "platform/Files.h"
#include "platform/Steps.h"
#include "platform/Text.h"
#include "windows/Id3v1.h"

namespace vantro::windows {
namespace {

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;
using platform::MessageBoxIcon;

constexpr const char* kTitle = "vantro player2k";
constexpr const char* kNoTag = "Invalid Mp3 File or no TAG attached.";
constexpr const char* kWriteError = "Error Writing ID3 TAG. Make sure the file is NOT READ-ONLY.";
constexpr const char* kExists = "File Already exists!";
constexpr const char* kNoName = "The tag gives no usable file name.";
constexpr const char* kAutoQuestion = "Auto rename all files? Things could go wrong...";
constexpr const char* kAutoTitle = "Auto Rename is not recommended";
constexpr std::string_view kMp3Suffix = ".mp3";
constexpr const char* kMaker = "the vantro team";
constexpr const char* kTown = "Springfield";
constexpr int kLongestAutoRenamed = 12;
constexpr double kSendPause = 0.7;

std::filesystem::path currentFolder() {
  std::error_code error;
  // This overload reports through `error`, so a working folder that cannot be determined gives an
  // empty path instead of an exception.
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::filesystem::path() : folder;
}

bool isBlank(std::string_view text) {
  return platform::trimBlanks(text).empty();
}

// A name starting with "." would hide the file from every list of the program, a stem of blanks
// names nothing, and a slash would move the file into another folder instead of renaming it.
// Artist and title both blank give no name either, whatever the separator holds.
bool isUsableName(std::string_view name, std::string_view artist, std::string_view title) {
  // One of the two is enough: with the separator " -", a blank artist and the title "Intro" give "
  // -intro.mp3", which passes. An artist "A/B" fails on the slash below.
  if (isBlank(artist) && isBlank(title)) return false;
  if (name.starts_with('.') || name.find('/') != std::string_view::npos) return false;
  if (name.ends_with(kMp3Suffix)) name.remove_suffix(kMp3Suffix.size());
  return !isBlank(name);
}

}  // namespace

// Compares with the last character kept, so a run of any length shrinks to one: "a   b" gives "a
// b". Blanks at either end are reduced as well, not removed, and tabs pass unchanged.
std::string CollapseBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

const std::string& TagEditor::bannerText() {
  // The 54 leading blanks are more than the 35 characters shown, so a round starts empty: the
  // first letter sits at index 55 and comes into view on the 21st tick after loading.
  static const std::string banner = std::string(54, ' ') +
                                    " Welcome to the Ultimate MP3 ID3 TAG manager from " + kMaker +
                                    ", " + kTown + " !!!       We wish you a good day! ";
  return banner;
}

TagEditor::TagEditor(platform::EventLoop& loop, platform::MessageBoxes& boxes,
                     core::ChatOutput& chat, Launcher launcher, Drives drives)
    : boxes_(boxes),
      chat_(chat),
      launcher_(std::move(launcher)),
      drives_(std::move(drives)),
      work_(loop) {
  resetControls();
}

// Runs in the constructor and again on closing. SelectedFile, SelectedName and iconOf are not
// touched. File1 becomes a new list without a folder, which Form_Load fills.
void TagEditor::resetControls() {
  Label1.Caption.clear();
  Label2.Caption = "selected file";
  Label3.Caption.clear();
  Label4.Caption = std::string(47, ' ') + "vantro player id3 tagger";
  Label5.Caption = "X";
  Dir1.Path = currentFolder();
  File1 = platform::FileListBox("*.mp3*");
  for (platform::TextBox* box : {&Text1, &Text2, &Text3, &Text4, &Text5}) box->Text.clear();
  Text6.Text = " -";
  Check1 = {1, "Title"};
  Check2 = {1, "Artist"};
  Check3 = {0, "Album"};
  Check4 = {0, "Year"};
  Check5 = {0, "Comment"};
  Check6 = {1, "Separator"};
  Check7 = {1, "auto read tag "};
  Check8 = {1, "Check8"};
  Command1.Caption = "Read Id3";
  Command2.Caption = "Rename File";
  Command3.Caption = "Write Id3";
  Command5.Caption = "send";
  Command6.Caption = "Auto Rename";
  for (std::size_t i = 0; i < Command4.size(); ++i) {
    Command4[i].Caption = std::string(1, static_cast<char>('a' + i)) + ":";
  }
  Timer1 = platform::TimerControl{false, kBannerInterval};
  bannerPosition_ = 1;
  form.topmost = false;
}

void TagEditor::tell(const std::string& text) {
  boxes_.show(text, kTitle, MessageBoxButtons::Ok, MessageBoxIcon::None);
}

void TagEditor::show() {
  platform::NotifyAtEnd notifying(changes);
  Form_Load();
  form.Show();
}

void TagEditor::Form_Load() {
  platform::NotifyAtEnd notifying(changes);
  // Without this, show() on an open window would restart the banner and set the list's folder
  // anew.
  if (form.loaded()) return;
  form.topmost = true;
  bannerPosition_ = 1;
  File1.setPath(Dir1.Path);
  form.Load();
}

void TagEditor::Form_Activate() {
  platform::NotifyAtEnd notifying(changes);
  // The banner moves only while the window is active; deactivation and loss of focus both stop the
  // timer, and the position is kept for the next activation.
  Timer1.Enabled = true;
}

void TagEditor::Form_Deactivate() {
  platform::NotifyAtEnd notifying(changes);
  Timer1.Enabled = false;
}

void TagEditor::Form_LostFocus() {
  platform::NotifyAtEnd notifying(changes);
  Timer1.Enabled = false;
}

void TagEditor::Timer1_Timer() {
  platform::NotifyAtEnd notifying(changes);
  const std::string& banner = bannerText();
  ++bannerPosition_;
  // The position counts from 1 and stays below the banner's length, so the offset for substr is
  // never past the end. Near the end substr returns what is left, down to 2 characters, before the
  // position goes back to 1.
  if (bannerPosition_ >= static_cast<int>(banner.size())) bannerPosition_ = 1;
  Label3.Caption = banner.substr(static_cast<std::size_t>(bannerPosition_ - 1), kBannerWidth);
}

void TagEditor::Label4_MouseDown() {
  platform::NotifyAtEnd notifying(changes);
  ++moveRequests;
}

void TagEditor::Label5_Click() {
  platform::NotifyAtEnd notifying(changes);
  // The window that runs an Auto Rename takes it along; the files renamed so far keep their names.
  if (run_) endAutoRename();
  // Cleared before the listeners hear Unloaded, so one that opens the window again finds it new.
  resetControls();
  form.Unload();
}

void TagEditor::Command4_Click(int index) {
  platform::NotifyAtEnd notifying(changes);
  if (index < 0 || index > 7) return;
  const auto drive = drives_.find(static_cast<char>('a' + index));
  if (drive == drives_.end()) return;
  // A drive that cannot be read changes nothing.
  if (!platform::fileAttributes(drive->second).isDirectory) return;
  Dir1.Path = platform::normaliseFolder(drive->second);
  // Called by hand after the path is set; without it File1 would go on listing the former folder.
  Dir1_Change();
}

void TagEditor::Dir1_Change() {
  platform::NotifyAtEnd notifying(changes);
  File1.setPath(Dir1.Path);
}

void TagEditor::File1_Click() {
  platform::NotifyAtEnd notifying(changes);
  // With no entry selected the earlier SelectedFile stays in force, and the label and the
  // automatic read below use it.
  if (File1.ListIndex >= 0) {
    SelectedName = File1.List(File1.ListIndex);
    SelectedFile = (File1.Path() / SelectedName).string();
  }
  Label1.Caption = SelectedFile;
  if (Check7.Value == 1) ReadId3();
}

void TagEditor::File1_DblClick() {
  platform::NotifyAtEnd notifying(changes);
  // Runs first so that SelectedFile is the entry just double-clicked and not an earlier choice.
  File1_Click();
  if (SelectedFile.empty() || !launcher_) return;
  // The desktop picks the MP3 player; when none can be started nothing happens.
  launcher_({"xdg-open", SelectedFile});
}

void TagEditor::File1_KeyPress(int keyAscii) {
  platform::NotifyAtEnd notifying(changes);
  if (keyAscii == kEnterKey) File1_DblClick();
}

// The five boxes change together or not at all: without a decoded tag the function returns before
// touching them. RenameFile uses the result to tell fresh boxes from leftovers.
bool TagEditor::ReadId3() {
  platform::NotifyAtEnd notifying(changes);
  const std::optional<std::string> bytes =
      SelectedFile.empty() ? std::nullopt : id3v1::readTagBytes(SelectedFile);
  const std::optional<id3v1::Fields> fields = bytes ? id3v1::decodeTag(*bytes) : std::nullopt;
  if (!fields) {
    if (AutoRenaming == 0) tell(kNoTag);
    return false;
  }
  Text1.Text = fields->title;
  Text2.Text = fields->artist;
  Text3.Text = fields->album;
  Text4.Text = fields->year;
  Text5.Text = fields->comment;
  return true;
}

void TagEditor::WriteId3() {
  platform::NotifyAtEnd notifying(changes);
  // With nothing selected there is no file to write, and none may be made.
  if (SelectedFile.empty()) {
    tell(kWriteError);
    return;
  }
  const std::filesystem::path file = SelectedFile;
  if (!platform::makeWritable(file)) tell(kWriteError);

  id3v1::TagFile tag(file);
  const std::optional<std::string> tail = tag.readTagBytes();
  if (!tail) tell(kWriteError);
  bool haveTag = tail && tail->starts_with("TAG");
  if (!haveTag) {
    // A tail that could not be read may still hold a tag; a second tag behind it would be
    // music to every player, so only a tail read without "TAG" gets a new one.
    haveTag = tail && tag.appendBlankTag();
    if (!haveTag) tell(kWriteError);
  }
  // Without a tag in place the last 128 bytes are music: nothing is written over them.
  if (!haveTag || !tag.writeInTag(0, "TAG")) tell(kWriteError);
  const id3v1::Fields fields{Text1.Text, Text2.Text, Text3.Text, Text4.Text, Text5.Text};
  // The fields go out as one block starting at the title, after the marker has been written on its
  // own.
  if (!haveTag || !tag.writeInTag(id3v1::kTitle.offset, id3v1::encodeFields(fields))) {
    tell(kWriteError);
  }
  // The isOpen() test keeps a file that is not open from being reported once more at closing.
  if (tag.isOpen() && !tag.close()) tell(kWriteError);
}

void TagEditor::RenameFile() {
  platform::NotifyAtEnd notifying(changes);
  renameSelectedInto(File1.Path());
  if (AutoRenaming == 0) File1.Refresh();
}

void TagEditor::renameSelectedInto(const std::filesystem::path& folder) {
  const bool tagged = ReadId3();
  // During Auto Rename the boxes of a file without a tag still hold the previous file's tag.
  if (!tagged && AutoRenaming != 0) return;

  // Only the name is lower-cased: folders here are case-sensitive and may hold double blanks.
  const std::string name = platform::lowerCase(
      CollapseBlanks(Text2.Text + Text6.Text + Text1.Text + std::string(kMp3Suffix)));
  if (!isUsableName(name, Text2.Text, Text1.Text)) {
    if (AutoRenaming == 0) tell(kNoName);
  } else if (!folder.empty()) {
    const platform::RenameResult result = platform::renameNoOverwrite(SelectedFile, folder / name);
    if (result == platform::RenameResult::TargetExists && AutoRenaming == 0) {
      tell(kExists);
    }
  }
}

void TagEditor::progressMoved() {
  // Notifies at once, because the NotifyAtEnd in AutoRename acts only when that function ends and
  // views would miss the steps in between.
  changes.notify();
  if (progressChanged && renamestat_) progressChanged(*renamestat_);
}

void TagEditor::AutoRename() {
  platform::NotifyAtEnd notifying(changes);
  if (autoRenameBusy_) return;
  autoRenameBusy_ = true;
  if (boxes_.show(kAutoQuestion, kAutoTitle, MessageBoxButtons::YesNo, MessageBoxIcon::None) !=
      MessageBoxAnswer::Yes) {
    autoRenameBusy_ = false;
    return;
  }
  // The entries listed now, in the folder listed now: the list may move on while this runs.
  run_.emplace(AutoRenameRun{File1.names(), File1.Path(), 0});
  if (!renamestat_) renamestat_.emplace([this] { iconOf = "Form1"; });
  renamestat_->PBar1.Min = 0;
  renamestat_->setMax(static_cast<int>(run_->entries.size()) - 1);
  renamestat_->show();
  progressMoved();

  AutoRenaming = 1;
  work_.post([this] { renameSomeFiles(); });
}

void TagEditor::renameSomeFiles() {
  if (!run_) return;  // ended meanwhile
  platform::NotifyAtEnd notifying(changes);
  const double startedAt = work_.loop().now();
  for (int done = 0; done < kFilesPerStep && run_->next < run_->entries.size(); ++done) {
    if (done > 0 && work_.loop().now() - startedAt >= kSecondsPerStep) break;
    const std::size_t index = run_->next++;
    // A file that fails is passed over; the next one is still renamed.
    platform::runSteps([&] { renameEntry(index); });
  }
  if (run_->next < run_->entries.size()) {
    work_.post([this] { renameSomeFiles(); });
  } else {
    endAutoRename();
  }
}

void TagEditor::renameEntry(std::size_t index) {
  SelectedName = run_->entries[index];
  if (Check8.Value == 1 && platform::utf8Length(SelectedName) > kLongestAutoRenamed) return;
  SelectedFile = (run_->folder / SelectedName).string();
  renameSelectedInto(run_->folder);
  renamestat_->setValue(static_cast<int>(index));
  progressMoved();
}

void TagEditor::endAutoRename() {
  run_.reset();
  if (renamestat_) {
    renamestat_->close();
    progressMoved();
    renamestat_.reset();
  }
  AutoRenaming = 0;
  autoRenameBusy_ = false;
  File1.Refresh();
}

// Three pauses of 0.7 seconds spread the five messages over about 2.1 seconds, with artist and
// album sent back to back. An empty box is still sent, as its bare label.
void TagEditor::Send() {
  platform::NotifyAtEnd notifying(changes);
  chat_.SendChat("title: " + Text1.Text);
  chat_.WaitSeconds(kSendPause);
  chat_.SendChat("artist: " + Text2.Text);
  chat_.SendChat("album: " + Text3.Text);
  chat_.WaitSeconds(kSendPause);
  chat_.SendChat("year: " + Text4.Text);
  chat_.WaitSeconds(kSendPause);
  chat_.SendChat("comment: " + Text5.Text);
}

}  // namespace vantro::windows
