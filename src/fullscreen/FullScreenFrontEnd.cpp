#include "fullscreen/FullScreenFrontEnd.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientWindows.h"
#include "core/ChatMonitor.h"
#include "core/Limits.h"
#include "core/Settings.h"
#include "fullscreen/CursesScreen.h"
#include "fullscreen/FullScreenView.h"
#include "fullscreen/Keyboard.h"
#include "fullscreen/KeyboardWatch.h"
#include "fullscreen/LineEditor.h"
#include "fullscreen/RoomPane.h"
#include "fullscreen/ScreenPrompts.h"
#include "fullscreen/StatusLine.h"
#include "fullscreen/TextCells.h"
#include "fullscreen/WatchedPlayer.h"
#include "jukebox/SongNames.h"
#include "media/RealMediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/ProgramExit.h"
#include "platform/Random.h"
#include "platform/WindowSystem.h"
#include "program/BotProgram.h"
#include "program/HtmlToTerminal.h"
#include "program/SystemCdPlayer.h"
#include "program/TypedRun.h"
#include "program/Typist.h"
#include "sim/SimClient.h"

namespace vantro::fullscreen {

namespace {

using platform::MessageBoxAnswer;

constexpr double kGreetingDelay = 1.0;
constexpr double kStatusTickSeconds = 1.0;

// Whole seconds of a player's position or length, for the status line; nothing odd (a
// negative, a NaN, a huge value) is ever converted as it is.
int wholeSeconds(double seconds) {
  constexpr double kLongest = 1e7;
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::floor(seconds < kLongest ? seconds : kLongest));
}

// Seconds from a song's position to just past its next whole second.
double untilNextSecond(double position) {
  constexpr double kPastTheSecond = 0.02;
  if (!(position >= 0) || position > 1e7) return kStatusTickSeconds;
  return 1.0 - (position - std::floor(position)) + kPastTheSecond;
}

}  // namespace

