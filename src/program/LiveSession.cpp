#include "program/LiveSession.h"

#include <chrono>
#include <istream>
#include <thread>

#include "client/ClientWindows.h"
#include "core/ChatMonitor.h"
#include "irc/IrcWorld.h"
#include "media/RealMediaPlayer.h"
#include "platform/OwnedWork.h"
#include "platform/Random.h"
#include "program/EventWords.h"
#include "program/NetworkPresence.h"
#include "program/RefusedSongs.h"
#include "program/SlashCommands.h"
#include "program/SystemCdPlayer.h"
#include "sim/ActionLine.h"
#include "sim/QuotedText.h"
#include "windows/CommandListWindow.h"

namespace vantro::program {

namespace {

constexpr double kGreetingDelay = 1.0;

}  // namespace

void LiveScreen::reportedBefore(const std::vector<std::string>& reports) {
  for (const std::string& text : reports) report(text);
}

// The toolkit's pump on the loop from before anything else is made until just before the loop
// goes.
class LiveSession::PumpOnLoop {
 public:
  PumpOnLoop(platform::EventLoop& loop, platform::Pump* pump) : loop_(loop), pump_(pump) {
    if (pump_ != nullptr) loop_.setPump(pump_);
  }
  ~PumpOnLoop() {
    if (pump_ != nullptr) loop_.setPump(nullptr);
  }
  PumpOnLoop(const PumpOnLoop&) = delete;
  PumpOnLoop& operator=(const PumpOnLoop&) = delete;

 private:
  platform::EventLoop& loop_;
  platform::Pump* pump_;
};

// The room read the way the bot reads it, each line handed to the screen.
class LiveSession::RoomPrinter {
 public:
  explicit RoomPrinter(LiveSession& session)
      : clientWindows_(session.loop_, session.windows_, session.processes_),
        feed_(session.windows_, clientWindows_),
        printer_(feed_) {
    printer_.ChatMsg = [&session](const std::string& name, const std::string& text) {
      if (session.shown_ != nullptr) session.shown_->printLine(name, text);
    };
    printer_.BeginWatch();
  }

 private:
  client::ClientWindows clientWindows_;
  core::ChatFeed feed_;
  core::Chat printer_;
};

// While it lives the client and the world report to the screen, starting with what they reported
// before it stood; once it is gone they tell the screen nothing, so the screen can go safely.
class LiveSession::ScreenHookup {
 public:
  explicit ScreenHookup(LiveSession& session) : session_(session) {
    LiveScreen& screen = *session.screen_;
    const std::vector<std::string> early = std::move(session.earlyReports_);
    session.earlyReports_.clear();
    session.shown_ = &screen;
    screen.reportedBefore(early);
    session.client_.onRoomLine = [&session, &screen](const std::string&, const std::string& name,
                                                     const std::string& text) {
      if (session.typist_) session.typist_->lineShown(name, text);
      screen.roomLine(name, text);
    };
    session.client_.onPeopleChanged = [&screen] { screen.peopleChanged(); };
    session.client_.onLineNotSent = [&session](const std::string&, const std::string& text) {
      if (session.typist_) session.typist_->lineNotSent(text);
    };
    screen.opened();
  }
  ~ScreenHookup() {
    session_.shown_ = nullptr;
    session_.client_.onRoomLine = nullptr;
    session_.client_.onPeopleChanged = nullptr;
    session_.client_.onLineNotSent = nullptr;
  }
  ScreenHookup(const ScreenHookup&) = delete;
  ScreenHookup& operator=(const ScreenHookup&) = delete;

 private:
  LiveSession& session_;
};

// Reading blocks, so it has a thread of its own; the loop alone touches the session.
class LiveSession::InputReader {
 public:
  InputReader(LiveSession& session, std::istream& in) : session_(session), work_(session.loop_) {
    thread_ = std::thread([poster = work_.poster(), &in, &session] {
      std::string line;
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        poster.post([&session, line] { session.lineRead(line); });
      }
      poster.post([&session] { session.endInput(); });
    });
  }
  ~InputReader() {
    work_.cancel();
    // A reader still blocked on a terminal cannot be woken; the process ends around it.
    if (session_.inputEnded_) {
      thread_.join();
    } else {
      thread_.detach();
    }
  }
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;

