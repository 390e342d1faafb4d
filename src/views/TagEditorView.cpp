#include "views/TagEditorView.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace vantro::views {

namespace {

constexpr int kBannerMilliseconds = 200;

QString text(const std::string& value) {
  return QString::fromStdString(value);
}

void setTextKeepingCursor(QLineEdit& edit, const std::string& value) {
  if (edit.text().toStdString() != value) edit.setText(text(value));
}

}  // namespace

TagEditorView::TagEditorView(windows::TagEditor& model, Dispatch dispatch, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      model_(model),
      dispatch_(std::move(dispatch)),
      movesSeen_(model.moveRequests),
      title_(new QLabel(this)),
      close_(new QLabel(this)),
      banner_(new QLabel(this)),
      selected_(new QLabel(this)),
      folder_(new QLineEdit(this)),
      files_(new QListWidget(this)),
      read_(new QPushButton(this)),
      write_(new QPushButton(this)),
      rename_(new QPushButton(this)),
      autoRename_(new QPushButton(this)),
      send_(new QPushButton(this)),
      progressWindow_(std::make_unique<QWidget>(nullptr, Qt::Tool)),
      progress_(new QProgressBar(progressWindow_.get())) {
  setObjectName("Form2");
  setStyleSheet(
      "QWidget { background: #1b1e26; color: #c8cedc; }"
      "QLineEdit, QListWidget { background: #08140e; color: #5ae68c; border: 1px solid #464e60; }"
      "QPushButton { background: #3c4458; border: 1px solid #464e60; padding: 3px 8px; }");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 6);
  auto* top = new QHBoxLayout;
  top->addWidget(title_, 1);
  top->addWidget(close_);
  layout->addLayout(top);
  layout->addWidget(banner_);
  auto* drives = new QHBoxLayout;
  for (std::size_t i = 0; i < model_.Command4.size(); ++i) {
    auto* drive = new QPushButton(text(model_.Command4[i].Caption), this);
    const int index = static_cast<int>(i);
    QObject::connect(drive, &QPushButton::clicked,
                     [this, index] { act([this, index] { model_.Command4_Click(index); }); });
    drives->addWidget(drive);
  }
  layout->addLayout(drives);
  layout->addWidget(folder_);
  auto* middle = new QHBoxLayout;
  middle->addWidget(files_, 1);
  auto* fields = new QGridLayout;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    boxes_[i] = new QLineEdit(this);
    checks_[i] = new QCheckBox(this);
    fields->addWidget(checks_[i], static_cast<int>(i), 0);
    fields->addWidget(boxes_[i], static_cast<int>(i), 1);
  }
  checks_[6] = new QCheckBox(this);
  checks_[7] = new QCheckBox(this);
  fields->addWidget(checks_[6], 6, 0, 1, 2);
  fields->addWidget(checks_[7], 7, 0, 1, 2);
  middle->addLayout(fields, 1);
  layout->addLayout(middle);
  layout->addWidget(selected_);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {read_, write_, rename_, autoRename_, send_}) {
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  resize(560, 360);

  std::array<platform::TextBox*, 6> textBoxes = {&model_.Text1, &model_.Text2, &model_.Text3,
                                                 &model_.Text4, &model_.Text5, &model_.Text6};
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    platform::TextBox* box = textBoxes[i];
    QObject::connect(boxes_[i], &QLineEdit::textEdited,
                     [box](const QString& typed) { box->Text = typed.toStdString(); });
  }
  std::array<platform::CheckBox*, 8> checkBoxes = {&model_.Check1, &model_.Check2, &model_.Check3,
                                                   &model_.Check4, &model_.Check5, &model_.Check6,
                                                   &model_.Check7, &model_.Check8};
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    platform::CheckBox* check = checkBoxes[i];
    QObject::connect(checks_[i], &QCheckBox::clicked,
                     [check](bool ticked) { check->Value = ticked ? 1 : 0; });
  }
  QObject::connect(folder_, &QLineEdit::returnPressed, [this] {
    model_.Dir1.Path = folder_->text().toStdString();
    act([this] { model_.Dir1_Change(); });
  });
  QObject::connect(files_, &QListWidget::itemClicked, [this](QListWidgetItem* item) {
    const int row = files_->row(item);
    act([this, row] {
      model_.File1.select(row);
      model_.File1_Click();
    });
  });
  QObject::connect(files_, &QListWidget::itemDoubleClicked,
                   [this](QListWidgetItem*) { act([this] { model_.File1_DblClick(); }); });
  files_->installEventFilter(this);
  title_->installEventFilter(this);
  close_->installEventFilter(this);
  QObject::connect(read_, &QPushButton::clicked,
                   [this] { act([this] { model_.Command1_Click(); }); });
  QObject::connect(write_, &QPushButton::clicked,
                   [this] { act([this] { model_.Command3_Click(); }); });
  QObject::connect(rename_, &QPushButton::clicked,
                   [this] { act([this] { model_.Command2_Click(); }); });
  QObject::connect(autoRename_, &QPushButton::clicked,
                   [this] { act([this] { model_.Command6_Click(); }); });
  QObject::connect(send_, &QPushButton::clicked,
                   [this] { act([this] { model_.Command5_Click(); }); });
  bannerTimer_.setInterval(kBannerMilliseconds);
  QObject::connect(&bannerTimer_, &QTimer::timeout,
                   [this] { act([this] { model_.Timer1_Timer(); }); });

  progressWindow_->setObjectName("renamestat");
  auto* progressLayout = new QVBoxLayout(progressWindow_.get());
  progressLayout->addWidget(progress_);
  progressWindow_->resize(300, 50);

  listening_ = model_.changes.listen([this] { refresh(); });
  refresh();
}