std::optional<int> runFullScreen(const program::SessionOptions& options) {
  const program::ScriptedWorld& world = options.world;
  const core::Limits limits = core::Limits::read(core::Settings(options.home));

  platform::EventLoop loop(platform::ClockKind::Real);
  platform::WindowSystem windows(loop);
  platform::Processes processes;
  // Said before the room pane is up, a status line waits for it.
  std::function<void(const std::string&)> showStatus;
  std::vector<std::string> earlyStatus;
  sim::SimClient client(loop, windows, processes,
                        program::chosenWorld(options, loop, [&](const std::string& text) {
                          if (showStatus) {
                            showStatus(text);
                          } else {
                            earlyStatus.push_back(text);
                          }
                        }));
  client.setScreenName(world.screenName);
  client.addRoom(world.room);
  for (const std::string& member : world.members) client.addMember(member, world.room);

  const std::unique_ptr<CursesScreen> screen = CursesScreen::open();
  if (!screen) return std::nullopt;

  RoomPane room(static_cast<std::size_t>(limits.scrollbackLines));
  LineEditor editor(static_cast<std::size_t>(limits.historyLines));
  std::unique_ptr<program::BotProgram> program;
  WatchedPlayer* player = nullptr;
  ViewSources sources;
  sources.status = [&] {
    Status status;
    status.room = client.currentRoom();
    status.screenName = client.screenName();
    status.scrolledBack = room.scrolledBack();
    if (!program) return status;
    const core::Form1& form = program->bot().form;
    status.playMode = form.Label14.Caption;
    status.idle = program->idleMode().idle.enabled();
    if (player != nullptr && !player->FileName().empty()) {
      SongStatus song;
      song.title = form.Label3.Caption;
      song.artist = form.Label8.Caption;
      if (song.artist.empty()) song.title = jukebox::SplitPath(player->FileName());
      song.position = wholeSeconds(player->CurrentPosition());
      song.length = wholeSeconds(player->Duration());
      song.playing = player->playing();
      status.song = song;
    }
    return status;
  };
  sources.people = [&client] {
    std::vector<Person> people;
    const std::string where = client.currentRoom();
    if (where.empty()) return people;
    for (const std::string& name : client.peopleIn(where)) {
      people.push_back(Person{name, client.isIgnored(name)});
    }
    return people;
  };
  FullScreenView view(*screen, loop, room, editor, sources);
  auto addLines = [&room, &view](const std::string& terminalText) {
    for (StyledLine& line : parseTerminalText(terminalText)) room.add(std::move(line));
    view.changed();
  };

  client.onEvent = [&addLines](const std::string& event) { addLines("* " + event); };
  showStatus = [&addLines](const std::string& text) { addLines("* " + text); };
  for (const std::string& text : earlyStatus) showStatus(text);
  client.onPeopleChanged = [&view] { view.changed(); };
  client.start();

  client::ClientWindows clientWindows(loop, windows, processes);
  core::ChatFeed feed(windows, clientWindows);
  core::Chat printer(feed);
  printer.ChatMsg = [&addLines](const std::string& name, const std::string& text) {
    addLines(name + ": " + program::htmlToTerminal(text, true));
  };
  printer.BeginWatch();
  addLines("In room \"" + world.room + "\" as " + world.screenName +
           ". Enter sends a line, PgUp/PgDn page the room, Ctrl-C leaves.");

  if (!world.members.empty() && !world.greeting.empty()) {
    loop.postDelayed(kGreetingDelay, [&client, &world] {
      client.memberSays(world.members.front(), world.greeting);
    });
  }

  ScreenPrompts prompts(loop, view, addLines);
  if (options.online) {
    prompts.presetAnswer("Are you Online???",
                         *options.online ? MessageBoxAnswer::Yes : MessageBoxAnswer::No);
  }
  program::Typist typist(loop, windows, client);
  client.onRoomLine = [&typist](const std::string&, const std::string& name,
                                const std::string& text) { typist.lineShown(name, text); };

  // The position in the status line moves once a second, and only while a song plays. Each tick
  // falls just past the song's next whole second, so the second shown is the one heard.
  std::unique_ptr<platform::Timer> statusTick;
  auto tickAfterNextSecond = [&player, &statusTick] {
    if (player != nullptr) statusTick->setInterval(untilNextSecond(player->CurrentPosition()));
  };
  statusTick =
      std::make_unique<platform::Timer>(loop, kStatusTickSeconds, [&view, &tickAfterNextSecond] {
        view.statusChanged();
        tickAfterNextSecond();
      });
  bool ticking = false;
  auto playerChanged = [&] {
    const bool playing = player != nullptr && player->playing();
    if (playing) {
      // A song started, or moved to another second.
      if (!ticking) statusTick->setEnabled(true);
      tickAfterNextSecond();
    } else if (ticking) {
      statusTick->setEnabled(false);
    }
    ticking = playing;
    view.changed();
  };

  bool inputEnded = false;
  KeyboardHooks hooks;
  hooks.send = [&typist](const std::string& line) { typist.type(line); };
  hooks.endInput = [&inputEnded] { inputEnded = true; };
  hooks.leave = [] { throw platform::ProgramExit{0}; };
  hooks.pageRows = [&view] { return view.roomRows(); };
  hooks.repaintAll = [&screen] { screen->repaintAll(); };
  hooks.resized = [&screen] { screen->followTerminalSize(); };
  hooks.promptWaiting = [&prompts] { return prompts.waiting(); };
  hooks.answerPrompt = [&prompts](char32_t key) { return prompts.key(key); };
  Keyboard keyboard(editor, room, hooks);
  std::unique_ptr<KeyboardWatch> watch;
  KeyboardWatch::Handlers handlers;
  handlers.keysWaiting = [&screen, &keyboard, &view, &watch] {
    // The watch looks again once every key waiting is read, even when one ends the program.
    struct Taken {
      KeyboardWatch& watch;
      ~Taken() { watch.keysTaken(); }
    } taken{*watch};
    while (const std::optional<Key> key = screen->readKey()) keyboard.press(*key);
    view.changed();
  };
  handlers.resized = [&screen, &view] {
    screen->followTerminalSize();
    view.paintNow();
  };
  handlers.leave = [] { throw platform::ProgramExit{0}; };
  watch = std::make_unique<KeyboardWatch>(loop, handlers);

  platform::Random random(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::unique_ptr<program::MediaControls> controls;
  if (options.runBot) {
    if (options.mediaControls) controls = options.mediaControls(loop);
    auto watched = std::make_unique<WatchedPlayer>(std::make_unique<media::RealMediaPlayer>(loop),
                                                   [&playerChanged] { playerChanged(); });
    player = watched.get();
    program = std::make_unique<program::BotProgram>(
        core::BotServices{loop, windows, processes, prompts, random, options.home,
                          [&addLines](const std::string& event) { addLines("* " + event); }},
        program::watchedPlayer(controls.get(), std::move(watched), true),
        watchedPlayer(controls.get(), std::make_unique<media::RealMediaPlayer>(loop), false));
    program->bot().form.CDPlayer1 = program::systemCdPlayer(program->bot());
    if (controls) controls->open(*program);
  }
  // However the run ends, the media keys, the bot and its player go first, and the client stops
  // reporting, while everything they report to still stands.
  struct Teardown {
    std::unique_ptr<program::MediaControls>& controls;
    std::unique_ptr<program::BotProgram>& program;
    WatchedPlayer*& player;
    sim::SimClient& client;
    std::function<void(const std::string&)>& showStatus;
    ~Teardown() {
      controls.reset();
      player = nullptr;
      program.reset();
      showStatus = nullptr;
      client.onEvent = nullptr;
      client.onPeopleChanged = nullptr;
      client.onRoomLine = nullptr;
    }
  } teardown{controls, program, player, client, showStatus};
  view.paintNow();
  return program::runTypedSession(loop, program.get(), typist, inputEnded, [&] {
    // The bot ends at once; the screen still shows what it had already said.
    controls.reset();
    player = nullptr;
    program.reset();
  });
}

}  // namespace vantro::fullscreen
