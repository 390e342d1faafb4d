#include "views/PlayerWindowView.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "../support/QtApplication.h"
#include "../support/TempFolder.h"
#include "core/Settings.h"
#include "media/VirtualMediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/IniProfile.h"
#include "platform/Random.h"
#include "sim/SilentMp3.h"

namespace vantro::views {
namespace {

using platform::testutil::TempFolder;

class NoPrograms : public platform::ProgramStarter {
 public:
  bool isFile(const std::string&) override { return false; }
  bool start(const std::vector<std::string>& argv) override {
    tried.push_back(argv.front());
    return false;
  }
  std::vector<std::string> tried;
};

// The player window with songs of ten seconds in its folder, on a virtual clock, its view shown.
class PlayerWindowViewTest : public ::testing::Test {
 protected:
  void open(const std::vector<std::string>& songs) {
    testutil::qtApplication();
    for (const std::string& song : songs) {
      ASSERT_TRUE(sim::writeSilentMp3(home.path() / "mp3" / song, 10.0));
    }
    ASSERT_TRUE(platform::WritePrivateProfileString(
        "dIr3dir", "dir", (home.path() / "mp3").string(), home.path() / "dIr3.ini"));
    model = std::make_unique<windows::PlayerWindow>(
        windows::PlayerWindowServices{settings, random, programs, 42, [this] { ++ended; }, {}},
        std::make_unique<media::VirtualMediaPlayer>(loop));
    view = std::make_unique<PlayerWindowView>(*model, runAtOnce());
    model->show();
  }
  std::string song(const std::string& name) const { return (home.path() / "mp3" / name).string(); }
  void click(QRect area) { QTest::mouseClick(view.get(), Qt::LeftButton, {}, area.center()); }
  void click(windows::PlayerButton button) { click(PlayerWindowView::buttonRect(button)); }
  // The slider's spot for `seconds` of a ten-second song.
  QPoint sliderAt(int seconds) const {
    const QRect slider = PlayerWindowView::sliderRect();
    return {slider.left() + slider.width() * seconds / 10, slider.center().y()};
  }

