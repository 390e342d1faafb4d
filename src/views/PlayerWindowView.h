// The player window (Form6) on the desktop: a frameless, always-on-top skin drawn in code, the
// tray icon and its options menu. It draws what the model holds and hands every press, release
// and click to the model; the model decides what they do.
#pragma once

#include <QMenu>
#include <QRect>
#include <QSystemTrayIcon>
#include <QWidget>
#include <optional>

#include "views/ViewDispatch.h"
#include "windows/PlayerWindow.h"

namespace vantro::views {

class PlayerWindowView : public QWidget {
 public:
  // The parts of the skin a person can press.
  enum class Part { None, Drag, Minimise, Background, Slider, Button, Mode };
  struct Hit {
    Part part = Part::None;
    windows::PlayerButton button = windows::PlayerButton::Play;
    windows::PlayerMode mode = windows::PlayerMode::Plain;
  };

  PlayerWindowView(windows::PlayerWindow& model, Dispatch dispatch, QWidget* parent = nullptr);
  ~PlayerWindowView() override;
  PlayerWindowView(const PlayerWindowView&) = delete;
  PlayerWindowView& operator=(const PlayerWindowView&) = delete;

  // Where each part lies, in pixels of the window (15 twips to the pixel).
  static QRect buttonRect(windows::PlayerButton button);
  static QRect modeRect(windows::PlayerMode mode);
  static QRect sliderRect();
  static QRect dragRect();
  static QRect minimiseRect();
  static Hit hitAt(QPoint point);

  QSystemTrayIcon& trayIcon() { return tray_; }
  QMenu& optionsMenu() { return menu_; }
  // Whether the tray icon is really shown (a desktop without a tray shows none).
  bool trayShown() const { return tray_.isVisible(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refresh();
  void slideTo(int x);
  void act(Action action) { dispatch_(std::move(action)); }

  windows::PlayerWindow& model_;
  Dispatch dispatch_;
  int listening_ = 0;
  int movesSeen_ = 0;
  int menusSeen_ = 0;
  Hit pressed_;
  QSystemTrayIcon tray_;
  QMenu menu_;
};

}  // namespace vantro::views
