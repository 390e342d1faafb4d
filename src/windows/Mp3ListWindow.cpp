#include "windows/Mp3ListWindow.h"

#include <string>
#include <utility>

#include "platform/Files.h"
#include "platform/IniProfile.h"

namespace vantro::windows {

Mp3ListWindow::Mp3ListWindow(std::filesystem::path programDirectory)
    : programDirectory_(std::move(programDirectory)) {
  resetControls();
}

void Mp3ListWindow::resetControls() {
  Label1.Caption = std::string(20, ' ') + "vantro Player Mp3z:";
  Label2.Caption = " X";
  Label3.Caption.clear();
  File1.setPath({});
  List1.Clear();
  form.topmost = false;
}

std::filesystem::path Mp3ListWindow::ensureLoaded() {
  platform::NotifyAtEnd notifying(changes);
  if (form.loaded()) return File1.Path();

  // Start from fresh controls even when the form was unloaded behind our back, so a second load
  // never adds the names twice.
  resetControls();
  const std::string dir =
      platform::GetPrivateProfileString("dIr3dir", "dir", "", 750, programDirectory_ / "dIr3.ini");
  File1.setPath(platform::normaliseFolder(dir));  // an empty dir stays empty: lists nothing
  form.topmost = true;
  Label3.Caption = std::to_string(File1.ListCount());
  for (int i = 0; i < File1.ListCount(); ++i) List1.AddItem(File1.List(i));

  // Listeners hear Loaded with the window filled in.
  form.Load();
  return File1.Path();
}

void Mp3ListWindow::show() {
  platform::NotifyAtEnd notifying(changes);
  ensureLoaded();
  form.Show();
}

void Mp3ListWindow::Label2_Click() {
  platform::NotifyAtEnd notifying(changes);
  // Cleared before the listeners hear Unloaded, so one that loads the window again keeps its list.
  resetControls();
  form.Unload();
}

void Mp3ListWindow::Label1_MouseDown() {
  platform::NotifyAtEnd notifying(changes);
  ++moveRequests;
}

void Mp3ListWindow::Label3_MouseDown() {
  platform::NotifyAtEnd notifying(changes);
  ++moveRequests;
}

}  // namespace vantro::windows
