// The stand-alone player window (Form6): a small skinned player of its own beside the jukebox. It
// lists the MP3 folder once, at load, and plays its selected file through its own media player
// (Mp3Player), in plain, random or in-order mode, with five picture buttons, a position slider and
// a tray icon it can hide to. It shares nothing with the jukebox but the folder setting and the bot
// window's icon. Model only: it draws nothing; views read it and hear its `changes`.
//
// Buttons. A press shows the button's pressed picture; the release performs the button's action
// and shows every button again; the click that follows a release only changes which of pause and
// resume are enabled, so one click of a person performs an action once.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "media/MediaPlayer.h"
#include "platform/Changes.h"
#include "platform/Controls.h"
#include "platform/ProgramStarter.h"
#include "platform/Random.h"

namespace vantro::windows {

enum class PlayerButton { Play, Pause, Resume, Stop, Volume };
inline constexpr std::array<PlayerButton, 5> kPlayerButtons = {
    PlayerButton::Play, PlayerButton::Pause, PlayerButton::Resume, PlayerButton::Stop,
    PlayerButton::Volume};

enum class PlayerMode { Random, InOrder, Plain };

// The programs tried in turn for the volume button, each an argument vector: the first that
// starts wins.
const std::vector<std::vector<std::string>>& volumeControlCandidates();

struct PlayerWindowServices {
  const core::Settings& settings;  // the folder is [dIr3dir] dir of dIr3.ini
  platform::Random& random;
  platform::ProgramStarter& programs;
  std::uint32_t botIcon = 0;                      // the bot window's icon handle, shown in the tray
  std::function<void()> endProgram;               // ends the program at once
  std::function<void(const std::string&)> event;  // what a person would notice, for transcripts
};

class PlayerWindow {
 public:
  static constexpr int kWidthTwips = 4455;
  static constexpr int kHeightTwips = 2240;
  static constexpr const char* kTrayTip = "vantro Player 2.0";

  PlayerWindow(PlayerWindowServices services, std::unique_ptr<media::MediaPlayer> player);
  PlayerWindow(const PlayerWindow&) = delete;
  PlayerWindow& operator=(const PlayerWindow&) = delete;

  platform::Form form{"Form6"};
  media::MediaPlayer& Mp3Player;  // the window's own player, mixed with the jukebox's
  platform::FileListBox File1;    // the MP3 folder, read once at load; its selection plays
  platform::Slider Slider1;       // position in whole seconds: set on play, pause and stop
  platform::Label Label1;         // full path of the file last started
  platform::TextBox mp3;          // entry count of File1
  platform::OptionButton optRnd, chkOrd, Option1;                    // random, in order, plain
  platform::PictureBox cmdPla, cmdPause, cmdRes, cmdStop, Command1;  // the five buttons
  platform::PictureBox down, lower, low, under, lowest;              // their pressed pictures
  platform::PictureBox Picture1;  // drag area: pressing it moves the window
  platform::PictureBox Picture2;  // hides the window to the tray
  platform::PictureBox Picture3;  // the large skin picture; a click ends the program
  platform::IconTray IconTray1;
  platform::MenuItem mnuOptions{"&Options"};
  platform::MenuItem mnuShow{"&show vantro player 2.0"};
  platform::MenuItem mnuEnd{"&Exit vantro player2.0"};
  int widthTwips = 0;
  int heightTwips = 0;

  // Views hear every change here and read the controls above.
  platform::Changes changes;
  // Moves a view should start (pressing Picture1); the model only counts them.
  int moveRequests = 0;
  // How many times the options menu was asked to pop up at the mouse; a view shows it.
  int menuRequests = 0;

  // Loads the window when needed (Form_Load) and shows it.
  void show();
  void Form_Load();
  // A person asks for the window from outside it (the desktop's Windows menu): loaded first when
  // it never was, as start-up loads it, and back from the tray when it is there.
  void open();

  platform::PictureBox& button(PlayerButton which);
  platform::PictureBox& pressedPicture(PlayerButton which);
  void buttonDown(PlayerButton which);
  void buttonUp(PlayerButton which);
  void buttonClick(PlayerButton which);
  // A person's click: down, up, click.
  void press(PlayerButton which);

  PlayerMode mode() const;
  void selectMode(PlayerMode mode);
  // The person moved the slider (clamped to 0 ... Max).
  void moveSlider(int value);
  // The person selected an entry of File1 (-1: none); an index outside the list is refused.
  bool selectFile(int index);

  void Picture1_MouseDown();
  void Picture2_Click();
  void Picture3_Click();
  void IconTray1_LeftDblClick();
  void IconTray1_RightClick();
  void mnuShow_Click();
  void mnuEnd_Click();
  void Mp3Player_DVDNotify(int code, int parameter1, int parameter2);

 private:
  void showAllButtons();
  // What Form_Load does, without telling the listeners (its callers do).
  void load();
  void playAction();
  void selectRandomEntry();
  void playSelected();
  void startVolumeControl();
  void backFromTray();
  void tell(const std::string& event);

  PlayerWindowServices services_;
  std::unique_ptr<media::MediaPlayer> player_;
};

}  // namespace vantro::windows
