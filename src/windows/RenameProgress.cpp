#include "windows/RenameProgress.h"

#include <algorithm>
#include <utility>

namespace vantro::windows {

RenameProgress::RenameProgress(std::function<void()> onLoad) : onLoad_(std::move(onLoad)) {}

void RenameProgress::Form_Load() {
  if (form.loaded()) return;
  if (onLoad_) onLoad_();
  form.Load();
}

void RenameProgress::show() {
  Form_Load();
  form.Show();
}

void RenameProgress::close() {
  form.Unload();
}

void RenameProgress::setMax(int max) {
  PBar1.Max = std::max(max, PBar1.Min);
  PBar1.Value = std::clamp(PBar1.Value, PBar1.Min, PBar1.Max);
}

void RenameProgress::setValue(int value) {
  PBar1.Value = std::clamp(value, PBar1.Min, PBar1.Max);
}

}  // namespace vantro::windows
