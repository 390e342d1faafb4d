#include "views/BotWindowView.h"

#include <QVBoxLayout>

namespace vantro::views {

namespace {

QString escaped(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped();
}

// A colour setting as the room would use it: six hex digits, or nothing.
QString colourOf(const std::string& hex) {
  const QColor colour(QString::fromStdString("#" + hex));
  return colour.isValid() ? colour.name() : QString("#000000");
}

}  // namespace

BotWindowView::BotWindowView(core::Form1& model, Action label10Click, Dispatch dispatch,
                             QWidget* parent)
    : QWidget(parent, Qt::Tool),
      model_(model),
      label10Click_(std::move(label10Click)),
      dispatch_(std::move(dispatch)),
      prefix_(new QLabel(this)),
      sample_(new QLabel(this)),
      quit_(new QPushButton("Quit vantro", this)) {
  setObjectName("Form1");
  setWindowTitle("vantro");
  sample_->setTextFormat(Qt::RichText);
  sample_->setAutoFillBackground(true);
  sample_->setStyleSheet("QLabel { background: white; border: 1px solid #b0b0b0; padding: 4px; }");
  quit_->setToolTip("Ends vantro: the bot, the player and the room");
  quit_->setStyleSheet("QPushButton { color: #a01010; font-weight: bold; padding: 3px 10px; }");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(prefix_);
  layout->addWidget(sample_);
  layout->addWidget(quit_, 0, Qt::AlignRight);
  QObject::connect(quit_, &QPushButton::clicked, [this] { dispatch_(label10Click_); });
  setFixedWidth(280);
  listening_ = model_.changes.listen([this] { refresh(); });
  refresh();
}

BotWindowView::~BotWindowView() {
  model_.changes.stopListening(listening_);
}

void BotWindowView::refresh() {
  const std::string& prefix = model_.Label24.Caption;
  prefix_->setText(prefix.empty() ? QString("No command prefix is set")
                                  : "Commands start with " + escaped(prefix) + " — try " +
                                        escaped(prefix) + "cmds");
  sample_->setText("<font face=\"" + escaped(model_.Label12.Caption) + "\" color=\"" +
                   colourOf(model_.Label9.Caption) + "\">" + escaped(model_.Label4.Caption) +
                   "</font> <font face=\"" + escaped(model_.Label7.Caption) + "\" color=\"" +
                   colourOf(model_.Label10.Caption) + "\">replies look like this</font>");
  if (model_.form.Visible() != isVisible()) setVisible(model_.form.Visible());
}

}  // namespace vantro::views