 private:
  LiveSession& session_;
  platform::OwnedWork work_;
  std::thread thread_;
};

// The bot on the session, with its players and the media keys on them. The keys are made first,
// so they watch both players from the start, and are declared after the program, so they go
// before the bot they act on.
namespace {

std::unique_ptr<media::MediaPlayer> playerOn(
    platform::EventLoop& loop,
    const std::function<std::unique_ptr<media::MediaPlayer>(platform::EventLoop&)>& makePlayer) {
  if (makePlayer) return makePlayer(loop);
  return std::make_unique<media::RealMediaPlayer>(loop);
}

}  // namespace

class LiveSession::Bot {
 public:
  Bot(LiveSession& session, std::unique_ptr<MediaControls> controls,
      const std::function<std::unique_ptr<media::MediaPlayer>(platform::EventLoop&)>& makePlayer)
      : random_(static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count())),
        program_(
            core::BotServices{session.loop_, session.windows_, session.processes_,
                              session.screen_->messageBoxes(), random_, session.options_.home,
                              [&screen = *session.screen_](const std::string& event) {
                                screen.botEvent(eventInWords(event));
                                if (const auto window = windowEvent(event)) {
                                  screen.windowChanged(*window);
                                }
                              },
                              nullptr, session.problemSink()},
            watchedPlayer(controls.get(),
                          session.screen_->watchJukebox(session.playerTelling(makePlayer)), true),
            watchedPlayer(controls.get(), session.playerTelling(makePlayer), false)),
        controls_(std::move(controls)) {
    program_.bot().form.CDPlayer1 = systemCdPlayer(program_.bot());
    if (controls_) controls_->open(program_);
    if (auto* network = dynamic_cast<irc::IrcWorld*>(&session.client_.shown())) {
      presence_ = std::make_unique<NetworkPresence>(session.loop_, *network, program_,
                                                    session.options_.networkTopic);
    }
  }

  BotProgram& program() { return program_; }

 private:
  platform::Random random_;
  BotProgram program_;
  std::unique_ptr<MediaControls> controls_;
  // The topic and away on a live network; gone before the bot it looks at.
  std::unique_ptr<NetworkPresence> presence_;
};

LiveSession::LiveSession(SessionOptions options, LiveSetup setup)
    : options_(std::move(options)),
      loop_(setup.clock),
      pump_(std::make_unique<PumpOnLoop>(loop_, setup.pump)),
      windows_(loop_),
      client_(loop_, windows_, processes_,
              chosenWorld(options_, loop_, [this](const std::string& text) { report(text); })) {
  const ScriptedWorld& world = options_.world;
  client_.setScreenName(world.screenName);
  client_.addRoom(world.room);
  for (const std::string& member : world.members) client_.addMember(member, world.room);
  client_.onEvent = [this](const std::string& event) { report(event); };
  // The simulated client's pause before it takes a typed line stands for a slow client of its
  // own; on the network the line goes at once, and the server's pace is the connection's.
  if (options_.network) client_.setLatency(0);
  client_.start();

  if (setup.printsRoom) printer_ = std::make_unique<RoomPrinter>(*this);
  // On a live network the room is never waited for: a busy channel would hold the person back.
  if (setup.attended) {
    typist_ = std::make_unique<Typist>(loop_, windows_, client_, bool(options_.network));
    typist_->onNotSent = [this](const std::string& line) {
      report("not sent: " + sim::quotedWord(line));
    };
    // What the person types goes out ahead of what the bot has waiting to be said.
    if (auto* network = dynamic_cast<irc::IrcWorld*>(&client_.shown())) {
      typist_->onSending = [network](const std::string& line) { network->personSends(line); };
    }
  }
  screen_ = setup.makeScreen(*this);
  hookup_ = std::make_unique<ScreenHookup>(*this);
  if (setup.attended && !world.members.empty() && !world.greeting.empty()) {
    loop_.postDelayed(kGreetingDelay, [this] {
      client_.memberSays(options_.world.members.front(), options_.world.greeting);
    });
  }
  if (setup.input != nullptr) reader_ = std::make_unique<InputReader>(*this, *setup.input);
  if (options_.runBot) {
    bot_ = std::make_unique<Bot>(
        *this, options_.mediaControls ? options_.mediaControls(loop_) : nullptr, setup.makePlayer);
  }
}

