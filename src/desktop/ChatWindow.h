// The chat client's window on the desktop: the room the person sits in (its lines as rich text,
// its people), the input box they type into, the keyword box, a status bar for what they should
// notice (and, at its right, how the user stands on a live network when he is not in his
// channel), the client's dialogs as message windows, a Room menu (Help, About, Quit) and a Windows
// menu for the bot's windows.
//
// The input box keeps the lines sent for Up and Down, completes nicks and command words on Tab,
// and takes three commands of its own: "/me TEXT" sends TEXT as an action (the simulated client
// shows an action as the user's line in italics), "/quit" leaves (closes the window, which ends
// the program) and "/help" shows the command list. A paste of more than a few lines asks before
// its lines go out, one by one.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTextBrowser>
#include <functional>
#include <string>

#include "desktop/Completion.h"
#include "desktop/InputHistory.h"
#include "program/Typist.h"
#include "sim/SimClient.h"
#include "views/ViewDispatch.h"

namespace vantro::desktop {

class ChatWindow : public QMainWindow {
 public:
  ChatWindow(sim::SimClient& client, program::Typist& typist, views::Dispatch dispatch);

  // A line the room showed, in the client's HTML subset.
  void showLine(const std::string& name, const std::string& text);
  // Something the client did that a person would notice (`dialog "..."` opens a window).
  void clientEvent(const std::string& event);
  void say(const std::string& status);
  void refreshPeople();
  // Adds an item to the Windows menu.
  void addWindowItem(const std::string& caption, views::Action action);
  // What Help and /help do (show the command list); without it they say there is none.
  void setHelp(views::Action help) { help_ = std::move(help); }
  // Where Tab finds the command words and the prefix; without it Tab completes nicks alone.
  void setCommandWords(std::function<CompletionWords()> words) { commandWords_ = std::move(words); }
  void setHistoryLimit(std::size_t lines) { history_.setLimit(lines); }
  // The room's input box sends its line, as Enter does.
  void sendInput();

  QTextBrowser& view() { return *view_; }
  QLineEdit& input() { return *input_; }
  QLineEdit& keyword() { return *keyword_; }
  QListWidget& people() { return *people_; }
  QLabel& standing() { return *standing_; }
  QMenu& windowsMenu() { return *windowsMenu_; }
  QMenu& roomMenu() { return *roomMenu_; }
  // The About box, once it was asked for.
  QWidget* aboutBox() const { return about_; }
  // The question a long paste asks before it is sent, while it is open.
  QMessageBox* pasteQuestion() const { return pasteQuestion_; }
  bool closed() const { return closed_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showDialog(const std::string& text);
  void buildRoomMenu();
  void showHelp();
  void showAbout();
  void completeInput();
  // Asks before the lines of a long paste go out; until they do, they stay in the box.
  void askToSend(const QStringList& lines, const QString& text);
  // Takes a line of the room window's own commands; false for a line for the room.
  bool takeOwnCommand(const QString& line);

  sim::SimClient& client_;
  program::Typist& typist_;
  views::Dispatch dispatch_;
  QTextBrowser* view_;
  QLineEdit* input_;
  QLineEdit* keyword_;
  QListWidget* people_;
  QMenu* roomMenu_;
  QMenu* windowsMenu_;
  QWidget* about_ = nullptr;
  QMessageBox* pasteQuestion_ = nullptr;
  views::Action help_;
  std::function<CompletionWords()> commandWords_;
  InputHistory history_;
  QLabel* standing_;
  bool closed_ = false;
};

}  // namespace vantro::desktop