  TempFolder home;
  core::Settings settings{home.path()};
  platform::EventLoop loop{platform::ClockKind::Virtual};
  platform::Random random{7};
  NoPrograms programs;
  int ended = 0;
  std::unique_ptr<windows::PlayerWindow> model;
  std::unique_ptr<PlayerWindowView> view;
};

TEST_F(PlayerWindowViewTest, IsAFramelessTopmostSkinOfTheModelsSize) {
  open({"a.mp3", "b.mp3"});
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(PlayerWindowView::skinRect(), QRect(0, 0, 297, 149));
  // The file list lies under the skin, inside the window.
  EXPECT_TRUE(view->rect().contains(PlayerWindowView::skinRect()));
  EXPECT_TRUE(view->rect().contains(PlayerWindowView::fileListRect()));
  EXPECT_GE(PlayerWindowView::fileListRect().top(), PlayerWindowView::skinRect().bottom());
  EXPECT_TRUE(view->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(view->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(model->mp3.Text, "2");
  // Every button and option lies inside the window, clear of the others.
  for (const windows::PlayerButton button : windows::kPlayerButtons) {
    EXPECT_TRUE(view->rect().contains(PlayerWindowView::buttonRect(button)));
    EXPECT_EQ(PlayerWindowView::hitAt(PlayerWindowView::buttonRect(button).center()).button,
              button);
  }
  EXPECT_FALSE(view->grab().isNull());
}

TEST_F(PlayerWindowViewTest, APressShowsThePressedPictureAndTheReleasePlays) {
  open({"a.mp3", "b.mp3"});
  model->selectFile(1);
  const QPoint play = PlayerWindowView::buttonRect(windows::PlayerButton::Play).center();
  QTest::mousePress(view.get(), Qt::LeftButton, {}, play);
  EXPECT_FALSE(model->cmdPla.Visible);
  EXPECT_TRUE(model->down.Visible);
  EXPECT_EQ(model->Mp3Player.FileName(), "");
  QTest::mouseRelease(view.get(), Qt::LeftButton, {}, play);
  EXPECT_TRUE(model->cmdPla.Visible);
  EXPECT_FALSE(model->down.Visible);
  EXPECT_EQ(model->Label1.Caption, song("b.mp3"));
  EXPECT_EQ(model->Slider1.Max, 10);
}

// File1 is the song Play plays in plain and in-order mode: a click or the arrow keys choose it,
// and what the model selects (a scenario's click on File1) shows in the list.
TEST_F(PlayerWindowViewTest, TheFileListChoosesTheSongPlayPlays) {
  open({"Alice - One.mp3", "Bob - Two.mp3", "Carol - Three.mp3"});
  QListWidget& files = view->files();
  ASSERT_EQ(files.count(), 3);
  EXPECT_EQ(files.item(1)->text().toStdString(), "Bob - Two.mp3");
  EXPECT_EQ(model->File1.ListIndex, -1);
  EXPECT_EQ(view->shownSong().toStdString(), "");

  QTest::mouseClick(files.viewport(), Qt::LeftButton, {},
                    files.visualItemRect(files.item(1)).center());
  EXPECT_EQ(model->File1.ListIndex, 1);
  files.setFocus();
  QTest::keyClick(&files, Qt::Key_Down);
  EXPECT_EQ(model->File1.ListIndex, 2);
  QTest::keyClick(&files, Qt::Key_Up);
  EXPECT_EQ(model->File1.ListIndex, 1);

  for (const windows::PlayerMode mode :
       {windows::PlayerMode::Plain, windows::PlayerMode::InOrder}) {
    click(PlayerWindowView::modeRect(mode));
    click(windows::PlayerButton::Play);
    EXPECT_EQ(model->Mp3Player.FileName(), song("Bob - Two.mp3"));
    EXPECT_EQ(view->shownSong().toStdString(), "Bob - Two");
    click(windows::PlayerButton::Stop);
  }

  model->selectFile(0);
  EXPECT_EQ(files.currentRow(), 0);
  // Enter on the list plays the chosen song at once.
  QTest::keyClick(&files, Qt::Key_Return);
  EXPECT_EQ(model->Mp3Player.FileName(), song("Alice - One.mp3"));
  EXPECT_EQ(view->shownSong().toStdString(), "Alice - One");
  EXPECT_EQ(ended, 0);
}

// While the song plays the slider and the time go with it; paused, they stand where the model's
// slider stands, and the person moves them there.
TEST_F(PlayerWindowViewTest, TheSliderAndTimeFollowThePlayingSong) {
  open({"a.mp3"});
  model->selectFile(0);
  click(windows::PlayerButton::Play);
  EXPECT_EQ(view->shownSeconds(), 0);
  loop.waitFor(3);
  view->followSong();
  EXPECT_EQ(view->shownSeconds(), 3);
  EXPECT_EQ(model->Slider1.Value, 0);  // the model's slider moves only on its own events
  loop.waitFor(2);
  view->followSong();
  EXPECT_EQ(view->shownSeconds(), 5);
  click(windows::PlayerButton::Pause);
  view->followSong();
  EXPECT_EQ(view->shownSeconds(), 5);
  QTest::mousePress(view.get(), Qt::LeftButton, {}, sliderAt(8));
  QTest::mouseRelease(view.get(), Qt::LeftButton, {}, sliderAt(8));
  view->followSong();
  EXPECT_EQ(view->shownSeconds(), 8);
  click(windows::PlayerButton::Resume);
  loop.waitFor(1);
  view->followSong();
  EXPECT_EQ(view->shownSeconds(), 9);
}

// The skin's bare background ends the program at a click, and tells the pointer so; the list
// under it is no such place.
TEST_F(PlayerWindowViewTest, TheBackgroundSaysItEndsAndTheListDoesNot) {
  open({"a.mp3"});
  const QPoint bare(290, 140);
  EXPECT_EQ(PlayerWindowView::hitAt(bare).part, PlayerWindowView::Part::Background);
  EXPECT_NE(PlayerWindowView::hintAt(bare).toStdString().find("ends vantro"), std::string::npos);
  const QPoint belowList(PlayerWindowView::fileListRect().left() - 4,
                         PlayerWindowView::fileListRect().center().y());
  EXPECT_EQ(PlayerWindowView::hitAt(belowList).part, PlayerWindowView::Part::None);
  click(QRect(belowList, QSize(1, 1)));
  EXPECT_EQ(ended, 0);
  const QList<QAction*> items = view->optionsMenu().actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_FALSE(items[1]->icon().isNull());
  EXPECT_NE(items[1]->toolTip().toStdString().find("Ends vantro"), std::string::npos);
}

TEST_F(PlayerWindowViewTest, RandomModeWithOneFileAlwaysPlaysIt) {
  open({"only.mp3"});
  click(PlayerWindowView::modeRect(windows::PlayerMode::Random));
  ASSERT_EQ(model->mode(), windows::PlayerMode::Random);
  for (int i = 0; i < 5; ++i) {
    click(windows::PlayerButton::Play);
    EXPECT_EQ(model->Mp3Player.FileName(), song("only.mp3"));
  }
}

TEST_F(PlayerWindowViewTest, PauseThenResumeGoesOnFromTheSlider) {
  open({"a.mp3"});
  model->selectFile(0);
  click(windows::PlayerButton::Play);
  loop.waitFor(3);
  click(windows::PlayerButton::Pause);
  EXPECT_EQ(model->Slider1.Value, 3);
  EXPECT_FALSE(model->cmdPause.Enabled);
  EXPECT_TRUE(model->cmdRes.Enabled);
  // The person drags the slider to six seconds before resuming.
  QTest::mousePress(view.get(), Qt::LeftButton, {}, sliderAt(6));
  QTest::mouseRelease(view.get(), Qt::LeftButton, {}, sliderAt(6));
  EXPECT_EQ(model->Slider1.Value, 6);
  click(windows::PlayerButton::Resume);
  EXPECT_NEAR(model->Mp3Player.CurrentPosition(), 6.0, 0.01);
  loop.waitFor(1);
  EXPECT_NEAR(model->Mp3Player.CurrentPosition(), 7.0, 0.01);
}

TEST_F(PlayerWindowViewTest, StopThenResumeStartsFromTheBeginning) {
  open({"a.mp3"});
  model->selectFile(0);
  click(windows::PlayerButton::Play);
  loop.waitFor(4);
  click(windows::PlayerButton::Stop);
  EXPECT_EQ(model->Slider1.Value, 0);
  click(windows::PlayerButton::Resume);
  EXPECT_NEAR(model->Mp3Player.CurrentPosition(), 0.0, 0.01);
}

TEST_F(PlayerWindowViewTest, ADisabledButtonTakesNoMouse) {
  open({"a.mp3"});
  model->selectFile(0);
  click(windows::PlayerButton::Play);
  click(windows::PlayerButton::Pause);
  ASSERT_FALSE(model->cmdPause.Enabled);
  QTest::mousePress(view.get(), Qt::LeftButton, {},
                    PlayerWindowView::buttonRect(windows::PlayerButton::Pause).center());
  EXPECT_TRUE(model->cmdPause.Visible);
  EXPECT_FALSE(model->lower.Visible);
}

TEST_F(PlayerWindowViewTest, HidingToTheTrayAndBackByDoubleClick) {
  open({"a.mp3"});
  click(PlayerWindowView::minimiseRect());
  EXPECT_TRUE(model->IconTray1.InTray);
  EXPECT_FALSE(view->isVisible());
  EXPECT_FALSE(model->Picture2.Enabled);
  // A desktop without a tray (as here) shows no icon, yet the window can come back.
  EXPECT_EQ(view->trayShown(), QSystemTrayIcon::isSystemTrayAvailable());
  emit view->trayIcon().activated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(model->IconTray1.InTray);
  EXPECT_FALSE(view->trayShown());
}

TEST_F(PlayerWindowViewTest, EndingThroughTheMenuLeavesNoTrayIcon) {
  open({"a.mp3"});
  click(PlayerWindowView::minimiseRect());
  emit view->trayIcon().activated(QSystemTrayIcon::Context);
  EXPECT_EQ(model->menuRequests, 1);
  const QList<QAction*> items = view->optionsMenu().actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text().toStdString(), "&show vantro player 2.0");
  EXPECT_EQ(items[1]->text().toStdString(), "&Exit vantro player2.0");
  items[1]->trigger();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(model->IconTray1.InTray);
  EXPECT_FALSE(view->trayShown());
}

TEST_F(PlayerWindowViewTest, TheDragStripMovesAndTheBackgroundEnds) {
  open({"a.mp3"});
  QTest::mousePress(view.get(), Qt::LeftButton, {}, PlayerWindowView::dragRect().center());
  EXPECT_EQ(model->moveRequests, 1);
  EXPECT_EQ(ended, 0);
  click(QRect(QPoint(290, 140), QSize(1, 1)));
  EXPECT_EQ(ended, 1);
}

TEST_F(PlayerWindowViewTest, TheVolumeButtonTriesTheMixersAndGoesOn) {
  open({"a.mp3"});
  click(windows::PlayerButton::Volume);
  EXPECT_FALSE(programs.tried.empty());
  EXPECT_TRUE(model->Command1.Visible);
}

TEST_F(PlayerWindowViewTest, AViewGoneBeforeItsModelLeavesNoListener) {
  open({"a.mp3"});
  view.reset();
  EXPECT_TRUE(model->changes.empty());
  model->selectFile(0);
  model->press(windows::PlayerButton::Play);
}

}  // namespace
}  // namespace vantro::views
