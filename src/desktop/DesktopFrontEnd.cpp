#include "desktop/DesktopFrontEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <istream>
#include <memory>
#include <thread>

#include "desktop/ChatWindow.h"
#include "desktop/QtMessageBoxes.h"
#include "media/RealMediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/PostBox.h"
#include "platform/Processes.h"
#include "platform/ProgramExit.h"
#include "platform/Random.h"
#include "platform/WindowSystem.h"
#include "program/BotProgram.h"
#include "program/SystemCdPlayer.h"
#include "program/Typist.h"
#include "qtloop/QtPump.h"
#include "sim/SimClient.h"
#include "views/BotWindowView.h"
#include "views/ListWindowView.h"
#include "views/PlayerWindowView.h"
#include "views/TagEditorView.h"

namespace vantro::desktop {

namespace {

constexpr double kGreetingDelay = 1.0;
// How long the room must stay quiet after the input ended before the screenshots are taken.
constexpr double kScreenshotSettleSeconds = 3.0;

// The bot's windows as Qt views; made before start-up so they see every window it shows.
struct BotViews {
  BotViews(program::BotProgram& program, const views::Dispatch& dispatch)
      : bot(
            program.bot().form, [&program] { program.bot().Label10_Click(); }, dispatch),
        player(program.playerWindow(), dispatch),
        tagEditor(program.tagEditor(), dispatch),
        mp3List(views::modelOf(program.mp3List()), dispatch),
        commandList(views::modelOf(program.commandList()), dispatch) {}
  views::BotWindowView bot;
  views::PlayerWindowView player;
  views::TagEditorView tagEditor;
  views::ListWindowView mp3List;
  views::ListWindowView commandList;
};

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
  const program::ScriptedWorld& world = options.world;
  platform::EventLoop loop(platform::ClockKind::Real);
  qtloop::QtPump pump;
  loop.setPump(&pump);
  platform::WindowSystem windows(loop);
  platform::Processes processes;
  std::function<void(const std::string&)> showStatus;
  sim::SimClient client(loop, windows, processes,
                        program::chosenWorld(options, loop, [&showStatus](const std::string& text) {
                          if (showStatus) showStatus(text);
                        }));
  client.setScreenName(world.screenName);
  client.addRoom(world.room);
  for (const std::string& member : world.members) client.addMember(member, world.room);
  client.start();

  const views::Dispatch dispatch = [&loop](views::Action action) { loop.post(std::move(action)); };
  program::Typist typist(loop, windows, client);
  ChatWindow chat(client, typist, dispatch);
  client.onEvent = [&chat](const std::string& event) { chat.clientEvent(event); };
  showStatus = [&chat](const std::string& text) { chat.clientEvent(text); };
  client.onRoomLine = [&typist, &chat](const std::string&, const std::string& name,
                                       const std::string& text) {
    typist.lineShown(name, text);
    chat.showLine(name, text);
  };
  chat.show();
  if (!world.members.empty() && !world.greeting.empty()) {
    loop.postDelayed(kGreetingDelay, [&client, &world] {
      client.memberSays(world.members.front(), world.greeting);
    });
  }

  QtMessageBoxes boxes(loop);
  if (options.online) {
    boxes.presetAnswer("Are you Online???", *options.online ? platform::MessageBoxAnswer::Yes
                                                            : platform::MessageBoxAnswer::No);
  }

  bool inputEnded = !readInput;
  auto postBox = std::make_shared<platform::PostBox>(loop);
  std::thread reader;
  if (readInput) {
    reader = std::thread([postBox, &in, &typist, &inputEnded] {
      std::string line;
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        postBox->post([&typist, line] { typist.type(line); });
      }
      postBox->post([&inputEnded] { inputEnded = true; });
    });
  }

  platform::Random random(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::unique_ptr<program::BotProgram> program;
  std::unique_ptr<BotViews> views;
  std::unique_ptr<program::MediaControls> controls;
  if (options.runBot) {
    auto tell = [&chat](const std::string& event) {
      std::cerr << "* " << event << '\n';
      chat.say(event);
    };
    if (options.mediaControls) controls = options.mediaControls(loop);
    program = std::make_unique<program::BotProgram>(
        core::BotServices{loop, windows, processes, boxes, random, options.home, tell},
        program::watchedPlayer(controls.get(), std::make_unique<media::RealMediaPlayer>(loop),
                               true),
        watchedPlayer(controls.get(), std::make_unique<media::RealMediaPlayer>(loop), false));
    program->bot().form.CDPlayer1 = program::systemCdPlayer(program->bot());
    if (controls) controls->open(*program);
    views = std::make_unique<BotViews>(*program, dispatch);
    windows::PlayerWindow& player = program->playerWindow();
    // Where the desktop has no tray, this is the way back from hiding the player.
    chat.addWindowItem("Show player", [&player] { player.mnuShow_Click(); });
    chat.addWindowItem("Tag editor", [&program] { program->tagEditor().show(); });
    chat.addWindowItem("MP3 list", [&program] { program->mp3List().show(); });
    chat.addWindowItem("Command list", [&program] { program->commandList().show(); });
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
      chat.say("This desktop has no tray: Windows > Show player brings the player back.");
    }
  }

  const char* screenshots = std::getenv("VANTRO_SCREENSHOTS");
  int code = 0;
  try {
    if (program) program->start();
    typist.open();
    if (screenshots != nullptr && *screenshots != '\0') {
      loop.waitUntil(std::nullopt, [&] { return (inputEnded && typist.idle()) || chat.closed(); });
      loop.waitFor(kScreenshotSettleSeconds);
      saveScreenshots(QString::fromLocal8Bit(screenshots), chat);
    } else {
      loop.waitUntil(std::nullopt, [&chat] { return chat.closed(); });
    }
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  // The views go before the models they watch, and the client tells the closed window nothing.
  views.reset();
  controls.reset();
  program.reset();
  showStatus = nullptr;
  client.onEvent = nullptr;
  client.onRoomLine = nullptr;
  postBox->shut();
  loop.setPump(nullptr);
  if (reader.joinable()) {
    // A reader still blocked on its input cannot be woken; the process ends around it.
    if (inputEnded) {
      reader.join();
    } else {
      reader.detach();
    }
  }
  return code;
}

}  // namespace vantro::desktop
