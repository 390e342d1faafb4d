#include "views/PlayerWindowView.h"

#include <QCursor>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <array>
#include <iostream>

#include "jukebox/SongNames.h"
#include "media/RoundToInteger.h"

namespace vantro::views {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kButtonTop = 88;
constexpr int kButtonWidth = 44;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 13;
constexpr int kLeft = 8;
constexpr int kSkinWidth = windows::PlayerWindow::kWidthTwips / kTwipsPerPixel;
constexpr int kSkinHeight = windows::PlayerWindow::kHeightTwips / kTwipsPerPixel;
constexpr int kFileListHeight = 112;
constexpr int kFollowMilliseconds = 250;

const QColor kFace(24, 27, 34);
const QColor kEdge(70, 78, 96);
const QColor kDisplay(8, 20, 14);
const QColor kGlow(90, 230, 140);
const QColor kText(200, 206, 220);
const QColor kEnding(240, 110, 100);

// "Artist - Title" of a song's path, as the room names it: from the file name, split at its
// first hyphen; a name without one stands whole.
QString songNameOf(const std::string& path) {
  if (path.empty()) return {};
  const std::string name = jukebox::SplitPath(path);
  const jukebox::SongName song = jukebox::SplitSongName(name);
  if (song.artist.empty() && song.title.empty()) return QString::fromStdString(name);
  return QString::fromStdString(song.artist + " - " + song.title);
}

QString clockText(int seconds) {
  seconds = std::max(0, seconds);
  return QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
}

int indexOf(windows::PlayerButton button) {
  for (std::size_t i = 0; i < windows::kPlayerButtons.size(); ++i) {
    if (windows::kPlayerButtons[i] == button) return static_cast<int>(i);
  }
  return 0;
}

constexpr std::array<windows::PlayerMode, 3> kModes = {
    windows::PlayerMode::Random, windows::PlayerMode::InOrder, windows::PlayerMode::Plain};

const char* modeName(windows::PlayerMode mode) {
  switch (mode) {
    case windows::PlayerMode::Random:
      return "random";
    case windows::PlayerMode::InOrder:
      return "in order";
    case windows::PlayerMode::Plain:
      return "plain";
  }
  return "";
}

// The symbol on each button, drawn inside `area`.
void drawSymbol(QPainter& painter, windows::PlayerButton button, QRectF area) {
  const QPointF c = area.center();
  const double s = 6;
  QPainterPath path;
  switch (button) {
    case windows::PlayerButton::Play:
      path.moveTo(c.x() - s * 0.7, c.y() - s);
      path.lineTo(c.x() + s, c.y());
      path.lineTo(c.x() - s * 0.7, c.y() + s);
      path.closeSubpath();
      break;
    case windows::PlayerButton::Pause:
      path.addRect(c.x() - s * 0.8, c.y() - s, s * 0.55, s * 2);
      path.addRect(c.x() + s * 0.25, c.y() - s, s * 0.55, s * 2);
      break;
    case windows::PlayerButton::Resume:
      path.addRect(c.x() - s, c.y() - s, s * 0.45, s * 2);
      path.moveTo(c.x() - s * 0.2, c.y() - s);
      path.lineTo(c.x() + s, c.y());
      path.lineTo(c.x() - s * 0.2, c.y() + s);
      path.closeSubpath();
      break;
    case windows::PlayerButton::Stop:
      path.addRect(c.x() - s * 0.8, c.y() - s * 0.8, s * 1.6, s * 1.6);
      break;
    case windows::PlayerButton::Volume:
      path.moveTo(c.x() - s, c.y() - s * 0.35);
      path.lineTo(c.x() - s * 0.4, c.y() - s * 0.35);
      path.lineTo(c.x() + s * 0.2, c.y() - s);
      path.lineTo(c.x() + s * 0.2, c.y() + s);
      path.lineTo(c.x() - s * 0.4, c.y() + s * 0.35);
      path.lineTo(c.x() - s, c.y() + s * 0.35);
      path.closeSubpath();
      path.addRect(c.x() + s * 0.5, c.y() - s * 0.5, s * 0.25, s);
      path.addRect(c.x() + s * 0.9, c.y() - s * 0.8, s * 0.25, s * 1.6);
      break;
  }
  painter.drawPath(path);
}

QIcon trayPicture() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(kFace);
  painter.setPen(QPen(kGlow, 2));
  painter.drawEllipse(2, 2, 28, 28);
  painter.setBrush(kGlow);
  drawSymbol(painter, windows::PlayerButton::Play, QRectF(4, 4, 24, 24));
  return QIcon(picture);
}

}  // namespace

