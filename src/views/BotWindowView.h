// The bot window (Form1) on the desktop. The bot shrinks it at start-up to 8 × 8 pixels, a square
// nobody could find or read, whose one click (Label10) ends the program; here it is a small window
// instead: the command prefix, how the replies look (their fonts and colours on the room's
// white) and a plainly labelled button that is that click.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "core/Form1.h"
#include "views/ViewDispatch.h"

namespace vantro::views {

class BotWindowView : public QWidget {
 public:
  BotWindowView(core::Form1& model, Action label10Click, Dispatch dispatch,
                QWidget* parent = nullptr);
  ~BotWindowView() override;
  BotWindowView(const BotWindowView&) = delete;
  BotWindowView& operator=(const BotWindowView&) = delete;

  QLabel& prefix() { return *prefix_; }
  QLabel& sample() { return *sample_; }
  QPushButton& quitButton() { return *quit_; }

 private:
  void refresh();

  core::Form1& model_;
  Action label10Click_;
  Dispatch dispatch_;
  int listening_ = 0;
  QLabel* prefix_;
  QLabel* sample_;
  QPushButton* quit_;
};

}  // namespace vantro::views
