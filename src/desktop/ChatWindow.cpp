#include "desktop/ChatWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/Limits.h"
#include "program/HtmlToRichText.h"
#include "program/PasteQuestion.h"

namespace vantro::desktop {

namespace {

constexpr int kStatusMilliseconds = 8000;
// How many of several fitting words the status bar names after a Tab.
constexpr int kChoicesShown = 12;

const QStringList kSlashCommands = {"/help", "/me", "/quit"};
const char* const kSlashHelp = "/me TEXT sends an action, /quit leaves, /help shows the commands";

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
      roomMenu_(menuBar()->addMenu("&Room")),
      windowsMenu_(menuBar()->addMenu("&Windows")),
      history_(static_cast<std::size_t>(core::Limits{}.historyLines)),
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
  input_->setPlaceholderText("type a line, then Enter (Up: lines sent, Tab: nicks and commands)");
  input_->installEventFilter(this);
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

  QObject::connect(input_, &QLineEdit::returnPressed, [this] { sendInput(); });
  buildRoomMenu();
  QObject::connect(keyword_, &QLineEdit::returnPressed, [this] {
    const std::string word = keyword_->text().toStdString();
    keyword_->clear();
    dispatch_([this, word] { client_.userGoesToKeyword(word); });
  });
  refreshPeople();
}

void ChatWindow::buildRoomMenu() {
  QAction* help = roomMenu_->addAction("&Help: the command list");
  help->setShortcut(QKeySequence::HelpContents);
  QObject::connect(help, &QAction::triggered, [this] { showHelp(); });
  QObject::connect(roomMenu_->addAction("&About vantro"), &QAction::triggered,
                   [this] { showAbout(); });
  roomMenu_->addSeparator();
  QAction* quit = roomMenu_->addAction("&Quit");
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  quit->setShortcutContext(Qt::ApplicationShortcut);
  QObject::connect(quit, &QAction::triggered, [this] { close(); });
}

void ChatWindow::showHelp() {
  if (!help_) {
    say("No bot runs in this room, so there is no command list.");
    return;
  }
  say(kSlashHelp);
  dispatch_(help_);
}

void ChatWindow::showAbout() {
  if (about_ == nullptr) {
    auto* box = new QMessageBox(
        QMessageBox::Information, "About vantro",
        "<b>vantro</b>: a chat-room command bot and MP3 jukebox.<br><br>Type the command prefix "
        "and <i>cmds</i> (as <i>.cmds</i>) in the room for the command list, or choose Room &gt; "
        "Help. The Windows menu opens the player, the tag editor and the lists.<br><br>" +
            QString(kSlashHelp).toHtmlEscaped() + ".",
        QMessageBox::Ok, this);
    box->setObjectName("AboutBox");
    box->setModal(false);
    about_ = box;
  }
  about_->show();
  about_->raise();
}

void ChatWindow::sendInput() {
  const QString text = input_->text();
  // The box keeps the line breaks of a paste: each line goes out as a line of its own.
  QStringList lines = text.split(QRegularExpression("\r\n|\n|\r"));
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  if (lines.size() > static_cast<qsizetype>(program::kPasteLinesSentUnasked)) {
    askToSend(lines, text);
    return;
  }
  input_->clear();
  if (lines.size() == 1) {
    history_.sent(lines.front());
    if (takeOwnCommand(lines.front())) return;
  }
  for (const QString& line : lines) typist_.type(line.toStdString());
}

void ChatWindow::askToSend(const QStringList& lines, const QString& text) {
  if (pasteQuestion_ != nullptr) return;
  auto* box = new QMessageBox(
      QMessageBox::Question, "Send a paste",
      QString::fromStdString(program::pasteQuestion(static_cast<std::size_t>(lines.size()))),
      QMessageBox::Yes | QMessageBox::No, this);
  box->setObjectName("PasteQuestion");
  box->setDetailedText(text);
  box->setDefaultButton(QMessageBox::No);
  box->setAttribute(Qt::WA_DeleteOnClose);
  pasteQuestion_ = box;
  QObject::connect(box, &QMessageBox::finished, [this, box, lines, text] {
    pasteQuestion_ = nullptr;
    if (box->clickedButton() != box->button(QMessageBox::Yes)) {
      say("The paste was not sent; it is still in the input box.");
      return;
    }
    // What the person typed meanwhile stays.
    if (input_->text() == text) input_->clear();
    for (const QString& line : lines) typist_.type(line.toStdString());
  });
  box->open();
}

bool ChatWindow::takeOwnCommand(const QString& line) {
  const QString word = line.section(' ', 0, 0);
  // What follows /quit or /help (a parting message, a topic) changes nothing.
  if (word == "/quit") {
    close();
    return true;
  }
  if (word == "/help") {
    showHelp();
    return true;
  }
  if (word == "/me") {
    const QString action = line.mid(word.size()).trimmed();
    if (action.isEmpty()) {
      say("/me needs a text: /me waves");
    } else {
      // The simulated client's own way: the user's line in italics, as it shows others' actions.
      typist_.type("<i>" + action.toStdString() + "</i>");
    }
    return true;
  }
  return false;
}

void ChatWindow::completeInput() {
  CompletionWords words = commandWords_ ? commandWords_() : CompletionWords{};
  words.slashCommands = kSlashCommands;
  const std::string room = client_.currentRoom();
  if (!room.empty()) {
    for (const std::string& person : client_.peopleIn(room)) {
      words.nicks << QString::fromStdString(person);
    }
  }
  const Completed done = complete(input_->text(), input_->cursorPosition(), words);
  input_->setText(done.text);
  input_->setCursorPosition(done.cursor);
  if (!done.choices.isEmpty()) {
    QStringList shown = done.choices.mid(0, kChoicesShown);
    if (done.choices.size() > kChoicesShown) shown << "...";
    say(shown.join("  ").toStdString());
  }
}

bool ChatWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      switch (key->key()) {
        case Qt::Key_Up:
          input_->setText(history_.up(input_->text()));
          return true;
        case Qt::Key_Down:
          input_->setText(history_.down(input_->text()));
          return true;
        case Qt::Key_Tab:
          completeInput();
          return true;
        default:
          break;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void ChatWindow::showLine(const std::string& name, const std::string& text) {
  // A colour too close to the view's background (a yellow on white) is made readable.
  const QColor base = view_->palette().color(QPalette::Base);
  view_->append("<b>" + escaped(name) + ":</b> " +
                QString::fromStdString(program::htmlToRichText(
                    text, program::Rgb{base.red(), base.green(), base.blue()})));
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
