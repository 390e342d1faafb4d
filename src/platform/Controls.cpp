#include "platform/Controls.h"

#include <atomic>

#include "platform/Files.h"
#include "platform/Text.h"

namespace vantro::platform {

bool ListBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) return false;
  items_.erase(items_.begin() + index);
  // The selection follows its entry: with 3 selected, removing 1 makes it 2, and removing 3 leaves
  // -1.
  if (ListIndex == index) ListIndex = -1;
  if (ListIndex > index) --ListIndex;
  return true;
}

std::string ListBox::List(int index) const {
  return index >= 0 && index < ListCount() ? items_[static_cast<std::size_t>(index)]
                                           : std::string();
}

void FileListBox::setPath(const std::filesystem::path& path) {
  path_ = path;
  Refresh();
}

void FileListBox::Refresh() {
  // Counted across all lists, so a list made anew never repeats the revision of the one it
  // replaced.
  static std::atomic<std::uint64_t> lastRevision{0};
  revision_ = ++lastRevision;
  names_ = path_.empty() ? std::vector<std::string>() : listFolderFiles(path_);
  ListIndex = -1;
  // Only "*TEXT*" patterns are used: keep the names holding TEXT.
  std::string_view text = Pattern;
  while (!text.empty() && text.front() == '*') text.remove_prefix(1);
  while (!text.empty() && text.back() == '*') text.remove_suffix(1);
  if (text.empty()) return;
  const std::string wanted = toLowerAscii(text);
  std::erase_if(names_, [&wanted](const std::string& name) {
    return toLowerAscii(name).find(wanted) == std::string::npos;
  });
}

std::string FileListBox::List(int index) const {
  return index >= 0 && index < ListCount() ? names_[static_cast<std::size_t>(index)]
                                           : std::string();
}

void Form::Load() {
  if (loaded_) return;
  loaded_ = true;
  tell(Change::Loaded);
}

void Form::Show() {
  // Loading first means a new form reports Loaded before Shown.
  Load();
  if (visible_) return;
  visible_ = true;
  tell(Change::Shown);
}

void Form::Hide() {
  // Hiding a form not yet loaded loads it, and reports only Loaded.
  Load();
  if (!visible_) return;
  visible_ = false;
  tell(Change::Hidden);
}

void Form::Unload() {
  if (!loaded_) return;
  // A visible form goes straight to Unloaded, without Hidden.
  visible_ = false;
  loaded_ = false;
  tell(Change::Unloaded);
}

}  // namespace vantro::platform
