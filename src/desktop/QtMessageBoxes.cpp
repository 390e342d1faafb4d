#include "desktop/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>

namespace vantro::desktop {

namespace {

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;
using platform::MessageBoxIcon;

QMessageBox::Icon qtIcon(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::None:
      return QMessageBox::NoIcon;
    case MessageBoxIcon::Question:
      return QMessageBox::Question;
    case MessageBoxIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageBoxIcon::Information:
      return QMessageBox::Information;
    case MessageBoxIcon::Critical:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::Ok:
      return QMessageBox::Ok;
    case MessageBoxButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// Closing the box without a button (Escape, the window's close) gives the answer a person
// would mean by it.
MessageBoxAnswer escapeAnswer(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::Ok:
      return MessageBoxAnswer::Ok;
    case MessageBoxButtons::YesNo:
      return MessageBoxAnswer::No;
    case MessageBoxButtons::OkCancel:
    case MessageBoxButtons::YesNoCancel:
      return MessageBoxAnswer::Cancel;
  }
  return MessageBoxAnswer::Ok;
}

std::optional<MessageBoxAnswer> answerOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return MessageBoxAnswer::Ok;
    case QMessageBox::Cancel:
      return MessageBoxAnswer::Cancel;
    case QMessageBox::Yes:
      return MessageBoxAnswer::Yes;
    case QMessageBox::No:
      return MessageBoxAnswer::No;
    default:
      return std::nullopt;
  }
}

}  // namespace

MessageBoxAnswer QtMessageBoxes::show(const std::string& text, const std::string& title,
                                      MessageBoxButtons buttons, MessageBoxIcon icon) {
  for (const auto& [prefix, answer] : presets_) {
    if (text.compare(0, prefix.size(), prefix) == 0 && platform::hasButton(buttons, answer)) {
      return answer;
    }
  }
  auto box = std::make_unique<QMessageBox>(qtIcon(icon), QString::fromStdString(title),
                                           QString::fromStdString(text), qtButtons(buttons));
  box->setObjectName("MessageBox");
  // It stands on top but leaves the keyboard where it was: keys the person types while it waits
  // go on into the line they were typing (a key taken by the box is lost, and Space or Enter
  // would answer it unasked). A click answers it.
  box->setWindowModality(Qt::NonModal);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  box->setWindowFlag(Qt::WindowStaysOnTopHint);
  bool finished = false;
  QObject::connect(box.get(), &QMessageBox::finished, [&finished] { finished = true; });
  const QPointer<QWidget> typingInto = QApplication::focusWidget();
  box->show();
  // Window systems that activate every new window anyway are asked to give the keyboard back.
  if (typingInto != nullptr) {
    typingInto->window()->activateWindow();
    typingInto->setFocus();
  }
  // Shared by the box's own wait and every other wait meanwhile: the loop goes on.
  loop_.waitUntil(std::nullopt, [&finished] { return finished; });
  const QAbstractButton* clicked = box->clickedButton();
  if (clicked == nullptr) return escapeAnswer(buttons);
  const auto answer = answerOf(box->standardButton(const_cast<QAbstractButton*>(clicked)));
  return answer.value_or(escapeAnswer(buttons));
}

}  // namespace vantro::desktop
