// The rename progress window (renamestat): one progress bar that Auto Rename of the tag editor
// advances, file by file. It is the model only: it holds the bar and its form, draws nothing and
// renames nothing; it lives only while an Auto Rename runs.
#pragma once

#include <functional>
#include <string>

#include "platform/Changes.h"
#include "platform/Controls.h"

namespace vantro::windows {

// Min <= Value <= Max always holds; Max is never below Min.
struct ProgressBar {
  int Min = 0;
  int Max = 100;
  int Value = 0;
};

class RenameProgress {
 public:
  // `onLoad` runs when the window loads (the tag editor takes the bot window's icon then).
  explicit RenameProgress(std::function<void()> onLoad = {});

  // Views hear every change here and read the controls.
  platform::Changes changes;
  platform::Form form{"renamestat"};
  std::string Caption = "vantro player 2.0";
  ProgressBar PBar1;

  void Form_Load();
  void show();  // loads if needed; not modal
  void close();
  // A maximum below the minimum (a folder of no files) is held at the minimum.
  void setMax(int max);
  // Kept inside Min..Max.
  void setValue(int value);

 private:
  std::function<void()> onLoad_;
};

}  // namespace vantro::windows