PlayerWindowView::PlayerWindowView(windows::PlayerWindow& model, Dispatch dispatch, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      model_(model),
      dispatch_(std::move(dispatch)),
      movesSeen_(model.moveRequests),
      menusSeen_(model.menuRequests),
      files_(new QListWidget(this)) {
  setObjectName("Form6");
  setWindowTitle("vantro player 2.0");
  setFixedSize(kSkinWidth, kSkinHeight + kFileListHeight + 6);
  setMouseTracking(false);
  files_->setObjectName("File1");
  files_->setGeometry(fileListRect());
  files_->setStyleSheet(
      "QListWidget { background: #08140e; color: #5ae68c; border: 1px solid #464e60; }"
      "QListWidget::item:selected { background: #5ae68c; color: #08140e; }");
  files_->setToolTip(
      "Click or use the arrow keys to choose the song; double-click or Enter plays it");
  // Clicks and arrow keys both move the current row.
  QObject::connect(files_, &QListWidget::currentRowChanged, [this](int row) {
    if (syncing_ || row == model_.File1.ListIndex) return;
    act([this, row] { model_.selectFile(row); });
  });
  QObject::connect(files_, &QListWidget::itemActivated, [this](QListWidgetItem* item) {
    const int row = files_->row(item);
    act([this, row] {
      if (model_.selectFile(row)) model_.press(windows::PlayerButton::Play);
    });
  });
  followTimer_.setInterval(kFollowMilliseconds);
  QObject::connect(&followTimer_, &QTimer::timeout, [this] { followSong(); });
  tray_.setIcon(trayPicture());
  setWindowIcon(tray_.icon());
  QObject::connect(&tray_, &QSystemTrayIcon::activated,
                   [this](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::DoubleClick) {
                       act([this] { model_.IconTray1_LeftDblClick(); });
                     } else if (reason == QSystemTrayIcon::Context) {
                       act([this] { model_.IconTray1_RightClick(); });
                     }
                   });
  menu_.setTitle(QString::fromStdString(model_.mnuOptions.Caption));
  menu_.setToolTipsVisible(true);
  QObject::connect(menu_.addAction(QString::fromStdString(model_.mnuShow.Caption)),
                   &QAction::triggered, [this] { act([this] { model_.mnuShow_Click(); }); });
  // Exit ends the whole program, not just the player: the item says so.
  QAction* exit = menu_.addAction(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                  QString::fromStdString(model_.mnuEnd.Caption));
  exit->setToolTip("Ends vantro: the player, the bot and the room");
  QObject::connect(exit, &QAction::triggered, [this] { act([this] { model_.mnuEnd_Click(); }); });
  listening_ = model_.changes.listen([this] { refresh(); });
  refresh();
}

PlayerWindowView::~PlayerWindowView() {
  model_.changes.stopListening(listening_);
}

QRect PlayerWindowView::buttonRect(windows::PlayerButton button) {
  return {kLeft + indexOf(button) * (kButtonWidth + kButtonGap), kButtonTop, kButtonWidth,
          kButtonHeight};
}

QRect PlayerWindowView::modeRect(windows::PlayerMode mode) {
  int index = 0;
  for (std::size_t i = 0; i < kModes.size(); ++i) {
    if (kModes[i] == mode) index = static_cast<int>(i);
  }
  return {kLeft + index * 72, 122, 68, 16};
}

QRect PlayerWindowView::sliderRect() {
  return {kLeft, 68, 281, 14};
}

QRect PlayerWindowView::dragRect() {
  return {0, 0, 270, 16};
}

QRect PlayerWindowView::minimiseRect() {
  return {276, 2, 16, 12};
}

QRect PlayerWindowView::skinRect() {
  return {0, 0, kSkinWidth, kSkinHeight};
}

QRect PlayerWindowView::fileListRect() {
  return {kLeft, kSkinHeight + 2, kSkinWidth - 2 * kLeft, kFileListHeight};
}

PlayerWindowView::Hit PlayerWindowView::hitAt(QPoint point) {
  if (!skinRect().contains(point)) return {Part::None};
  if (dragRect().contains(point)) return {Part::Drag};
  if (minimiseRect().contains(point)) return {Part::Minimise};
  if (sliderRect().contains(point)) return {Part::Slider};
  for (const windows::PlayerButton button : windows::kPlayerButtons) {
    if (buttonRect(button).contains(point)) return {Part::Button, button};
  }
  for (const windows::PlayerMode mode : kModes) {
    if (modeRect(mode).contains(point)) return {Part::Mode, windows::PlayerButton::Play, mode};
  }
  return {Part::Background};
}

