// The bot window (Form1) on the desktop: shrunk at start-up to 120 × 120 twips (8 × 8 pixels), a
// tiny frameless square in the bot's text colour. A click on it is a click on Label10, which ends
// the program.
#pragma once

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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refresh();

  core::Form1& model_;
  Action label10Click_;
  Dispatch dispatch_;
  int listening_ = 0;
};

}  // namespace vantro::views
