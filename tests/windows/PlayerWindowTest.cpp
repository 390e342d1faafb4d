#include "windows/PlayerWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "media/VirtualMediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/IniProfile.h"
#include "sim/SilentMp3.h"

namespace vantro::windows {
namespace {

namespace fs = std::filesystem;
using platform::testutil::TempFolder;

// Starts the programs it is told exist and remembers every attempt.
class FakePrograms : public platform::ProgramStarter {
 public:
  bool isFile(const std::string& path) override { return existing(path); }
  // The attempt is noted before the answer, so failed starts are remembered too. With installed
  // left empty, every start fails.
  bool start(const std::vector<std::string>& argv) override {
    attempts.push_back(argv.front());
    return existing(argv.front());
  }
  bool existing(const std::string& path) const {
    for (const std::string& each : installed) {
      if (each == path) return true;
    }
    return false;
  }
  std::vector<std::string> installed;
  std::vector<std::string> attempts;
};

class PlayerWindowTest : public ::testing::Test {
 protected:
  PlayerWindowTest() {
    // EXPECT rather than ASSERT, since GoogleTest's fatal assertions cannot be used in a
    // constructor.
    EXPECT_TRUE(platform::WritePrivateProfileString("dIr3dir", "dir", (home / "mp3").string(),
                                                    home / "dIr3.ini"));
  }

  // Songs of the given lengths, named so that they sort in the order given.
  void songs(const std::vector<double>& lengths) {
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      ASSERT_TRUE(sim::writeSilentMp3(song(static_cast<int>(i)), lengths[i]));
    }
  }
  // The index in the name is also the position in the list. That holds for up to ten songs: as
  // text, "song10.mp3" sorts before "song2.mp3".
  fs::path song(int index) const {
    return home / "mp3" / ("song" + std::to_string(index) + ".mp3");
  }
  // Built at first use, so a test can write its songs beforehand, and built anew after
  // window_.reset() with the same settings, loop and random source.
  PlayerWindow& window() {
    if (!window_) {
      window_ = std::make_unique<PlayerWindow>(
          PlayerWindowServices{settings, random, programs, 4711, [this] { ++endings; },
                               [this](const std::string& event) { events.push_back(event); }},
          std::make_unique<media::VirtualMediaPlayer>(loop));
    }
    return *window_;
  }
  // Loads and shows the window with `index` selected.
  PlayerWindow& shown(int index = 0) {
    // show() comes first because there is no list to select from until the window has loaded. An
    // index of -1 stands for no selection.
    window().show();
    window().selectFile(index);
    return window();
  }
  std::string playing() { return window().Mp3Player.FileName(); }

