// The loop driven by Qt: a message box waits without stopping the program, a click on it is
// handled inside the wait, and work posted from another thread wakes a loop blocked in Qt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <thread>

#include "../support/QtApplication.h"
#include "desktop/QtMessageBoxes.h"
#include "platform/EventLoop.h"
#include "qtloop/QtPump.h"

namespace vantro::desktop {
namespace {

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;
using platform::MessageBoxIcon;

class DesktopLoopTest : public ::testing::Test {
 protected:
  DesktopLoopTest() {
    testutil::qtApplication();
    loop.setPump(&pump);
  }
  ~DesktopLoopTest() override { loop.setPump(nullptr); }

  QtMessageBoxes& boxes() { return boxes_; }

  platform::EventLoop loop{platform::ClockKind::Real};
  qtloop::QtPump pump;

 private:
  QtMessageBoxes boxes_{loop};
};

// Clicks `button` of the message box shown, once Qt has shown it.
void clickLater(QMessageBox::StandardButton button) {
  QTimer::singleShot(100, [button] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(window);
      if (box != nullptr && box->isVisible()) box->button(button)->click();
    }
  });
}

TEST_F(DesktopLoopTest, ABoxIsAnsweredByAClickWhileTheProgramGoesOn) {
  QtMessageBoxes boxes(loop);
  int ticks = 0;
  platform::Timer timer(
      loop, 0.02, [&ticks] { ++ticks; }, true);
  clickLater(QMessageBox::No);
  EXPECT_EQ(
      boxes.show("Are you there?", "vantro", MessageBoxButtons::YesNo, MessageBoxIcon::Question),
      MessageBoxAnswer::No);
  EXPECT_GT(ticks, 0);
}

// A box that comes up while the person is typing does not take the keyboard: the keys typed while
// it waits go on into the line they were typing, and the box is answered by a click.
TEST_F(DesktopLoopTest, KeysTypedWhileABoxWaitsGoOnIntoTheLine) {
  QLineEdit line;
  line.show();
  line.activateWindow();
  line.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&line));
  QTest::keyClicks(&line, "half");
  QString typedMeanwhile;
  QTimer::singleShot(50, [&typedMeanwhile] {
    // The person types on, into whatever has the keyboard now.
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr) QTest::keyClicks(focused, " done");
    typedMeanwhile = focused == nullptr ? QString() : focused->objectName();
  });
  clickLater(QMessageBox::No);
  EXPECT_EQ(
      boxes().show("Are you there?", "vantro", MessageBoxButtons::YesNo, MessageBoxIcon::Question),
      MessageBoxAnswer::No);
  EXPECT_EQ(line.text().toStdString(), "half done") << typedMeanwhile.toStdString();
}

TEST_F(DesktopLoopTest, APresetAnswerShowsNoBox) {
  QtMessageBoxes boxes(loop);
  boxes.presetAnswer("Are you Online???", MessageBoxAnswer::Yes);
  EXPECT_EQ(
      boxes.show("Are you Online???", "vantro", MessageBoxButtons::YesNo, MessageBoxIcon::Question),
      MessageBoxAnswer::Yes);
  // A preset that is not one of the box's buttons is not taken.
  clickLater(QMessageBox::Ok);
  EXPECT_EQ(
      boxes.show("Are you Online??? (OK)", "vantro", MessageBoxButtons::Ok, MessageBoxIcon::None),
      MessageBoxAnswer::Ok);
}

TEST_F(DesktopLoopTest, WorkFromAnotherThreadWakesALoopBlockedInQt) {
  bool done = false;
  std::thread other([this, &done] { loop.postFromAnyThread([&done] { done = true; }); });
  EXPECT_TRUE(loop.waitUntil(std::nullopt, [&done] { return done; }));
  other.join();
}

TEST_F(DesktopLoopTest, TimersStillFallDueWhileQtIsIdle) {
  bool fired = false;
  loop.postDelayed(0.05, [&fired] { fired = true; });
  EXPECT_TRUE(loop.waitUntil(loop.now() + 2.0, [&fired] { return fired; }));
}

}  // namespace
}  // namespace vantro::desktop
