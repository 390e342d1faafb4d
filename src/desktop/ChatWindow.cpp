#include "desktop/ChatWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "program/HtmlToRichText.h"

namespace vantro::desktop {

namespace {

constexpr int kStatusMilliseconds = 8000;

QString escaped(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped();
}

}  // namespace

ChatWindow::ChatWindow(sim::SimClient& client, program::Typist& typist, views::Dispatch dispatch)
    : client_(client),
      typist_(typist),
      dispatch_(std::move(dispatch)),
      view_(new QTextBrowser),
      input_(new QLineEdit),
      keyword_(new QLineEdit),
      people_(new QListWidget),
      windowsMenu_(menuBar()->addMenu("&Windows")),
      standing_(new QLabel) {
  setObjectName("ChatRoom");
  setWindowTitle(QString::fromStdString(client_.currentRoom().empty() ? client_.startingRoom()
                                                                      : client_.currentRoom()) +
                 " - " + QString::fromStdString(client_.screenName()));
  auto* toolbar = addToolBar("Keyword");
  toolbar->setMovable(false);
  toolbar->addWidget(new QLabel("Keyword: "));
  keyword_->setPlaceholderText("a keyword or address, then Enter");
  toolbar->addWidget(keyword_);

  view_->setOpenLinks(false);
  view_->setOpenExternalLinks(false);
  input_->setPlaceholderText("type a line, then Enter");
  auto* room = new QWidget;
  auto* roomLayout = new QVBoxLayout(room);
  roomLayout->setContentsMargins(0, 0, 0, 0);
  roomLayout->addWidget(view_, 1);
  roomLayout->addWidget(input_);
  auto* splitter = new QSplitter;
  splitter->addWidget(room);
  splitter->addWidget(people_);
  splitter->setStretchFactor(0, 4);
  splitter->setStretchFactor(1, 1);
  setCentralWidget(splitter);
  resize(640, 420);
  standing_->setObjectName("Standing");
  statusBar()->addPermanentWidget(standing_);

  QObject::connect(input_, &QLineEdit::returnPressed, [this] {
    const std::string line = input_->text().toStdString();
    input_->clear();
    typist_.type(line);
  });
  QObject::connect(keyword_, &QLineEdit::returnPressed, [this] {
    const std::string word = keyword_->text().toStdString();
    keyword_->clear();
    dispatch_([this, word] { client_.userGoesToKeyword(word); });
  });
  refreshPeople();
}

void ChatWindow::showLine(const std::string& name, const std::string& text) {
  view_->append("<b>" + escaped(name) + ":</b> " +
                QString::fromStdString(program::htmlToRichText(text)));
  refreshPeople();
}

void ChatWindow::clientEvent(const std::string& event) {
  // Every change of how the user stands comes with a report.
  standing_->setText(QString::fromStdString(client_.standing()));
  say(event);
  const std::string dialog = "dialog ";
  if (event.compare(0, dialog.size(), dialog) == 0) showDialog(event.substr(dialog.size()));
  refreshPeople();
}

void ChatWindow::say(const std::string& status) {
  statusBar()->showMessage(QString::fromStdString(status), kStatusMilliseconds);
}

void ChatWindow::refreshPeople() {
  QStringList names;
  const std::string room = client_.currentRoom();
  if (!room.empty()) {
    for (const std::string& person : client_.peopleIn(room))
      names << QString::fromStdString(person);
  }
  QStringList shown;
  for (int i = 0; i < people_->count(); ++i) shown << people_->item(i)->text();
  if (names != shown) {
    people_->clear();
    people_->addItems(names);
  }
}

void ChatWindow::addWindowItem(const std::string& caption, views::Action action) {
  QObject::connect(windowsMenu_->addAction(QString::fromStdString(caption)), &QAction::triggered,
                   [this, action] { dispatch_(action); });
}

void ChatWindow::showDialog(const std::string& text) {
  // The client's dialog: OK dismisses it in the client, as a person's click would.
  auto* box = new QMessageBox(QMessageBox::Information, "Client", QString::fromStdString(text),
                              QMessageBox::Ok, this);
  box->setObjectName("ClientDialog");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  QObject::connect(box, &QMessageBox::finished,
                   [this] { dispatch_([this] { client_.userDismissesDialog(); }); });
  box->show();
}

void ChatWindow::closeEvent(QCloseEvent* event) {
  closed_ = true;
  event->accept();
}

}  // namespace vantro::desktop
