/*
 * Keeps a progress bar's value within its limits and loads its form once per opening, telling
 * listeners about changes.
 */
#include "windows/RenameProgress.h"

#include <algorithm>
#include <utility>

namespace vantro::windows {

RenameProgress::RenameProgress(std::function<void()> onLoad) : onLoad_(std::move(onLoad)) {}

void RenameProgress::Form_Load() {
  platform::NotifyAtEnd notifying(changes);
  // A repeated load is ignored, so onLoad_ does not run again until close() has unloaded the form.
  if (form.loaded()) return;
  if (onLoad_) onLoad_();
  form.Load();
}

void RenameProgress::show() {
  platform::NotifyAtEnd notifying(changes);
  Form_Load();
  form.Show();
}

void RenameProgress::close() {
  platform::NotifyAtEnd notifying(changes);
  form.Unload();
}

void RenameProgress::setMax(int max) {
  platform::NotifyAtEnd notifying(changes);
  PBar1.Max = std::max(max, PBar1.Min);
  // A lowered maximum pulls Value down with it: 80 becomes 50 when Max drops to 50.
  PBar1.Value = std::clamp(PBar1.Value, PBar1.Min, PBar1.Max);
}

void RenameProgress::setValue(int value) {
  platform::NotifyAtEnd notifying(changes);
  PBar1.Value = std::clamp(value, PBar1.Min, PBar1.Max);
}

}  // namespace vantro::windows
