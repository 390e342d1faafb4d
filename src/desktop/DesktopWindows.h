// The desktop's windows on a live session: the room window with the real message boxes (the
// session's screen), and the Qt views of the bot's windows with the room window's ways to them.
// The front end makes them; tests make them on a session of their own.
#pragma once

#include <string>
#include <vector>

#include "desktop/ChatWindow.h"
#include "desktop/QtMessageBoxes.h"
#include "program/BotProgram.h"
#include "program/LiveSession.h"
#include "views/BotWindowView.h"
#include "views/ListWindowView.h"
#include "views/PlayerWindowView.h"
#include "views/TagEditorView.h"
#include "views/ViewDispatch.h"

namespace vantro::desktop {

// The room's own window and the real message boxes.
class DesktopScreen : public program::LiveScreen {
 public:
  explicit DesktopScreen(program::LiveSession& session);

  ChatWindow& chat() { return chat_; }
  const views::Dispatch& dispatch() const { return dispatch_; }

  platform::MessageBoxes& messageBoxes() override { return boxes_; }
  void report(const std::string& text) override { chat_.clientEvent(text); }
  // The status bar shows how things stand from the window's first moment on; what the client
  // said while it started is past.
  void reportedBefore(const std::vector<std::string>&) override {}
  void opened() override { chat_.show(); }
  void botEvent(const std::string& event) override;
  void roomLine(const std::string& name, const std::string& text) override {
    chat_.showLine(name, text);
  }

 private:
  views::Dispatch dispatch_;
  ChatWindow chat_;
  QtMessageBoxes boxes_;
};

// The bot's windows as Qt views, and the room window's way to each; made before start-up so they
// see every window it shows, and gone before the bot whose windows they watch.
struct BotViews {
  BotViews(program::BotProgram& program, DesktopScreen& screen);
  views::BotWindowView bot;
  views::PlayerWindowView player;
  views::TagEditorView tagEditor;
  views::ListWindowView mp3List;
  views::ListWindowView commandList;
};

}  // namespace vantro::desktop