QString PlayerWindowView::hintAt(QPoint point) {
  switch (hitAt(point).part) {
    case Part::Drag:
      return "Drag to move the player";
    case Part::Minimise:
      return "Hide the player to the tray";
    case Part::Background:
      return "A click on the skin ends vantro";
    case Part::Slider:
      return "Where the song goes on from after Resume";
    default:
      return {};
  }
}

bool PlayerWindowView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString hint = hintAt(help->pos());
    if (hint.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), hint, this);
    }
    return true;
  }
  return QWidget::event(event);
}

void PlayerWindowView::followSong() {
  const double position = model_.Mp3Player.CurrentPosition();
  const bool moving = position >= 0 && position != lastPosition_;
  lastPosition_ = position;
  int seconds = model_.Slider1.Value;
  if (moving && pressed_.part != Part::Slider) {
    seconds = std::clamp(media::roundToInteger<int>(position), 0, std::max(0, model_.Slider1.Max));
  }
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    update();
  }
}

void PlayerWindowView::refresh() {
  update();
  if (model_.Label1.Caption != shownPath_) {
    shownPath_ = model_.Label1.Caption;
    shownSong_ = songNameOf(shownPath_);
  }
  followSong();
  if (model_.File1.revision() != shownFiles_) {
    syncing_ = true;
    QStringList names;
    for (const std::string& name : model_.File1.names()) names << QString::fromStdString(name);
    files_->clear();
    files_->addItems(names);
    shownFiles_ = model_.File1.revision();
    syncing_ = false;
  }
  if (files_->currentRow() != model_.File1.ListIndex) {
    syncing_ = true;
    files_->setCurrentRow(model_.File1.ListIndex);
    syncing_ = false;
  }
  tray_.setToolTip(QString::fromStdString(model_.IconTray1.Tip));
  const bool trayWanted = model_.IconTray1.InTray;
  if (trayWanted && !tray_.isVisible() && !QSystemTrayIcon::isSystemTrayAvailable()) {
    std::cerr << "vantro: this desktop has no tray; the player comes back through the chat "
                 "window's Windows menu\n";
  }
  tray_.setVisible(trayWanted && QSystemTrayIcon::isSystemTrayAvailable());
  if (model_.form.Visible() != isVisible()) setVisible(model_.form.Visible());
  if (model_.form.Visible() != followTimer_.isActive()) {
    if (model_.form.Visible()) {
      followTimer_.start();
    } else {
      followTimer_.stop();
    }
  }
  if (model_.moveRequests != movesSeen_) {
    movesSeen_ = model_.moveRequests;
    if (windowHandle() != nullptr) windowHandle()->startSystemMove();
  }
  if (model_.menuRequests != menusSeen_) {
    menusSeen_ = model_.menuRequests;
    menu_.popup(QCursor::pos());
  }
}

