#include "headless/HeadlessFrontEnd.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

#include "client/ClientWindows.h"
#include "core/ChatMonitor.h"
#include "media/RealMediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/PostBox.h"
#include "platform/Processes.h"
#include "platform/ProgramExit.h"
#include "platform/Random.h"
#include "platform/WindowSystem.h"
#include "program/BotProgram.h"
#include "program/HtmlToTerminal.h"
#include "program/SystemCdPlayer.h"
#include "program/TypedRun.h"
#include "sim/SimClient.h"

namespace vantro::headless {

namespace {

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;

// Nobody is there to answer: the start-up question gets the preset answer (online unless told),
// every other box its first button.
class UnattendedBoxes : public platform::MessageBoxes {
 public:
  UnattendedBoxes(std::ostream& out, bool online) : out_(out), online_(online) {}

  MessageBoxAnswer show(const std::string& text, const std::string& title,
                        MessageBoxButtons buttons, platform::MessageBoxIcon) override {
    MessageBoxAnswer answer = firstButton(buttons);
    if (text.rfind("Are you Online???", 0) == 0 &&
        platform::hasButton(buttons, MessageBoxAnswer::Yes)) {
      answer = online_ ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
    }
    out_ << "* box \"" << title << "\": " << text << " -> " << platform::answerName(answer) << '\n'
         << std::flush;
    return answer;
  }

 private:
  static MessageBoxAnswer firstButton(MessageBoxButtons buttons) {
    return buttons == MessageBoxButtons::YesNo || buttons == MessageBoxButtons::YesNoCancel
               ? MessageBoxAnswer::Yes
               : MessageBoxAnswer::Ok;
  }

  std::ostream& out_;
  bool online_;
};

// Blocks SIGTERM and SIGINT for the calling thread and every thread it starts afterwards, so that
// only the waiting thread takes them.
sigset_t blockEndSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

}  // namespace

int runHeadless(const program::SessionOptions& options, std::ostream& out) {
  const sigset_t signals = blockEndSignals();
  const program::ScriptedWorld& world = options.world;
  platform::EventLoop loop(platform::ClockKind::Real);
  platform::WindowSystem windows(loop);
  platform::Processes processes;
  auto print = [&out](const std::string& text) { out << "* " << text << '\n' << std::flush; };
  sim::SimClient client(loop, windows, processes, program::chosenWorld(options, loop, print));
  client.setScreenName(world.screenName);
  client.addRoom(world.room);
  for (const std::string& member : world.members) client.addMember(member, world.room);
  client.onEvent = print;
  client.start();

  client::ClientWindows clientWindows(loop, windows, processes);
  core::ChatFeed feed(windows, clientWindows);
  core::Chat printer(feed);
  printer.ChatMsg = [&out](const std::string& name, const std::string& text) {
    out << name << ": " << program::htmlToTerminal(text, false) << '\n' << std::flush;
  };
  printer.BeginWatch();

  bool stopping = false;
  auto postBox = std::make_shared<platform::PostBox>(loop);
  std::thread signalWaiter([postBox, signals, &stopping] {
    int signal = 0;
    sigwait(&signals, &signal);
    postBox->post([&stopping] { stopping = true; });
  });

  UnattendedBoxes boxes(out, options.online.value_or(true));
  platform::Random random(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::unique_ptr<program::BotProgram> program;
  if (options.runBot) {
    program = std::make_unique<program::BotProgram>(
        core::BotServices{loop, windows, processes, boxes, random, options.home, print},
        std::make_unique<media::RealMediaPlayer>(loop),
        std::make_unique<media::RealMediaPlayer>(loop));
    program->bot().form.CDPlayer1 = program::systemCdPlayer(program->bot());
  }
  int code = 0;
  try {
    if (program) program->start();
    loop.waitUntil(std::nullopt, [&stopping] { return stopping; });
    print("ending");
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  program.reset();
  loop.waitFor(program::kDrainSeconds);
  client.onEvent = nullptr;
  postBox->shut();
  // The waiter still waits when the bot ended the program itself: one more signal frees it.
  if (!stopping) kill(getpid(), SIGTERM);
  signalWaiter.join();
  return code;
}

}  // namespace vantro::headless
