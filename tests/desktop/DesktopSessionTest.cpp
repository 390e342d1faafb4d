// The desktop's windows on a whole live session (the room, the bot, its windows), on the virtual
// clock with players on it, the way a newcomer meets them: the player opened from the Windows
// menu after answering Yes, a song chosen from its file list and played, the room window's menu,
// history, completion and own commands. Under a display (the CTest entry desktop.on_xvfb) and
// with VANTRO_TEST_SHOTS=DIR, each test saves its windows as DIR/TEST-NAME.png.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "../support/QtApplication.h"
#include "../support/TempFolder.h"
#include "desktop/DesktopWindows.h"
#include "media/VirtualMediaPlayer.h"
#include "program/DemoSongs.h"
#include "program/LiveSession.h"
#include "program/ProgramDirectory.h"

namespace vantro::desktop {
namespace {

using platform::testutil::TempFolder;

class DesktopSessionTest : public ::testing::Test {
 protected:
  void start(bool online) {
    testutil::qtApplication();
    ASSERT_TRUE(program::prepareDemoProgramDirectory(home.path()));
    program::SessionOptions options;
    options.home = home.path();
    options.online = online;
    program::LiveSetup setup;
    setup.clock = platform::ClockKind::Virtual;
    setup.printsRoom = false;
    setup.makeScreen = [this](program::LiveSession& live) {
      auto made = std::make_unique<DesktopScreen>(live);
      screen = made.get();
      return made;
    };
    setup.makePlayer = [](platform::EventLoop& loop) {
      return std::make_unique<media::VirtualMediaPlayer>(loop);
    };
    session.emplace(options, std::move(setup));
    session->endInput();
    views.emplace(*session->bot(), *screen);
    session->startBot();
    session->typist().open();
    settle();
  }
  ~DesktopSessionTest() override {
    views.reset();
    session.reset();
  }

  // Lets what the windows handed to the loop run, and the room take what was typed.
  void settle(double seconds = 3) {
    QApplication::processEvents();
    session->loop().waitFor(seconds);
    QApplication::processEvents();
  }
  ChatWindow& chat() { return screen->chat(); }
  program::BotProgram& bot() { return *session->bot(); }
  QAction* item(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
      if (action->text().remove('&').startsWith(text)) return action;
    }
    return nullptr;
  }
  void typeLine(const QString& text) {
    chat().input().setFocus();
    QTest::keyClicks(&chat().input(), text);
    QTest::keyClick(&chat().input(), Qt::Key_Return);
  }
  std::string roomText() { return chat().view().toPlainText().toStdString(); }
  // With VANTRO_TEST_SHOTS set, `widget` as it looks now.
  void picture(QWidget& widget, const std::string& name) {
    const char* folder = std::getenv("VANTRO_TEST_SHOTS");
    if (folder == nullptr || *folder == '\0') return;
    QDir().mkpath(folder);
    const QString file = QString(folder) + "/" + QString::fromStdString(name) + ".png";
    EXPECT_TRUE(widget.grab().save(file)) << file.toStdString();
  }

  // The room window with its Room menu open, as one picture.
  void pictureWithRoomMenu(const std::string& name) {
    QPixmap whole = chat().grab();
    QMenuBar& bar = *chat().menuBar();
    const QPoint under =
        bar.geometry().topLeft() + bar.actionGeometry(chat().roomMenu().menuAction()).bottomLeft();
    chat().roomMenu().popup(chat().mapToGlobal(under));
    QApplication::processEvents();
    QPainter painter(&whole);
    painter.drawPixmap(under, chat().roomMenu().grab());
    painter.end();
    chat().roomMenu().hide();
    const char* folder = std::getenv("VANTRO_TEST_SHOTS");
    if (folder == nullptr || *folder == '\0') return;
    QDir().mkpath(folder);
    EXPECT_TRUE(whole.save(QString(folder) + "/" + QString::fromStdString(name) + ".png"));
  }