  TempFolder home;
  core::Settings settings{home.path()};
  platform::EventLoop loop{platform::ClockKind::Virtual};
  platform::Random random{7};
  FakePrograms programs;
  int endings = 0;
  std::vector<std::string> events;
  // Declared last and so destroyed first, while the loop and the records its callbacks write to
  // still exist.
  std::unique_ptr<PlayerWindow> window_;
};

TEST_F(PlayerWindowTest, LoadingListsTheFolderOnceAndSetsTheWindowUp) {
  songs({2, 3});
  PlayerWindow& form6 = window();
  int told = 0;
  const int listening = form6.changes.listen([&told] { ++told; });
  form6.show();

  EXPECT_TRUE(form6.form.Visible());
  EXPECT_TRUE(form6.form.topmost);
  EXPECT_EQ(form6.widthTwips, 4455);
  EXPECT_EQ(form6.heightTwips, 2240);
  EXPECT_EQ(form6.mp3.Text, "2");
  EXPECT_TRUE(form6.Option1.Value);
  EXPECT_EQ(form6.mode(), PlayerMode::Plain);
  for (const PlayerButton each : kPlayerButtons) {
    EXPECT_TRUE(form6.button(each).Visible);
    EXPECT_FALSE(form6.pressedPicture(each).Visible);
  }
  EXPECT_GT(told, 0);
  // The listener refers to the local variable told, while the window lives on in the fixture after
  // the test body, so it has to be taken out here.
  form6.changes.stopListening(listening);

  // A song added later does not reach the list, not even when the window is shown again.
  ASSERT_TRUE(sim::writeSilentMp3(song(2), 1));
  // Hide() leaves the form loaded, so the show() after it does not list the folder again.
  form6.form.Hide();
  form6.show();
  EXPECT_EQ(form6.File1.ListCount(), 2);
}

TEST_F(PlayerWindowTest, PressingAButtonShowsOnlyItsPressedPictureUntilReleased) {
  PlayerWindow& form6 = shown();
  for (const PlayerButton pressed : kPlayerButtons) {
    // Button and pressed picture trade places; the inner loop checks that no other pair is
    // touched.
    form6.buttonDown(pressed);
    for (const PlayerButton each : kPlayerButtons) {
      EXPECT_EQ(form6.button(each).Visible, each != pressed);
      EXPECT_EQ(form6.pressedPicture(each).Visible, each == pressed);
    }
    form6.buttonUp(pressed);
    for (const PlayerButton each : kPlayerButtons) {
      EXPECT_TRUE(form6.button(each).Visible);
      EXPECT_FALSE(form6.pressedPicture(each).Visible);
    }
  }
}

TEST_F(PlayerWindowTest, PlayStartsTheSelectedFileAndSetsTheSliderAndPath) {
  songs({2.4, 7.6});
  PlayerWindow& form6 = shown(1);
  form6.press(PlayerButton::Play);

  EXPECT_EQ(playing(), song(1).string());
  EXPECT_EQ(form6.Label1.Caption, song(1).string());
  EXPECT_EQ(form6.Slider1.Value, 0);
  // The slider counts whole seconds: the 7.6 s song gives 8, not 7.
  EXPECT_EQ(form6.Slider1.Max, 8);
  loop.waitFor(1.0);
  EXPECT_NEAR(form6.Mp3Player.CurrentPosition(), 1.0, 0.01);
}

TEST_F(PlayerWindowTest, RandomModeWithOneFileAlwaysPlaysIt) {
  songs({5});
  PlayerWindow& form6 = shown(-1);
  form6.selectMode(PlayerMode::Random);
  for (int i = 0; i < 20; ++i) {
    // Clears the file name so that a press that starts nothing cannot pass on the name left from
    // the round before.
    form6.Mp3Player.setFileName("");
    form6.press(PlayerButton::Play);
    EXPECT_EQ(playing(), song(0).string());
    EXPECT_EQ(form6.File1.ListIndex, 0);
  }
}

TEST_F(PlayerWindowTest, PauseThenResumeGoesOnFromTheSlider) {
  songs({20});
  PlayerWindow& form6 = shown();
  form6.press(PlayerButton::Play);
  loop.waitFor(4.2);
  form6.press(PlayerButton::Pause);
  // The song stood at 4.2 s, but the slider keeps 4, and resuming reads the slider: playing goes
  // on from 4.0. The three seconds spent paused add nothing.
  EXPECT_EQ(form6.Slider1.Value, 4);
  EXPECT_FALSE(form6.cmdPause.Enabled);
  EXPECT_TRUE(form6.cmdRes.Enabled);

  loop.waitFor(3);
  form6.press(PlayerButton::Resume);
  EXPECT_NEAR(form6.Mp3Player.CurrentPosition(), 4.0, 0.01);
  EXPECT_FALSE(form6.cmdRes.Enabled);
  loop.waitFor(1);
  EXPECT_NEAR(form6.Mp3Player.CurrentPosition(), 5.0, 0.01);

  // The slider moved while paused says where resuming starts. The pause button stays disabled:
  // only its own click changes it.
  form6.buttonUp(PlayerButton::Pause);
  // press() leaves a disabled button alone, and the pause button is still disabled from the first
  // pause, so the releases are given directly. Resuming then goes to 12, although the song had
  // reached 5.
  form6.moveSlider(12);
  form6.buttonUp(PlayerButton::Resume);
  EXPECT_NEAR(form6.Mp3Player.CurrentPosition(), 12.0, 0.01);
  EXPECT_FALSE(form6.cmdPause.Enabled);
}

TEST_F(PlayerWindowTest, StopThenResumeStartsAgainFromTheBeginning) {
  songs({20});
  PlayerWindow& form6 = shown();
  form6.press(PlayerButton::Play);
  loop.waitFor(6);
  form6.press(PlayerButton::Pause);
  form6.press(PlayerButton::Stop);
  // Stop sets the slider back to 0, which is why the later resume starts at the beginning and not
  // at 6.
  EXPECT_EQ(form6.Slider1.Value, 0);
  EXPECT_FALSE(form6.cmdRes.Enabled);

  // The resume button is disabled now; its release alone still resumes (a view only lets an
  // enabled button be pressed).
  form6.press(PlayerButton::Resume);
  // Still 0: the press on the disabled button did nothing.
  EXPECT_EQ(form6.Mp3Player.CurrentPosition(), 0);
  form6.buttonUp(PlayerButton::Resume);
  loop.waitFor(2);
  EXPECT_NEAR(form6.Mp3Player.CurrentPosition(), 2.0, 0.01);
}

TEST_F(PlayerWindowTest, AnEmptyFolderPlaysNothingAndComplainsAboutNothing) {
  fs::create_directories(home / "mp3");
  PlayerWindow& form6 = shown(-1);
  for (const PlayerMode mode : {PlayerMode::Plain, PlayerMode::Random, PlayerMode::InOrder}) {
    // With no files, random mode has nothing to draw from and in-order mode no entry to step to;
    // each button must cope with that in each mode.
    form6.selectMode(mode);
    for (const PlayerButton each : kPlayerButtons) form6.press(each);
  }
  EXPECT_EQ(form6.mp3.Text, "0");
  EXPECT_EQ(playing(), "");
  EXPECT_EQ(form6.Label1.Caption, "");
  EXPECT_EQ(form6.Slider1.Value, 0);
  EXPECT_EQ(endings, 0);
}

TEST_F(PlayerWindowTest, TheEndOfASongPlaysWhatTheModeSays) {
  songs({2, 3, 4});
  struct Case {
    PlayerMode mode;
    int selected;
    int playsNext;
  };
  for (const Case& c : {Case{PlayerMode::Plain, 1, 1}, Case{PlayerMode::InOrder, 0, 1},
                        Case{PlayerMode::InOrder, 1, 2},
                        // At the last entry there is no next one: the last plays again.
                        Case{PlayerMode::InOrder, 2, 2}}) {
    SCOPED_TRACE(c.selected);
    // A fresh window for each case, so that no mode, selection or playing song is carried over.
    window_.reset();
    PlayerWindow& form6 = shown(c.selected);
    form6.selectMode(c.mode);
    form6.press(PlayerButton::Play);
    // Waits 0.05 s past the end, so the song that follows stands at about 0.05. The check below
    // 0.1 thus proves a new start even in plain mode, where the same file plays again.
    loop.waitFor(form6.Mp3Player.Duration() + 0.05);
    EXPECT_EQ(playing(), song(c.playsNext).string());
    EXPECT_EQ(form6.File1.ListIndex, c.playsNext);
    EXPECT_EQ(form6.Label1.Caption, song(c.playsNext).string());
    EXPECT_LT(form6.Mp3Player.CurrentPosition(), 0.1);
  }
}

TEST_F(PlayerWindowTest, RandomModeDrawsAnotherSongAtTheEnd) {
  songs({1, 1, 1, 1, 1, 1});
  PlayerWindow& form6 = shown(0);
  form6.selectMode(PlayerMode::Random);
  form6.press(PlayerButton::Play);
  std::vector<int> drawn;
  for (int i = 0; i < 12; ++i) {
    // Each round runs 0.01 s further into the next song, 0.12 s after twelve rounds. That is far
    // less than a song's length of about 1 s, so each wait passes exactly one end.
    loop.waitFor(form6.Mp3Player.Duration() + 0.01);
    drawn.push_back(form6.File1.ListIndex);
    EXPECT_EQ(playing(), song(form6.File1.ListIndex).string());
  }
  // Twelve draws over six songs: not all the same one.
  EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn.front()), 12);
}

