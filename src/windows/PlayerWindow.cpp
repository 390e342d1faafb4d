#include "windows/PlayerWindow.h"

#include <cmath>
#include <stdexcept>

#include "media/RoundToInteger.h"
#include "platform/Steps.h"
#include "platform/Text.h"

namespace vantro::windows {

namespace {

int wholeSeconds(double seconds) {
  return media::roundToInteger<int>(seconds);
}

// The slider refuses a value outside 0 ... Max and a negative maximum, as the control raises an
// error for them (nothing loaded reads -1).
void setSliderValue(platform::Slider& slider, int value) {
  if (value < 0 || value > slider.Max) throw std::out_of_range("slider value out of range");
  slider.Value = value;
}

void setSliderMax(platform::Slider& slider, int max) {
  if (max < 0) throw std::out_of_range("slider maximum out of range");
  slider.Max = max;
  // A shorter file pulls the old value down with the maximum, so Value never stays above Max: 200
  // becomes 180 when the new maximum is 180.
  if (slider.Value > max) slider.Value = max;
}

}  // namespace

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid for its callers.
const std::vector<std::vector<std::string>>& volumeControlCandidates() {
  // The two programs the window always tried first, then the desktop's own mixers on this system.
  static const std::vector<std::vector<std::string>> candidates = {
      {"c:\\windows\\Sndvol32.exe"},
      {"c:\\winnt\\system32\\Sndvol32.exe"},
      {"/usr/bin/pavucontrol"},
      {"/usr/bin/x-terminal-emulator", "-e", "alsamixer"},
  };
  return candidates;
}

// `player` must not be null, as it is dereferenced here. The reference binds before the pointer
// moves into player_; moving a unique_ptr leaves the object where it is, so the reference still
// fits afterwards.
PlayerWindow::PlayerWindow(PlayerWindowServices services,
                           std::unique_ptr<media::MediaPlayer> player)
    : Mp3Player(*player), services_(std::move(services)), player_(std::move(player)) {
  Option1.Value = true;
  // The callback keeps `this`, so the window must stay at one address; the deleted copy
  // operations, which also rule out moves, see to that.
  Mp3Player.DVDNotify = [this](int code, int parameter1, int parameter2) {
    Mp3Player_DVDNotify(code, parameter1, parameter2);
  };
}

void PlayerWindow::show() {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  // Calls load() and not Form_Load(), which would tell the listeners before the form is shown.
  if (!form.loaded()) load();
  form.Show();
}

void PlayerWindow::Form_Load() {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  load();
}

void PlayerWindow::open() {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  if (!form.loaded()) load();
  backFromTray();
}

// The folder is set before the entry count is taken from File1, or the box would show the count of
// an unfilled list. form.Load() comes last, once the controls hold their starting values.
void PlayerWindow::load() {
  platform::runSteps(
      [&] { form.topmost = true; },
      [&] {
        const std::string folder =
            services_.settings.IniRead("dIr3dir", "dir", services_.settings.iniFile());
        File1.setPath(folder);
      },
      [&] {
        widthTwips = kWidthTwips;
        heightTwips = kHeightTwips;
      },
      [&] { showAllButtons(); }, [&] { mp3.Text = std::to_string(File1.ListCount()); });
  form.Load();
}

platform::PictureBox& PlayerWindow::button(PlayerButton which) {
  switch (which) {
    case PlayerButton::Play:
      return cmdPla;
    case PlayerButton::Pause:
      return cmdPause;
    case PlayerButton::Resume:
      return cmdRes;
    case PlayerButton::Stop:
      return cmdStop;
    case PlayerButton::Volume:
      return Command1;
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new button lacks a case.
  return cmdPla;
}

platform::PictureBox& PlayerWindow::pressedPicture(PlayerButton which) {
  switch (which) {
    case PlayerButton::Play:
      return down;
    case PlayerButton::Pause:
      return lower;
    case PlayerButton::Resume:
      return low;
    case PlayerButton::Stop:
      return under;
    case PlayerButton::Volume:
      return lowest;
  }
  return down;
}

void PlayerWindow::showAllButtons() {
  for (const PlayerButton each : kPlayerButtons) {
    button(each).Visible = true;
    pressedPicture(each).Visible = false;
  }
}

// Sets all five pairs and not just the pressed one, so a button pressed earlier and never released
// does not keep its pressed picture.
void PlayerWindow::buttonDown(PlayerButton which) {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  for (const PlayerButton each : kPlayerButtons) {
    button(each).Visible = each != which;
    pressedPicture(each).Visible = each == which;
  }
}

void PlayerWindow::buttonUp(PlayerButton which) {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  switch (which) {
    case PlayerButton::Play:
      playAction();
      break;
    case PlayerButton::Pause:
      platform::runSteps(
          [&] { Mp3Player.Pause(); },
          [&] { setSliderValue(Slider1, wholeSeconds(Mp3Player.CurrentPosition())); });
      break;
    // Resume goes on from the slider, not from where the player paused: pause at 42, move the
    // slider to 60, and playback continues at second 60. moveSlider itself does not seek.
    case PlayerButton::Resume:
      platform::runSteps([&] { Mp3Player.Play(); },
                         [&] { Mp3Player.setCurrentPosition(Slider1.Value); });
      break;
    case PlayerButton::Stop:
      platform::runSteps([&] { Slider1.Value = 0; }, [&] { Mp3Player.setCurrentPosition(0); },
                         [&] { Mp3Player.Stop(); });
      break;
    case PlayerButton::Volume:
      startVolumeControl();
      break;
  }
  // Comes after the action, so the pressed picture stays set until the action is done.
  showAllButtons();
}

void PlayerWindow::buttonClick(PlayerButton which) {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  switch (which) {
    case PlayerButton::Pause:
      cmdPause.Enabled = false;
      cmdRes.Enabled = true;
      break;
    case PlayerButton::Resume:
    case PlayerButton::Stop:
      cmdRes.Enabled = false;
      break;
    case PlayerButton::Play:
    case PlayerButton::Volume:
      return;
  }
}

void PlayerWindow::press(PlayerButton which) {
  // Enabled is tested only here, once, before the three stages; the stages themselves do not look
  // at it.
  if (!button(which).Enabled) return;
  buttonDown(which);
  buttonUp(which);
  buttonClick(which);
}

// Random is tested first, so it wins if optRnd and chkOrd are both set, which the public controls
// allow. selectMode() leaves exactly one of the three set.
PlayerMode PlayerWindow::mode() const {
  if (optRnd.Value) return PlayerMode::Random;
  if (chkOrd.Value) return PlayerMode::InOrder;
  return PlayerMode::Plain;
}

void PlayerWindow::selectMode(PlayerMode chosen) {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  optRnd.Value = chosen == PlayerMode::Random;
  chkOrd.Value = chosen == PlayerMode::InOrder;
  Option1.Value = chosen == PlayerMode::Plain;
}

void PlayerWindow::moveSlider(int value) {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  Slider1.Value = value < 0 ? 0 : (value > Slider1.Max ? Slider1.Max : value);
}

bool PlayerWindow::selectFile(int index) {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  const bool selected = File1.select(index);
  return selected;
}

void PlayerWindow::selectRandomEntry() {
  const double r = services_.random.next();
  // Scales r to an index and rounds down: with 10 entries, r = 0.37 gives 3.7 and so entry 3. An
  // empty list gives 0, which is outside the list and ends in the exception below.
  const int entry = static_cast<int>(std::floor(File1.ListCount() * r));
  if (!File1.select(entry)) throw std::out_of_range("no such entry");
}

// The order matters: the file is set before Play, and the slider's maximum before its value,
// because setSliderValue checks against Max. With Max still at 180 from an earlier file, position
// 200 of a longer one would be refused.
void PlayerWindow::playSelected() {
  platform::runSteps(
      [&] {
        const std::filesystem::path folder = File1.Path();
        Mp3Player.setFileName((folder / File1.List(File1.ListIndex)).string());
      },
      [&] { Mp3Player.Play(); }, [&] { setSliderMax(Slider1, wholeSeconds(Mp3Player.Duration())); },
      [&] { setSliderValue(Slider1, wholeSeconds(Mp3Player.CurrentPosition())); },
      [&] { Label1.Caption = Mp3Player.FileName(); });
}

void PlayerWindow::playAction() {
  if (optRnd.Value) {
    platform::runSteps([&] { selectRandomEntry(); }, [&] { playSelected(); });
  } else {
    playSelected();
  }
  if (chkOrd.Value) playSelected();
}

void PlayerWindow::Mp3Player_DVDNotify(int, int, int) {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  platform::runSteps(
      [&] {
        if (optRnd.Value && Mp3Player.Duration() == Mp3Player.CurrentPosition()) {
          platform::runSteps([&] { selectRandomEntry(); }, [&] { playSelected(); });
        } else {
          playSelected();
          playSelected();
        }
      },
      [&] {
        if (!chkOrd.Value) return;
        platform::runSteps(
            [&] {
              // In order means the entry after the current one, without wrapping: in a list of 10,
              // the step from index 9 to 10 is refused and throws.
              if (!File1.select(File1.ListIndex + 1)) throw std::out_of_range("past the end");
            },
            [&] { playSelected(); });
      });
}

void PlayerWindow::startVolumeControl() {
  for (const auto& argv : volumeControlCandidates()) {
    if (services_.programs.start(argv)) {
      // Only the program is named, not its arguments, so the alsamixer entry is reported as its
      // terminal.
      tell("volume-control started \"" + argv.front() + "\"");
      return;
    }
  }
  tell("volume-control none");
}

void PlayerWindow::Picture1_MouseDown() {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  ++moveRequests;
}

void PlayerWindow::Picture2_Click() {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  // Enabled doubles as the mark that the window is already in the tray: a further click adds no
  // second icon until backFromTray() enables the picture again.
  if (!Picture2.Enabled) return;
  IconTray1.Icon = std::to_string(services_.botIcon);
  IconTray1.Tip = kTrayTip;
  IconTray1.AddToTray();
  tell("tray \"" + IconTray1.Tip + "\" added");
  Picture2.Enabled = false;
  form.Hide();
}

void PlayerWindow::Picture3_Click() {
  // Called without a test, unlike `event` in tell(), so endProgram has to be set: an empty
  // std::function throws std::bad_function_call.
  services_.endProgram();
}

// Shared by the tray double-click and the menu entry. The window is shown and Picture2 enabled
// whether or not an icon is there to remove.
void PlayerWindow::backFromTray() {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  form.Show();
  if (IconTray1.InTray) {
    IconTray1.RemoveFromTray();
    tell("tray removed");
  }
  Picture2.Enabled = true;
}

void PlayerWindow::IconTray1_LeftDblClick() {
  backFromTray();
}

void PlayerWindow::mnuShow_Click() {
  backFromTray();
}

void PlayerWindow::IconTray1_RightClick() {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  ++menuRequests;
  tell("menu \"" + mnuOptions.Caption + "\" popped up");
}

void PlayerWindow::mnuEnd_Click() {
  const platform::NotifyAtEnd notifyAtEnd(changes);
  // The icon goes first because endProgram ends the program at once, so nothing placed after it
  // can be relied on to run.
  if (IconTray1.InTray) {
    IconTray1.RemoveFromTray();
    tell("tray removed");
  }
  services_.endProgram();
}

void PlayerWindow::tell(const std::string& event) {
  if (services_.event) services_.event(event);
}

}  // namespace vantro::windows
