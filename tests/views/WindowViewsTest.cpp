// The tag editor, the MP3 list and the command list on the desktop: each shows what its model
// holds and hands clicks and typing to it.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/QtApplication.h"
#include "../support/TempFolder.h"
#include "client/ClientWindows.h"
#include "core/ChatOutput.h"
#include "platform/IniProfile.h"
#include "platform/WindowSystem.h"
#include "sim/SilentMp3.h"
#include "sim/SimClient.h"
#include "views/BotWindowView.h"
#include "views/ListWindowView.h"
#include "views/TagEditorView.h"

namespace vantro::views {
namespace {

using platform::testutil::TempFolder;

QStringList rows(QListWidget& list) {
  QStringList all;
  for (int i = 0; i < list.count(); ++i) all << list.item(i)->text();
  return all;
}

TEST(ListWindowViewTest, TheMp3ListShowsTheFolderAndClosesOnItsX) {
  testutil::qtApplication();
  TempFolder home;
  std::filesystem::create_directory(home.path() / "mp3");
  home.put("mp3/b.mp3", "x");
  home.put("mp3/a.mp3", "x");
  ASSERT_TRUE(platform::WritePrivateProfileString("dIr3dir", "dir", (home.path() / "mp3").string(),
                                                  home.path() / "dIr3.ini"));
  windows::Mp3ListWindow model(home.path());
  ListWindowView view(modelOf(model), runAtOnce());
  EXPECT_FALSE(view.isVisible());
  model.show();
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(rows(view.list()), QStringList({"a.mp3", "b.mp3"}));
  EXPECT_EQ(view.count().text(), "2");
  EXPECT_TRUE(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QTest::mousePress(&view.title(), Qt::LeftButton);
  QTest::mousePress(&view.count(), Qt::LeftButton);
  EXPECT_EQ(model.moveRequests, 2);
  QTest::mouseClick(&view.closer(), Qt::LeftButton);
  EXPECT_FALSE(model.form.loaded());
  EXPECT_FALSE(view.isVisible());
}

TEST(ListWindowViewTest, TheCommandListShowsTheHelpLines) {
  testutil::qtApplication();
  windows::CommandListWindow model;
  auto view = std::make_unique<ListWindowView>(modelOf(model), runAtOnce());
  model.show();
  ASSERT_EQ(view->list().count(), static_cast<int>(windows::commandHelpLines().size()));
  EXPECT_EQ(view->list().item(0)->text().toStdString(), windows::commandHelpLines().front());
  EXPECT_FALSE(view->count().isVisible());
  // A window closed and gone leaves the model nothing to call.
  view.reset();
  EXPECT_TRUE(model.changes.empty());
  model.Label2_Click();
}

// The bot shrinks its window to 8 x 8 pixels; the view stays a readable window whose one way to
// end the program is a button that says so.
TEST(BotWindowViewTest, IsASmallWindowWhoseQuitButtonEndsTheProgram) {
  testutil::qtApplication();
  core::Form1 model;
  int ended = 0;
  BotWindowView view(
      model, [&ended] { ++ended; }, runAtOnce());
  EXPECT_FALSE(view.isVisible());
  model.widthTwips = 120;
  model.heightTwips = 120;
  model.Label24.Caption = "!";
  model.Label10.Caption = "1F5FAD";
  model.form.Show();
  model.changes.notify();
  EXPECT_TRUE(view.isVisible());
  EXPECT_GE(view.width(), 200);
  EXPECT_NE(view.prefix().text().toStdString().find("!cmds"), std::string::npos);
  EXPECT_NE(view.sample().text().toStdString().find("#1f5fad"), std::string::npos);
  QTest::mouseClick(&view, Qt::LeftButton);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(view.quitButton().text().toStdString(), "Quit vantro");
  QTest::mouseClick(&view.quitButton(), Qt::LeftButton);
  EXPECT_EQ(ended, 1);
}

// OK where there is only OK, Yes to a question.
class YesBoxes : public platform::MessageBoxes {
 public:
  platform::MessageBoxAnswer show(const std::string&, const std::string&,
                                  platform::MessageBoxButtons buttons,
                                  platform::MessageBoxIcon) override {
    return buttons == platform::MessageBoxButtons::Ok ? platform::MessageBoxAnswer::Ok
                                                      : platform::MessageBoxAnswer::Yes;
  }
};

class TagEditorViewTest : public ::testing::Test {
 protected:
  TagEditorViewTest() {
    sim::writeSilentMp3(folder.path() / "song.mp3", 1.0,
                        sim::Id3v1Text{"Title", "Artist", "Album", "1999", "Note"});
    editor.Dir1.Path = folder.path();
    editor.show();
  }

  // Made before the view below.
  QApplication& application = testutil::qtApplication();
  platform::EventLoop loop{platform::ClockKind::Virtual};
  platform::WindowSystem windows{loop};
  platform::Processes processes;
  sim::SimClient client{loop, windows, processes};
  client::ClientWindows clientWindows{loop, windows, processes};
  core::ChatOutput chat{loop, windows, clientWindows};
  YesBoxes boxes;
  TempFolder folder;
  windows::TagEditor editor{loop, boxes, chat,
                            [](const std::vector<std::string>&) { return true; }};
  TagEditorView view{editor, runAtOnce()};
};

TEST_F(TagEditorViewTest, ClickingAFileReadsItsTagIntoTheBoxes) {
  EXPECT_TRUE(view.isVisible());
  ASSERT_EQ(rows(view.files()), QStringList({"song.mp3"}));
  const QRect first = view.files().visualItemRect(view.files().item(0));
  QTest::mouseClick(view.files().viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(editor.SelectedName, "song.mp3");
  EXPECT_EQ(view.box(0).text(), "Title");
  EXPECT_EQ(view.box(1).text(), "Artist");
  EXPECT_EQ(view.box(3).text(), "1999");
}

TEST_F(TagEditorViewTest, TypingReachesTheModelAndWriteStoresIt) {
  const QRect first = view.files().visualItemRect(view.files().item(0));
  QTest::mouseClick(view.files().viewport(), Qt::LeftButton, {}, first.center());
  view.box(0).clear();
  QTest::keyClicks(&view.box(0), "Other");
  EXPECT_EQ(editor.Text1.Text, "Other");
  QTest::mouseClick(&view.writeButton(), Qt::LeftButton);
  editor.Text1.Text.clear();
  QTest::mouseClick(&view.readButton(), Qt::LeftButton);
  // The tag keeps its field's padding.
  EXPECT_EQ(view.box(0).text().trimmed(), "Other");
}

TEST_F(TagEditorViewTest, AutoRenameShowsItsProgressWhileItRunsAndThenTheNewNames) {
  for (int i = 0; i < 2 * windows::TagEditor::kFilesPerStep; ++i) {
    const std::string n = std::to_string(100 + i);
    sim::writeSilentMp3(folder.path() / ("t" + n + ".mp3"), 0.1,
                        sim::Id3v1Text{"S" + n, "A", "", "", ""});
  }
  editor.Dir1_Change();
  ASSERT_EQ(view.files().count(), 2 * windows::TagEditor::kFilesPerStep + 1);
  std::vector<int> shownValues;
  std::function<void()> look = [&] {
    if (!view.progressWindow().isVisible()) return;
    shownValues.push_back(view.progressBar().value());
    loop.post(look);
  };
  QTest::mouseClick(&view.autoRenameButton(), Qt::LeftButton);
  loop.post(look);
  loop.waitUntil(loop.now() + 1, [this] { return editor.AutoRenaming == 0; });
  // Between the steps the window showed how far the renaming had come.
  const int step = windows::TagEditor::kFilesPerStep;
  EXPECT_EQ(shownValues, (std::vector<int>{step - 1, 2 * step - 1}));
  EXPECT_EQ(view.progressBar().maximum(), 2 * step);
  EXPECT_FALSE(view.progressWindow().isVisible());
  const QStringList names = rows(view.files());
  ASSERT_EQ(names.size(), 2 * step + 1);
  EXPECT_EQ(names.front(), "a -s100.mp3");
  EXPECT_EQ(names.back(), "artist -title.mp3");
}

TEST_F(TagEditorViewTest, TheXClosesTheWindow) {
  QTest::mouseClick(&view.closer(), Qt::LeftButton);
  EXPECT_FALSE(editor.form.loaded());
  EXPECT_FALSE(view.isVisible());
  EXPECT_FALSE(view.progressWindow().isVisible());
}

}  // namespace
}  // namespace vantro::views