void PlayerWindowView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Picture3: the large skin picture behind everything.
  painter.fillRect(rect(), kFace);
  QLinearGradient background(0, 0, 0, kSkinHeight);
  background.setColorAt(0, QColor(44, 49, 62));
  background.setColorAt(1, kFace);
  painter.setPen(QPen(kEdge, 2));
  painter.setBrush(background);
  painter.drawRoundedRect(QRectF(skinRect()).adjusted(1, 1, -1, -1), 6, 6);
  // The skin's bare background ends the program at a click: it says so where it is bare.
  painter.setPen(kEnding);
  QFont hint = font();
  hint.setPixelSize(9);
  painter.setFont(hint);
  painter.drawText(QRect(228, 122, 62, 16), Qt::AlignVCenter | Qt::AlignRight, "click: quit");

  // Picture1: the drag strip with the title; Picture2: minimise to the tray.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(60, 68, 88));
  painter.drawRoundedRect(dragRect().adjusted(3, 3, 0, -1), 3, 3);
  painter.setPen(kText);
  QFont small = font();
  small.setPixelSize(10);
  painter.setFont(small);
  painter.drawText(dragRect().adjusted(8, 2, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   "vantro player 2.0");
  painter.setPen(QPen(model_.Picture2.Enabled ? kText : kEdge, 2));
  const QRect minimise = minimiseRect();
  painter.drawLine(minimise.left() + 3, minimise.bottom() - 2, minimise.right() - 3,
                   minimise.bottom() - 2);

  // Label1 and the count, on a display.
  painter.setPen(Qt::NoPen);
  painter.setBrush(kDisplay);
  painter.drawRoundedRect(QRect(kLeft, 20, 281, 42), 3, 3);
  painter.setPen(kGlow);
  painter.drawText(
      QRect(kLeft + 6, 22, 269, 18), Qt::AlignVCenter | Qt::AlignLeft,
      fontMetrics().elidedText(shownSong_.isEmpty() ? "no song" : shownSong_, Qt::ElideRight, 269));
  painter.drawText(QRect(kLeft + 6, 40, 269, 18), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(model_.mp3.Text) + " mp3s");
  painter.drawText(QRect(kLeft + 6, 40, 269, 18), Qt::AlignVCenter | Qt::AlignRight,
                   clockText(shownSeconds_) + " / " + clockText(model_.Slider1.Max));

  // Slider1.
  const QRect slider = sliderRect();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(12, 14, 18));
  painter.drawRoundedRect(slider.adjusted(0, 5, 0, -5), 2, 2);
  const int max = std::max(1, model_.Slider1.Max);
  const int knob = slider.left() + (slider.width() - 10) * std::clamp(shownSeconds_, 0, max) / max;
  painter.setBrush(kGlow);
  painter.drawRoundedRect(QRect(knob, slider.top(), 10, slider.height()), 2, 2);

  // The five buttons, or their pressed pictures at the same places.
  for (const windows::PlayerButton button : windows::kPlayerButtons) {
    const QRect area = buttonRect(button);
    const bool pressed = !model_.button(button).Visible && model_.pressedPicture(button).Visible;
    if (!model_.button(button).Visible && !pressed) continue;
    QLinearGradient face(0, area.top(), 0, area.bottom());
    face.setColorAt(0, pressed ? QColor(20, 22, 28) : QColor(86, 96, 120));
    face.setColorAt(1, pressed ? QColor(50, 56, 70) : QColor(40, 45, 58));
    painter.setPen(QPen(pressed ? kGlow : kEdge, 1));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(model_.button(button).Enabled || pressed ? kText : kEdge);
    drawSymbol(painter, button, QRectF(area).translated(pressed ? 1 : 0, pressed ? 1 : 0));
  }

  // The three option buttons.
  for (const windows::PlayerMode mode : kModes) {
    const QRect area = modeRect(mode);
    painter.setPen(QPen(kText, 1));
    painter.setBrush(model_.mode() == mode ? kGlow : kFace);
    painter.drawEllipse(QRect(area.left(), area.top() + 3, 10, 10));
    painter.drawText(area.adjusted(14, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, modeName(mode));
  }
}

void PlayerWindowView::slideTo(int x) {
  const QRect slider = sliderRect();
  const double share =
      std::clamp(static_cast<double>(x - slider.left()) / slider.width(), 0.0, 1.0);
  const int value = static_cast<int>(share * model_.Slider1.Max + 0.5);
  act([this, value] { model_.moveSlider(value); });
}

void PlayerWindowView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = hitAt(event->position().toPoint());
  switch (pressed_.part) {
    case Part::Drag:
      act([this] { model_.Picture1_MouseDown(); });
      break;
    case Part::Button: {
      const windows::PlayerButton button = pressed_.button;
      // A hidden or disabled picture takes no mouse.
      if (!model_.button(button).Enabled || !model_.button(button).Visible) {
        pressed_ = {};
        return;
      }
      act([this, button] { model_.buttonDown(button); });
      break;
    }
    case Part::Slider:
      slideTo(event->position().toPoint().x());
      break;
    default:
      break;
  }
}

void PlayerWindowView::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_.part == Part::Slider) slideTo(event->position().toPoint().x());
}

void PlayerWindowView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const Hit pressed = pressed_;
  pressed_ = {};
  const Hit released = hitAt(event->position().toPoint());
  const bool inside = released.part == pressed.part && released.button == pressed.button &&
                      released.mode == pressed.mode;
  switch (pressed.part) {
    case Part::Button: {
      const windows::PlayerButton button = pressed.button;
      act([this, button] { model_.buttonUp(button); });
      if (inside) act([this, button] { model_.buttonClick(button); });
      break;
    }
    case Part::Minimise:
      if (inside && model_.Picture2.Enabled) act([this] { model_.Picture2_Click(); });
      break;
    case Part::Background:
      if (inside && model_.Picture3.Enabled) act([this] { model_.Picture3_Click(); });
      break;
    case Part::Mode: {
      const windows::PlayerMode mode = pressed.mode;
      if (inside) act([this, mode] { model_.selectMode(mode); });
      break;
    }
    default:
      break;
  }
}

}  // namespace vantro::views
