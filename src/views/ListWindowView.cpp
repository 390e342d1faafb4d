#include "views/ListWindowView.h"

#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QWindow>

namespace vantro::views {

ListWindowModel modelOf(windows::Mp3ListWindow& window) {
  return {window.changes,
          window.form,
          window.List1,
          window.moveRequests,
          [&window] { return window.Label1.Caption; },
          [&window] { return window.Label3.Caption; },
          [&window] { window.Label2_Click(); },
          [&window] { window.Label1_MouseDown(); },
          [&window] { window.Label3_MouseDown(); }};
}

ListWindowModel modelOf(windows::CommandListWindow& window) {
  return {window.changes,
          window.form,
          window.List1,
          window.moveRequests,
          [&window] { return window.Label3.Caption; },
          [] { return std::string(); },
          [&window] { window.Label2_Click(); },
          [&window] { window.Label3_MouseDown(); },
          [&window] { window.Label1_MouseDown(); }};
}

ListWindowView::ListWindowView(ListWindowModel model, Dispatch dispatch, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      model_(std::move(model)),
      dispatch_(std::move(dispatch)),
      movesSeen_(model_.moveRequests),
      title_(new QLabel(this)),
      close_(new QLabel(this)),
      count_(new QLabel(this)),
      list_(new QListWidget(this)) {
  setObjectName(QString::fromStdString(model_.form.name()));
  setStyleSheet(
      "QWidget { background: #1b1e26; color: #c8cedc; }"
      "QLabel { padding: 2px; }"
      "QListWidget { background: #08140e; color: #5ae68c; border: 1px solid #464e60; }");
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(title_, 0, 0);
  layout->addWidget(close_, 0, 1);
  layout->addWidget(list_, 1, 0, 1, 2);
  layout->addWidget(count_, 2, 0, 1, 2);
  for (QLabel* label : {title_, close_, count_}) label->installEventFilter(this);
  resize(320, 260);
  listening_ = model_.changes.listen([this] { refresh(); });
  refresh();
}

ListWindowView::~ListWindowView() {
  model_.changes.stopListening(listening_);
}

bool ListWindowView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == title_) dispatch_(model_.titlePressed);
    if (watched == count_) dispatch_(model_.countPressed);
  } else if (event->type() == QEvent::MouseButtonRelease && watched == close_) {
    dispatch_(model_.close);
  }
  return QWidget::eventFilter(watched, event);
}

void ListWindowView::refresh() {
  title_->setText(QString::fromStdString(model_.title()));
  close_->setText(" X");
  const std::string count = model_.count();
  count_->setVisible(!count.empty());
  count_->setText(QString::fromStdString(count));
  QStringList lines;
  for (const std::string& line : model_.list.items()) lines << QString::fromStdString(line);
  QStringList shown;
  for (int i = 0; i < list_->count(); ++i) shown << list_->item(i)->text();
  if (shown != lines) {
    list_->clear();
    list_->addItems(lines);
  }
  // Changing a flag hides the window; the line below shows it again.
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != model_.form.topmost) {
    setWindowFlag(Qt::WindowStaysOnTopHint, model_.form.topmost);
  }
  if (model_.form.Visible() != isVisible()) setVisible(model_.form.Visible());
  if (model_.moveRequests != movesSeen_) {
    movesSeen_ = model_.moveRequests;
    if (windowHandle() != nullptr) windowHandle()->startSystemMove();
  }
}

}  // namespace vantro::views
