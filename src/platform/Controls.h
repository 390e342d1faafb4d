// The small toolkit the program's windows are made of: labels, text boxes, check boxes, list
// boxes, file lists and forms, as plain models with the property names the windows use (Caption,
// Text, List, ListCount, ListIndex, Path, Visible). They hold state and nothing else; views
// (desktop, terminal, transcript) watch a form through its listener.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vantro::platform {

struct Label {
  std::string Caption;
};

struct TextBox {
  std::string Text;
};

struct CheckBox {
  int Value = 0;  // 0 unchecked, 1 checked
  std::string Caption;
};

struct CommandButton {
  std::string Caption;
};

// A folder list: the folder it shows.
struct DirListBox {
  std::filesystem::path Path;
};

// A timer control as a window holds it: while Enabled, its owner calls its handler every Interval
// seconds (the owner binds it to the event loop's timer).
struct TimerControl {
  bool Enabled = false;
  double Interval = 0;
};

// A slider: a whole-number value between 0 and Max.
struct Slider {
  int Value = 0;
  int Max = 10;
};

// A picture box or picture button: shown or not, enabled or not. What it draws is its view's.
struct PictureBox {
  bool Visible = true;
  bool Enabled = true;
};

// One of a group of option buttons: selecting one clears the others (its owner does that).
struct OptionButton {
  bool Value = false;
};

// An item of a menu.
struct MenuItem {
  std::string Caption;
};

// An icon in the desktop's tray: the icon (a window's icon handle as decimal text) and its tip,
// shown while it is in the tray. The events (right click, left double-click) are its owner's
// handlers.
struct IconTray {
  std::string Icon;
  std::string Tip;
  bool InTray = false;

  void AddToTray() { InTray = true; }
  void RemoveFromTray() { InTray = false; }
};

// An ordered list of texts; ListIndex -1 means nothing selected.
class ListBox {
 public:
  void AddItem(std::string item) { items_.push_back(std::move(item)); }
  // Room for `count` entries, for a caller about to add many.
  void reserve(std::size_t count) { items_.reserve(count); }
  // Out-of-range indexes are refused (false), as the control raises an error for them.
  bool RemoveItem(int index);
  void Clear() {
    items_.clear();
    ListIndex = -1;
  }
  int ListCount() const { return static_cast<int>(items_.size()); }
  // Selects an entry (-1: none); an index outside the list is refused (false) and the selection
  // stays.
  bool select(int index) {
    if (index < -1 || index >= ListCount()) return false;
    ListIndex = index;
    return true;
  }
  // The entry at `index`, or "" outside the list (as the control reads it).
  std::string List(int index) const;
  const std::vector<std::string>& items() const { return items_; }

  int ListIndex = -1;
  bool Visible = true;

 private:
  std::vector<std::string> items_;
};

// A file list: the names of the files of `Path` that are not hidden, sorted without regard to
// case, read when the path is set or refreshed. A pattern "*TEXT*" keeps only the names that
// contain TEXT, without regard to case; an empty pattern keeps every file.
class FileListBox {
 public:
  FileListBox() = default;
  explicit FileListBox(std::string pattern) : Pattern(std::move(pattern)) {}

  void setPath(const std::filesystem::path& path);
  const std::filesystem::path& Path() const { return path_; }
  void Refresh();
  int ListCount() const { return static_cast<int>(names_.size()); }
  std::string List(int index) const;
  const std::vector<std::string>& names() const { return names_; }
  // Changes whenever the names are read anew, so a view can tell in one comparison whether what
  // it shows is still what the list holds; a copy of the list keeps its revision.
  std::uint64_t revision() const { return revision_; }
  // -1 selects nothing; an index outside the list is refused and the selection stays.
  bool select(int index) {
    if (index < -1 || index >= ListCount()) return false;
    ListIndex = index;
    return true;
  }

  std::string Pattern;
  int ListIndex = -1;

 private:
  std::filesystem::path path_;
  std::vector<std::string> names_;
  std::uint64_t revision_ = 0;
};

// A window of the program: a name, whether it is shown, whether it stays on top. A listener hears
// every change a person would notice.
class Form {
 public:
  enum class Change { Shown, Hidden, Loaded, Unloaded };
  using Listener = std::function<void(const std::string& form, Change change)>;

  explicit Form(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  bool Visible() const { return visible_; }
  bool loaded() const { return loaded_; }
  bool topmost = false;
  std::uint32_t Icon = 0;  // the handle of the window's icon; 0: none

  void Load();
  void Show();
  void Hide();
  void Unload();
  void setListener(Listener listener) { listener_ = std::move(listener); }

 private:
  void tell(Change change) {
    if (listener_) listener_(name_, change);
  }

  std::string name_;
  bool visible_ = false;
  bool loaded_ = false;
  Listener listener_;
};

}  // namespace vantro::platform