TagEditorView::~TagEditorView() {
  model_.changes.stopListening(listening_);
}

bool TagEditorView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == title_ && event->type() == QEvent::MouseButtonPress) {
    act([this] { model_.Label4_MouseDown(); });
  } else if (watched == close_ && event->type() == QEvent::MouseButtonRelease) {
    act([this] { model_.Label5_Click(); });
  } else if (watched == files_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      act([this] { model_.File1_KeyPress(windows::TagEditor::kEnterKey); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The banner runs while the window is the active one, as the model's activation handlers say.
void TagEditorView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      act([this] { model_.Form_Activate(); });
    } else {
      act([this] { model_.Form_Deactivate(); });
    }
  }
  QWidget::changeEvent(event);
}

void TagEditorView::refresh() {
  title_->setText(text(model_.Label4.Caption));
  close_->setText(text(model_.Label5.Caption));
  banner_->setText(text(model_.Label3.Caption));
  selected_->setText(text(model_.Label2.Caption) + ": " + text(model_.Label1.Caption));
  if (!folder_->hasFocus()) setTextKeepingCursor(*folder_, model_.File1.Path().string());
  // Every change of the model comes here, one per file during an Auto Rename: the list is built
  // again only when the model read it anew, or the view would take time with the square of the
  // folder's size.
  if (model_.File1.revision() != shownFiles_) {
    QStringList names;
    names.reserve(model_.File1.ListCount());
    for (const std::string& name : model_.File1.names()) names << text(name);
    files_->clear();
    files_->addItems(names);
    shownFiles_ = model_.File1.revision();
  }
  if (files_->currentRow() != model_.File1.ListIndex) files_->setCurrentRow(model_.File1.ListIndex);
  const std::array<const platform::TextBox*, 6> textBoxes = {
      &model_.Text1, &model_.Text2, &model_.Text3, &model_.Text4, &model_.Text5, &model_.Text6};
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    setTextKeepingCursor(*boxes_[i], textBoxes[i]->Text);
  const std::array<const platform::CheckBox*, 8> checkBoxes = {
      &model_.Check1, &model_.Check2, &model_.Check3, &model_.Check4,
      &model_.Check5, &model_.Check6, &model_.Check7, &model_.Check8};
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    checks_[i]->setText(text(checkBoxes[i]->Caption));
    checks_[i]->setChecked(checkBoxes[i]->Value == 1);
  }
  read_->setText(text(model_.Command1.Caption));
  write_->setText(text(model_.Command3.Caption));
  rename_->setText(text(model_.Command2.Caption));
  autoRename_->setText(text(model_.Command6.Caption));
  send_->setText(text(model_.Command5.Caption));
  if (model_.Timer1.Enabled != bannerTimer_.isActive()) {
    if (model_.Timer1.Enabled) {
      bannerTimer_.start();
    } else {
      bannerTimer_.stop();
    }
  }

  const auto& progress = model_.renamestat();
  const bool showProgress = progress.has_value() && progress->form.Visible();
  if (progress) {
    progressWindow_->setWindowTitle(text(progress->Caption));
    progress_->setRange(progress->PBar1.Min, progress->PBar1.Max);
    progress_->setValue(progress->PBar1.Value);
  }
  if (progressWindow_->isVisible() != showProgress) progressWindow_->setVisible(showProgress);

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
