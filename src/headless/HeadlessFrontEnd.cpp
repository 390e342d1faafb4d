#include "headless/HeadlessFrontEnd.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "platform/ProgramExit.h"
#include "program/HtmlToTerminal.h"
#include "program/LiveSession.h"
#include "program/TypedRun.h"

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
    if (text.rfind(program::kOnlineQuestion, 0) == 0 &&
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

// Room lines and reports written out, one a line, for a log.
class UnattendedScreen : public program::LiveScreen {
 public:
  UnattendedScreen(std::ostream& out, bool online) : out_(out), boxes_(out, online) {}

  platform::MessageBoxes& messageBoxes() override { return boxes_; }
  void report(const std::string& text) override { out_ << "* " << text << '\n' << std::flush; }
  void printLine(const std::string& name, const std::string& text) override {
    out_ << name << ": " << program::htmlToTerminal(text, false) << '\n' << std::flush;
  }

 private:
  std::ostream& out_;
  UnattendedBoxes boxes_;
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

// Waits for SIGTERM or SIGINT on a thread of its own and tells the loop.
class SignalWaiter {
 public:
  SignalWaiter(platform::EventLoop& loop, const sigset_t& signals) : work_(loop) {
    thread_ = std::thread([poster = work_.poster(), signals, this] {
      int signal = 0;
      sigwait(&signals, &signal);
      poster.post([this] { signalled_ = true; });
    });
  }
  ~SignalWaiter() {
    work_.cancel();
    // The waiter still waits when the bot ended the program itself: one more signal frees it.
    if (!signalled_) kill(getpid(), SIGTERM);
    thread_.join();
  }
  SignalWaiter(const SignalWaiter&) = delete;
  SignalWaiter& operator=(const SignalWaiter&) = delete;

  bool signalled() const { return signalled_; }

 private:
  platform::OwnedWork work_;
  bool signalled_ = false;
  std::thread thread_;
};

}  // namespace

int runHeadless(const program::SessionOptions& options, std::ostream& out) {
  const sigset_t signals = blockEndSignals();
  program::SessionOptions service = options;
  // Nobody is at this machine to press media keys.
  service.mediaControls = nullptr;
  program::LiveSetup setup;
  setup.attended = false;
  setup.makeScreen = [&out, online = options.online.value_or(true)](program::LiveSession&) {
    return std::make_unique<UnattendedScreen>(out, online);
  };
  program::LiveSession session(std::move(service), std::move(setup));
  SignalWaiter waiter(session.loop(), signals);
  int code = 0;
  try {
    session.startBot();
    session.loop().waitUntil(std::nullopt, [&waiter] { return waiter.signalled(); });
    session.screen().report("ending");
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  session.endBot();
  program::drainSession(session.loop());
  return code;
}

}  // namespace vantro::headless