TEST_F(PlayerWindowTest, HidingToTheTrayAndComingBack) {
  songs({30});
  PlayerWindow& form6 = shown();
  form6.press(PlayerButton::Play);
  form6.Picture2_Click();
  EXPECT_FALSE(form6.form.Visible());
  EXPECT_TRUE(form6.IconTray1.InTray);
  EXPECT_EQ(form6.IconTray1.Tip, "vantro Player 2.0");
  EXPECT_EQ(form6.IconTray1.Icon, "4711");
  // The button is disabled while the icon is in the tray, and both ways back, the double click and
  // the menu, enable or restore the window from there.
  EXPECT_FALSE(form6.Picture2.Enabled);
  loop.waitFor(3);
  EXPECT_NEAR(form6.Mp3Player.CurrentPosition(), 3.0, 0.01);  // it plays on, hidden

  form6.IconTray1_RightClick();
  EXPECT_EQ(form6.menuRequests, 1);
  form6.IconTray1_LeftDblClick();
  EXPECT_TRUE(form6.form.Visible());
  EXPECT_FALSE(form6.IconTray1.InTray);
  EXPECT_TRUE(form6.Picture2.Enabled);

  form6.Picture2_Click();
  form6.mnuShow_Click();
  EXPECT_TRUE(form6.form.Visible());
  EXPECT_FALSE(form6.IconTray1.InTray);
  // The second round trip uses the menu handler directly, so it adds no "popped up" entry.
  EXPECT_EQ(events, (std::vector<std::string>{"tray \"vantro Player 2.0\" added",
                                              "menu \"&Options\" popped up", "tray removed",
                                              "tray \"vantro Player 2.0\" added", "tray removed"}));
}

