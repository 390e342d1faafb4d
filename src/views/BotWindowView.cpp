#include "views/BotWindowView.h"

#include <QColor>
#include <QPainter>
#include <algorithm>

namespace vantro::views {

namespace {
constexpr int kTwipsPerPixel = 15;
}

BotWindowView::BotWindowView(core::Form1& model, Action label10Click, Dispatch dispatch,
                             QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      model_(model),
      label10Click_(std::move(label10Click)),
      dispatch_(std::move(dispatch)) {
  setObjectName("Form1");
  setWindowTitle("vantro");
  listening_ = model_.changes.listen([this] { refresh(); });
  refresh();
}

BotWindowView::~BotWindowView() {
  model_.changes.stopListening(listening_);
}

void BotWindowView::refresh() {
  const int width = std::max(1, model_.widthTwips / kTwipsPerPixel);
  const int height = std::max(1, model_.heightTwips / kTwipsPerPixel);
  if (size() != QSize(width, height)) setFixedSize(width, height);
  update();
  if (model_.form.Visible() != isVisible()) setVisible(model_.form.Visible());
}

void BotWindowView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Label10 holds six hex digits; anything else shows the skin's own green.
  const QColor colour(QString::fromStdString("#" + model_.Label10.Caption));
  painter.fillRect(rect(), colour.isValid() ? colour : QColor(90, 230, 140));
}

void BotWindowView::mouseReleaseEvent(QMouseEvent*) {
  dispatch_(label10Click_);
}

}  // namespace vantro::views
