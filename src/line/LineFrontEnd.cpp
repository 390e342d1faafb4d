#include "line/LineFrontEnd.h"

#include <chrono>
#include <deque>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "client/ClientWindows.h"
#include "core/ChatMonitor.h"
#include "media/RealMediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/PostBox.h"
#include "platform/Processes.h"
#include "platform/Random.h"
#include "platform/TerminalMessageBoxes.h"
#include "platform/Text.h"
#include "platform/WindowSystem.h"
#include "program/BotProgram.h"
#include "program/HtmlToTerminal.h"
#include "program/SystemCdPlayer.h"
#include "program/TypedRun.h"
#include "program/Typist.h"
#include "sim/SimClient.h"

namespace vantro::line {

namespace {

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;

constexpr double kGreetingDelay = 1.0;

// Message boxes asked in the terminal. While a box waits for its answer, the next line typed
// answers it instead of going to the room; a preset answer needs no line at all.
class TerminalPrompts : public platform::MessageBoxes {
 public:
  TerminalPrompts(platform::EventLoop& loop, std::ostream& out)
      : loop_(loop), out_(out), boxes_([this] { return nextLine(); }, out) {}

  void presetAnswer(std::string prefix, MessageBoxAnswer answer) {
    presets_.emplace_back(std::move(prefix), answer);
  }
  // True while a box is open: the lines typed meanwhile are its answers.
  bool waiting() const { return waiting_; }
  void answerWith(const std::string& line) { lines_.push_back(line); }
  void inputEnded() { ended_ = true; }
  // Where lines typed past the answer go.
  void setAfterAnswer(std::function<void(const std::string&)> handler) {
    afterAnswer_ = std::move(handler);
  }

  MessageBoxAnswer show(const std::string& text, const std::string& title,
                        MessageBoxButtons buttons, platform::MessageBoxIcon icon) override {
    for (const auto& [prefix, answer] : presets_) {
      if (text.compare(0, prefix.size(), prefix) == 0 && platform::hasButton(buttons, answer)) {
        out_ << "== " << title << " ==\n"
             << text << "\n> " << platform::answerName(answer) << '\n'
             << std::flush;
        return answer;
      }
    }
    waiting_ = true;
    const MessageBoxAnswer answer = boxes_.show(text, title, buttons, icon);
    waiting_ = false;
    // Lines typed after the answer go to the room.
    for (const std::string& line : lines_) afterAnswer_(line);
    lines_.clear();
    return answer;
  }

 private:
  std::optional<std::string> nextLine() {
    loop_.waitUntil(std::nullopt, [this] { return !lines_.empty() || ended_; });
    if (lines_.empty()) return std::nullopt;
    std::string line = lines_.front();
    lines_.pop_front();
    return line;
  }

  platform::EventLoop& loop_;
  std::ostream& out_;
  platform::TerminalMessageBoxes boxes_;
  std::vector<std::pair<std::string, MessageBoxAnswer>> presets_;
  std::deque<std::string> lines_;
  std::function<void(const std::string&)> afterAnswer_ = [](const std::string&) {};
  bool waiting_ = false;
  bool ended_ = false;
};

}  // namespace

int runLineMode(const program::SessionOptions& options, std::istream& in, std::ostream& out,
                bool colours) {
  const program::ScriptedWorld& world = options.world;
  platform::EventLoop loop(platform::ClockKind::Real);
  platform::WindowSystem windows(loop);
  platform::Processes processes;
  sim::SimClient client(loop, windows, processes,
                        program::chosenWorld(options, loop, [&out](const std::string& text) {
                          out << "* " << text << '\n' << std::flush;
                        }));
  client.setScreenName(world.screenName);
  client.addRoom(world.room);
  for (const std::string& member : world.members) client.addMember(member, world.room);
  client.onEvent = [&out](const std::string& event) { out << "* " << event << '\n' << std::flush; };
  client.start();

  client::ClientWindows clientWindows(loop, windows, processes);
  core::ChatFeed feed(windows, clientWindows);
  core::Chat printer(feed);
  printer.ChatMsg = [&out, colours](const std::string& name, const std::string& text) {
    out << name << ": " << program::htmlToTerminal(text, colours) << '\n' << std::flush;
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

  TerminalPrompts prompts(loop, out);
  if (options.online) {
    prompts.presetAnswer("Are you Online???",
                         *options.online ? MessageBoxAnswer::Yes : MessageBoxAnswer::No);
  }
  program::Typist typist(loop, windows, client);
  prompts.setAfterAnswer([&typist](const std::string& line) { typist.type(line); });
  client.onRoomLine = [&typist](const std::string&, const std::string& name,
                                const std::string& text) { typist.lineShown(name, text); };

  bool inputEnded = false;
  // Reading blocks, so it has a thread of its own; the loop alone touches the client.
  auto postBox = std::make_shared<platform::PostBox>(loop);
  std::thread reader([postBox, &in, &typist, &prompts, &inputEnded] {
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      postBox->post([&typist, &prompts, line] {
        if (prompts.waiting()) {
          prompts.answerWith(line);
        } else {
          typist.type(line);
        }
      });
    }
    postBox->post([&inputEnded, &prompts] {
      inputEnded = true;
      prompts.inputEnded();
    });
  });

  platform::Random random(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::unique_ptr<program::BotProgram> program;
  std::unique_ptr<program::MediaControls> controls;
  if (options.runBot) {
    auto printEvent = [&out](const std::string& event) {
      out << "* " << event << '\n' << std::flush;
    };
    if (options.mediaControls) controls = options.mediaControls(loop);
    program = std::make_unique<program::BotProgram>(
        core::BotServices{loop, windows, processes, prompts, random, options.home, printEvent},
        program::watchedPlayer(controls.get(), std::make_unique<media::RealMediaPlayer>(loop),
                               true),
        watchedPlayer(controls.get(), std::make_unique<media::RealMediaPlayer>(loop), false));
    program->bot().form.CDPlayer1 = program::systemCdPlayer(program->bot());
    if (controls) controls->open(*program);
  }
  const int code = program::runTypedSession(loop, program.get(), typist, inputEnded, [&] {
    // The bot ends at once; the room still shows what it had already said.
    controls.reset();
    program.reset();
  });
  controls.reset();
  postBox->shut();
  // A reader still blocked on a terminal cannot be woken; the process ends around it.
  if (inputEnded) {
    reader.join();
  } else {
    reader.detach();
  }
  return code;
}

}  // namespace vantro::line