LiveSession::~LiveSession() {
  // Work still waiting ends before the parts it uses go.
  loop_.unwindWaits();
}

BotProgram* LiveSession::bot() {
  return bot_ ? &bot_->program() : nullptr;
}

void LiveSession::startBot() {
  if (bot_) bot_->program().start();
}

void LiveSession::endBot() {
  // Commands still waiting end first: they run in the bot.
  if (bot_) loop_.unwindWaits();
  bot_.reset();
}

void LiveSession::endInput() {
  inputEnded_ = true;
  if (shown_ != nullptr) shown_->inputEnded();
}

std::function<void(const std::string&)> LiveSession::problemSink() {
  return [this](const std::string& text) {
    // Told once: a problem that comes back (the same file tried again) is not news.
    if (shown_ == nullptr || !problemsTold_.insert(text).second) return;
    shown_->botEvent(text);
  };
}

std::unique_ptr<media::MediaPlayer> LiveSession::playerTelling(
    const std::function<std::unique_ptr<media::MediaPlayer>(platform::EventLoop&)>& makePlayer) {
  return std::make_unique<RefusedSongs>(playerOn(loop_, makePlayer), problemSink());
}

void LiveSession::report(const std::string& text) {
  if (shown_ != nullptr) {
    shown_->report(text);
  } else {
    earlyReports_.push_back(text);
  }
}

void LiveSession::lineRead(const std::string& line) {
  if (quitting_) return;
  if (shown_ != nullptr && shown_->takeLine(line)) return;
  if (!typist_) return;
  // What follows the NUL cannot be typed (Typist::type); the person is told, not left guessing.
  const std::size_t nul = line.find('\0');
  if (nul != std::string::npos) {
    report("line typed up to its NUL byte: " + sim::quotedWord(line.substr(0, nul)));
  }
  send(line.substr(0, nul));
}

void LiveSession::send(const std::string& line) {
  if (quitting_ || !typist_) return;
  const SlashCommand command = readSlashCommand(line);
  switch (command.kind) {
    case SlashKind::None:
      typist_->type(command.text);
      break;
    case SlashKind::Me:
      typist_->type(sim::actionLine(command.text));
      break;
    case SlashKind::Quit:
      // As the end of the input: the lines typed before it still go out.
      quitting_ = true;
      endInput();
      break;
    case SlashKind::Help:
      showCommandList();
      break;
    case SlashKind::Refused:
      report(command.text);
      break;
  }
}

void LiveSession::showCommandList() {
  if (BotProgram* program = bot()) {
    program->commandList().show();
    return;
  }
  for (const std::string& help : windows::commandHelpLines()) report("  " + help);
}

std::vector<std::string> LiveSession::commandWords() {
  std::vector<std::string> words;
  if (BotProgram* program = bot()) {
    for (const core::CommandTable* table : {&program->bot().table1, &program->bot().table2}) {
      for (std::string& word : table->words()) words.push_back(std::move(word));
    }
  }
  return words;
}

std::string LiveSession::commandPrefix() {
  BotProgram* program = bot();
  return program != nullptr ? program->bot().form.commandPrefix() : std::string();
}

}  // namespace vantro::program
