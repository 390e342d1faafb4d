#include "desktop/DesktopFrontEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/ChatWindow.h"
#include "desktop/DesktopWindows.h"
#include "platform/EventLoop.h"
#include "platform/ProgramExit.h"
#include "program/LiveSession.h"
#include "qtloop/QtPump.h"

namespace vantro::desktop {

namespace {

// How long the room must stay quiet after the input ended before the screenshots are taken.
constexpr double kScreenshotSettleSeconds = 3.0;

void saveScreenshots(const QString& folder, ChatWindow& chat) {
  QDir().mkpath(folder);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->objectName().isEmpty()) continue;
    const QString file = folder + "/" + window->objectName() + ".png";
    if (!window->grab().save(file))
      std::cerr << "vantro: cannot save " << file.toStdString() << '\n';
  }
  QFile room(folder + "/room.txt");
  if (room.open(QIODevice::WriteOnly)) room.write(chat.view().toPlainText().toUtf8());
}

// Qt ends a process whose display it cannot open, so a child tries first: the program itself
// then falls back to the terminal instead. A display that does not answer in time counts as
// unreachable.
bool displayAnswers() {
  constexpr auto kPatience = std::chrono::seconds(5);
  const pid_t child = fork();
  if (child < 0) return true;  // no way to ask first: let Qt try
  if (child == 0) {
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDERR_FILENO);
    int argc = 1;
    char name[] = "vantro";
    char* argv[] = {name, nullptr};
    QGuiApplication probe(argc, argv);
    _exit(0);
  }
  const auto giveUp = std::chrono::steady_clock::now() + kPatience;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= giveUp) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs until the room window is closed or the program exits; with VANTRO_SCREENSHOTS set, until
// the input has ended and every line typed went out, and then takes the pictures.
int runWindows(program::LiveSession& session, ChatWindow& chat) {
  const char* screenshots = std::getenv("VANTRO_SCREENSHOTS");
  platform::EventLoop& loop = session.loop();
  program::Typist& typist = session.typist();
  try {
    session.startBot();
    typist.open();
    if (screenshots != nullptr && *screenshots != '\0') {
      loop.waitUntil(std::nullopt, [&] {
        return (session.inputEnded() && typist.idle() && loop.waitsSetAside() == 0) ||
               chat.closed();
      });
      loop.waitFor(kScreenshotSettleSeconds);
      saveScreenshots(QString::fromLocal8Bit(screenshots), chat);
    } else {
      loop.waitUntil(std::nullopt, [&chat] { return chat.closed(); });
    }
  } catch (const platform::ProgramExit& exit) {
    return exit.code;
  }
  return 0;
}

}  // namespace

bool displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
  if (displayAnswers()) return true;
  std::cerr << "vantro: the display " << (x != nullptr && *x != '\0' ? x : wayland)
            << " cannot be reached; the room stays in the terminal\n";
  return false;
}

int runDesktop(const program::SessionOptions& options, int argc, char** argv, std::istream& in,
               bool readInput) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  qtloop::QtPump pump;
  DesktopScreen* screen = nullptr;
  program::LiveSetup setup;
  setup.pump = &pump;
  // The room window shows the client's own lines.
  setup.printsRoom = false;
  if (readInput) setup.input = &in;
  setup.makeScreen = [&screen](program::LiveSession& session) {
    auto made = std::make_unique<DesktopScreen>(session);
    screen = made.get();
    return made;
  };
  program::LiveSession session(options, std::move(setup));
  // With nothing piped in, there is no input to wait for.
  if (!readInput) session.endInput();
  std::optional<BotViews> views;
  if (program::BotProgram* bot = session.bot()) views.emplace(*bot, *screen);
  return runWindows(session, screen->chat());
}

}  // namespace vantro::desktop