  TempFolder home;
  DesktopScreen* screen = nullptr;
  std::optional<program::LiveSession> session;
  std::optional<BotViews> views;
};

TEST_F(DesktopSessionTest, ShowPlayerLoadsThePlayerAndTheSecondFilePlaysInPlainMode) {
  start(true);
  windows::PlayerWindow& player = bot().playerWindow();
  ASSERT_FALSE(player.form.loaded());
  QAction* show = item(chat().windowsMenu(), "Show player");
  ASSERT_NE(show, nullptr);
  show->trigger();
  settle(0.1);

  const std::size_t songs = program::demoSongs().size();
  EXPECT_TRUE(views->player.isVisible());
  EXPECT_EQ(player.mp3.Text, std::to_string(songs));
  QListWidget& files = views->player.files();
  ASSERT_EQ(files.count(), static_cast<int>(songs));
  ASSERT_GE(songs, 2u);

  QTest::mouseClick(files.viewport(), Qt::LeftButton, {},
                    files.visualItemRect(files.item(1)).center());
  settle(0.1);
  EXPECT_EQ(player.File1.ListIndex, 1);
  ASSERT_EQ(player.mode(), windows::PlayerMode::Plain);
  const QPoint play = views::PlayerWindowView::buttonRect(windows::PlayerButton::Play).center();
  QTest::mouseClick(&views->player, Qt::LeftButton, {}, play);
  settle(0.1);
  const std::string second = files.item(1)->text().toStdString();
  EXPECT_EQ(player.Label1.Caption, (player.File1.Path() / second).string());
  const std::string name = second.substr(0, second.size() - 4);  // "Artist - Title"
  EXPECT_EQ(views->player.shownSong().toStdString(), name);
  views->player.followSong();
  EXPECT_EQ(views->player.shownSeconds(), 0);

  session->loop().waitFor(4);
  views->player.followSong();
  EXPECT_EQ(views->player.shownSeconds(), 4);
  picture(views->player, "player-playing");
  picture(views->bot, "bot-window");
  picture(chat(), "room-with-player");
}

TEST_F(DesktopSessionTest, TheRoomWindowsMenuHistoryCompletionAndOwnCommands) {
  start(true);
  QMenu& room = chat().roomMenu();
  QAction* help = item(room, "Help");
  QAction* about = item(room, "About");
  QAction* quit = item(room, "Quit");
  ASSERT_NE(help, nullptr);
  ASSERT_NE(about, nullptr);
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

  help->trigger();
  settle(0.1);
  EXPECT_TRUE(views->commandList.isVisible());
  bot().commandList().Label2_Click();
  about->trigger();
  ASSERT_NE(chat().aboutBox(), nullptr);
  EXPECT_TRUE(chat().aboutBox()->isVisible());
  chat().aboutBox()->hide();

  // Lines sent come back with Up, the line being typed with Down past the newest.
  typeLine(".vol 50");
  typeLine("hello all");
  settle();
  EXPECT_NE(roomText().find("Me: hello all"), std::string::npos) << roomText();
  QLineEdit& input = chat().input();
  QTest::keyClicks(&input, "draft");
  QTest::keyClick(&input, Qt::Key_Up);
  EXPECT_EQ(input.text().toStdString(), "hello all");
  QTest::keyClick(&input, Qt::Key_Up);
  EXPECT_EQ(input.text().toStdString(), ".vol 50");
  QTest::keyClick(&input, Qt::Key_Up);
  EXPECT_EQ(input.text().toStdString(), ".vol 50");
  QTest::keyClick(&input, Qt::Key_Down);
  EXPECT_EQ(input.text().toStdString(), "hello all");
  QTest::keyClick(&input, Qt::Key_Down);
  EXPECT_EQ(input.text().toStdString(), "draft");
  input.clear();

  // Tab: a nick of the room, a command word after the prefix.
  QTest::keyClicks(&input, "thanks Bo");
  QTest::keyClick(&input, Qt::Key_Tab);
  EXPECT_EQ(input.text().toStdString(), "thanks Bob ");
  input.clear();
  QTest::keyClicks(&input, ".cmd");
  QTest::keyClick(&input, Qt::Key_Tab);
  EXPECT_EQ(input.text().toStdString(), ".cmds ");
  input.clear();

  typeLine("/me waves");
  settle();
  EXPECT_NE(roomText().find("Me: waves"), std::string::npos) << roomText();
  EXPECT_EQ(roomText().find("/me"), std::string::npos) << roomText();
  bot().commandList().Label2_Click();
  settle(0.1);
  typeLine("/help");
  settle(0.1);
  EXPECT_TRUE(views->commandList.isVisible());
  EXPECT_EQ(roomText().find("/help"), std::string::npos) << roomText();

  chat().show();
  QTest::keyClick(&input, Qt::Key_Up);
  picture(chat(), "room-history");
  pictureWithRoomMenu("room-menu");
  input.clear();
  EXPECT_FALSE(chat().closed());
  typeLine("/quit");
  EXPECT_TRUE(chat().closed());
}

// The input box keeps a paste's line breaks: a few lines go out each as its own, more ask first.
TEST_F(DesktopSessionTest, ALongPasteAsksBeforeItsLinesGoOut) {
  start(true);
  QLineEdit& input = chat().input();
  input.setText("first of two\nsecond of two\n");
  QTest::keyClick(&input, Qt::Key_Return);
  settle();
  EXPECT_EQ(chat().pasteQuestion(), nullptr);
  EXPECT_NE(roomText().find("Me: first of two\nMe: second of two"), std::string::npos)
      << roomText();

  QStringList ten;
  for (int i = 1; i <= 10; ++i) ten << QString("pasted line %1").arg(i);
  input.setText(ten.join('\n'));
  QTest::keyClick(&input, Qt::Key_Return);
  settle();
  ASSERT_NE(chat().pasteQuestion(), nullptr);
  EXPECT_TRUE(chat().pasteQuestion()->isVisible());
  EXPECT_NE(chat().pasteQuestion()->text().toStdString().find("10 lines"), std::string::npos);
  picture(*chat().pasteQuestion(), "paste-question");
  EXPECT_EQ(roomText().find("pasted line"), std::string::npos) << roomText();
  chat().pasteQuestion()->button(QMessageBox::No)->click();
  settle();
  EXPECT_EQ(roomText().find("pasted line"), std::string::npos) << roomText();
  EXPECT_EQ(input.text(), ten.join('\n'));

  QTest::keyClick(&input, Qt::Key_Return);
  ASSERT_NE(chat().pasteQuestion(), nullptr);
  chat().pasteQuestion()->button(QMessageBox::Yes)->click();
  settle(15);
  EXPECT_EQ(input.text().toStdString(), "");
  std::string expected;
  for (const QString& line : ten) expected += "Me: " + line.toStdString() + "\n";
  EXPECT_NE(roomText().find(expected.substr(0, expected.size() - 1)), std::string::npos)
      << roomText();
}

TEST_F(DesktopSessionTest, CtrlQQuitsTheRoom) {
  start(true);
  chat().activateWindow();
  // A shortcut works in the active window; a display takes a moment to make it so.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&chat()));
  QTest::keyClick(&chat().input(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(chat().closed());
}

}  // namespace
}  // namespace vantro::desktop
