// The MP3 list window (Form3): a small frameless tool window showing the file names of the MP3
// folder named in dIr3.ini, with their count. It is the model only: it lists the folder once per
// load and never refreshes it while loaded; it draws nothing and plays nothing.
#pragma once

#include <filesystem>

#include "platform/Changes.h"
#include "platform/Controls.h"

namespace vantro::windows {

class Mp3ListWindow {
 public:
  explicit Mp3ListWindow(std::filesystem::path programDirectory);

  // Views hear every change here and read the controls.
  platform::Changes changes;
  platform::Form form{"Form3"};
  platform::Label Label1;  // title; dragging it moves the window
  platform::Label Label2;  // " X": closes the window
  platform::Label Label3;  // the file count
  platform::FileListBox File1;
  platform::ListBox List1;  // one file name per line

  // Moves a view should start (pressing the mouse on the title or the count); a view carries
  // them out, the model only counts them.
  int moveRequests = 0;

  // Loads the window when it is not loaded yet (listing the folder) and returns the folder it
  // listed, so the bot can point its own file list at the same folder. Loading does not show it.
  std::filesystem::path ensureLoaded();
  void show();              // loads if needed, then shows
  void Label2_Click();      // closes (unloads)
  void Label1_MouseDown();  // starts moving the window
  void Label3_MouseDown();

 private:
  void resetControls();

  std::filesystem::path programDirectory_;
};

}  // namespace vantro::windows
