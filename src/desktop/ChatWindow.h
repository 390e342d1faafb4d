// The chat client's window on the desktop: the room the person sits in (its lines as rich text,
// its people), the input box they type into, the keyword box, a status bar for what they should
// notice (and, at its right, how the user stands on a live network when he is not in his
// channel), the client's dialogs as message windows, and a Windows menu for the bot's windows.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QTextBrowser>
#include <functional>
#include <string>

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

  QTextBrowser& view() { return *view_; }
  QLineEdit& input() { return *input_; }
  QLineEdit& keyword() { return *keyword_; }
  QListWidget& people() { return *people_; }
  QLabel& standing() { return *standing_; }
  QMenu& windowsMenu() { return *windowsMenu_; }
  bool closed() const { return closed_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showDialog(const std::string& text);

  sim::SimClient& client_;
  program::Typist& typist_;
  views::Dispatch dispatch_;
  QTextBrowser* view_;
  QLineEdit* input_;
  QLineEdit* keyword_;
  QListWidget* people_;
  QMenu* windowsMenu_;
  QLabel* standing_;
  bool closed_ = false;
};

}  // namespace vantro::desktop