// Asked for from outside before start-up ever loaded it (the bot was told "online"), the window
// loads as start-up would: its list, its count and a Play that plays.
TEST_F(PlayerWindowTest, OpeningAWindowNeverLoadedLoadsIt) {
  songs({5, 6});
  PlayerWindow& form6 = window();
  form6.open();
  EXPECT_TRUE(form6.form.Visible());
  EXPECT_EQ(form6.mp3.Text, "2");
  EXPECT_EQ(form6.File1.ListCount(), 2);
  form6.selectFile(1);
  form6.press(PlayerButton::Play);
  EXPECT_EQ(playing(), song(1).string());

  // From the tray it comes back as the tray's menu brings it, the list read only once.
  form6.Picture2_Click();
  ASSERT_TRUE(sim::writeSilentMp3(song(2), 1));
  form6.open();
  EXPECT_TRUE(form6.form.Visible());
  EXPECT_FALSE(form6.IconTray1.InTray);
  EXPECT_TRUE(form6.Picture2.Enabled);
  EXPECT_EQ(form6.File1.ListCount(), 2);
}

TEST_F(PlayerWindowTest, EndingThroughTheMenuLeavesNoIconInTheTray) {
  PlayerWindow& form6 = shown();
  form6.Picture2_Click();
  form6.mnuEnd_Click();
  EXPECT_FALSE(form6.IconTray1.InTray);
  EXPECT_EQ(endings, 1);
  // The ending callback just counts here, so the window is still there to try the second way of
  // ending.
  form6.Picture3_Click();
  EXPECT_EQ(endings, 2);
}

TEST_F(PlayerWindowTest, TheVolumeButtonStartsTheFirstVolumeControlThatStarts) {
  PlayerWindow& form6 = shown();
  form6.press(PlayerButton::Volume);
  // Nothing is installed yet, so the whole candidate list is tried before "none" is reported.
  EXPECT_EQ(programs.attempts.size(), volumeControlCandidates().size());
  EXPECT_EQ(programs.attempts.front(), "c:\\windows\\Sndvol32.exe");
  EXPECT_EQ(events.back(), "volume-control none");

  programs.attempts.clear();
  programs.installed = {"c:\\winnt\\system32\\Sndvol32.exe", "/usr/bin/pavucontrol"};
  form6.press(PlayerButton::Volume);
  // The second candidate starts, and the search stops there: pavucontrol is installed as well but
  // is not attempted.
  EXPECT_EQ(programs.attempts, (std::vector<std::string>{"c:\\windows\\Sndvol32.exe",
                                                         "c:\\winnt\\system32\\Sndvol32.exe"}));
  EXPECT_EQ(events.back(), "volume-control started \"c:\\winnt\\system32\\Sndvol32.exe\"");
}

}  // namespace
}  // namespace vantro::windows
