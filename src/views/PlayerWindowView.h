// The player window (Form6) on the desktop: a frameless, always-on-top skin drawn in code with
// the window's file list (File1) under it, the tray icon and its options menu. It draws what the
// model holds and hands every press, release and click to the model; the model decides what they
// do. While a song plays, the slider and the time follow it; the display names the song last
// started as "Artist - Title".
#pragma once

#include <QListWidget>
#include <QMenu>
#include <QRect>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <cstdint>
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
  // The skin itself, the model's size; the file list lies below it.
  static QRect skinRect();
  static QRect fileListRect();
  static Hit hitAt(QPoint point);
  // What a pointer resting at `point` is told it would do there.
  static QString hintAt(QPoint point);

  QSystemTrayIcon& trayIcon() { return tray_; }
  QMenu& optionsMenu() { return menu_; }
  // Whether the tray icon is really shown (a desktop without a tray shows none).
  bool trayShown() const { return tray_.isVisible(); }
  // File1: a click or the arrow keys select the song, a double click or Enter plays it.
  QListWidget& files() { return *files_; }
  // What the display shows: the song last started and the second the slider stands at.
  const QString& shownSong() const { return shownSong_; }
  int shownSeconds() const { return shownSeconds_; }
  // What the view's timer does while the window is shown: the slider and the time go with the
  // song while its position moves, and stand where the model's slider stands otherwise (paused,
  // stopped, or moved by the person).
  void followSong();

 protected:
  bool event(QEvent* event) override;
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
  QListWidget* files_;
  // The revision of File1 the list shows; while the list is set from the model its own
  // selection changes are not handed back.
  std::uint64_t shownFiles_ = 0;
  bool syncing_ = false;
  QTimer followTimer_;
  double lastPosition_ = -1;
  int shownSeconds_ = 0;
  std::string shownPath_;
  QString shownSong_;
};

}  // namespace vantro::views
