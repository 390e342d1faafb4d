#include "app/TerminalFrontEnd.h"

#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

#include "app/HtmlToTerminal.h"
#include "core/ChatMonitor.h"
#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/ProgramExit.h"
#include "platform/WindowSystem.h"
#include "sim/SimClient.h"

namespace vantro::app {

namespace {
// Time left after the end of input for lines still on their way to show.
constexpr double kDrainSeconds = 0.3;
constexpr double kGreetingDelay = 1.0;

// A person cannot type the next line before the client has taken the last one: lines typed
// ahead wait their turn.
class Typist {
 public:
  explicit Typist(sim::SimClient& client) : client_(client) {}
  void type(const std::string& line) {
    waiting_.push_back(line);
    next();
  }
  bool idle() const {
    return waiting_.empty() && (client_.room() == nullptr || client_.room()->inputText().empty());
  }
  void next() {
    if (waiting_.empty() || client_.room() == nullptr) return;
    if (!client_.room()->inputText().empty()) return;
    const std::string line = waiting_.front();
    waiting_.pop_front();
    client_.userSends(line);
  }

 private:
  sim::SimClient& client_;
  std::deque<std::string> waiting_;
};

class PostBox {
 public:
  explicit PostBox(platform::EventLoop& loop) : loop_(&loop) {}
  void post(platform::EventLoop::Task task) {
    std::lock_guard lock(mutex_);
    if (loop_ != nullptr) loop_->postFromAnyThread(std::move(task));
  }
  void shut() {
    std::lock_guard lock(mutex_);
    loop_ = nullptr;
  }

 private:
  std::mutex mutex_;
  platform::EventLoop* loop_;
};
}  // namespace

int runTerminal(const TerminalWorld& world, std::istream& in, std::ostream& out, bool colours) {
  platform::EventLoop loop(platform::ClockKind::Real);
  platform::WindowSystem windows(loop);
  platform::Processes processes;
  sim::SimClient client(loop, windows, processes);
  client.setScreenName(world.screenName);
  client.addRoom(world.room);
  for (const std::string& member : world.members) client.addMember(member, world.room);
  client.onEvent = [&out](const std::string& event) { out << "* " << event << '\n' << std::flush; };
  client.start();

  core::ChatFeed feed(windows);
  core::Chat printer(feed);
  printer.ChatMsg = [&out, colours](const std::string& name, const std::string& text) {
    out << name << ": " << htmlToTerminal(text, colours) << '\n' << std::flush;
  };
  printer.BeginWatch();
  out << "In room \"" << world.room << "\" as " << world.screenName
      << ". Type a line and press Enter; end input (Ctrl-D) to leave.\n"
      << std::flush;

  if (!world.members.empty() && !world.greeting.empty()) {
    loop.postDelayed(kGreetingDelay, [&client, &world] {
      client.memberSays(world.members.front(), world.greeting);
    });
  }

  Typist typist(client);
  client.onRoomLine = [&typist](const std::string&, const std::string&, const std::string&) {
    typist.next();
  };
  bool done = false;
  // Reading blocks, so it has a thread of its own; the loop alone touches the client. The reader
  // reaches the loop through a shared post box that is shut when the loop goes away.
  auto postBox = std::make_shared<PostBox>(loop);
  std::thread reader([postBox, &in, &typist, &done] {
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      postBox->post([&typist, line] { typist.type(line); });
    }
    postBox->post([&done] { done = true; });
  });
  int code = 0;
  try {
    loop.waitUntil(std::nullopt, [&] { return done && typist.idle(); });
    loop.waitFor(kDrainSeconds);
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  postBox->shut();
  // A reader still blocked on a terminal cannot be woken; the process ends around it.
  if (done) {
    reader.join();
  } else {
    reader.detach();
  }
  return code;
}

}  // namespace vantro::app
