#include "fullscreen/FullScreenFrontEnd.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Limits.h"
#include "core/Settings.h"
#include "fullscreen/CursesScreen.h"
#include "fullscreen/FullScreenView.h"
#include "fullscreen/Keyboard.h"
#include "fullscreen/KeyboardWatch.h"
#include "fullscreen/LineEditor.h"
#include "fullscreen/ListOverlay.h"
#include "fullscreen/RoomPane.h"
#include "fullscreen/ScreenPrompts.h"
#include "fullscreen/StatusLine.h"
#include "fullscreen/TabCompletion.h"
#include "fullscreen/TerminalWindows.h"
#include "fullscreen/TextCells.h"
#include "fullscreen/WatchedPlayer.h"
#include "jukebox/SongNames.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "platform/ProgramExit.h"
#include "program/HtmlToTerminal.h"
#include "program/LiveSession.h"
#include "program/PasteQuestion.h"
#include "program/TypedRun.h"
#include "sim/ActionLine.h"

namespace vantro::fullscreen {

namespace {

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

// The room pane, the people list, the status line and the input line on the terminal.
class TerminalScreen : public program::LiveScreen {
 public:
  TerminalScreen(program::LiveSession& session, std::unique_ptr<CursesScreen> curses,
                 const core::Limits& limits)
      : session_(session),
        curses_(std::move(curses)),
        room_(static_cast<std::size_t>(limits.scrollbackLines)),
        editor_(static_cast<std::size_t>(limits.historyLines)),
        view_(*curses_, session.loop(), room_, editor_, viewSources()),
        prompts_(session.loop(), view_, [this](const std::string& text) { addLines(text); }),
        // The position in the status line moves once a second, and only while a song plays.
        statusTick_(session.loop(), kStatusTickSeconds,
                    [this] {
                      view_.statusChanged();
                      tickAfterNextSecond();
                    }),
        // A paste whose end never comes must not keep every key after it out of the line.
        pasteWait_(session.loop(), limits.pasteSeconds,
                   [this] {
                     pasteWait_.setEnabled(false);
                     keyboard_.endPaste();
                     view_.changed();
                   }),
        keyboard_(editor_, room_, keyboardHooks(),
                  static_cast<std::size_t>(limits.pasteCharacters)),
        watch_(session.loop(), keyboardHandlers()),
        windows_(
            session, overlay_, [this](const std::string& text) { report(text); },
            [this] { view_.changed(); }),
        completion_(editor_, completionSources()),
        work_(session.loop()) {
    program::presetOnlineAnswer(prompts_, session.options().online);
    view_.setOverlay(&overlay_);
  }

  void paintNow() { view_.paintNow(); }

  platform::MessageBoxes& messageBoxes() override { return prompts_; }
  void report(const std::string& text) override { addLines("* " + text); }
  void opened() override {
    const program::ScriptedWorld& world = session_.options().world;
    addLines("In room \"" + world.room + "\" as " + world.screenName +
             ". Enter sends a line, PgUp/PgDn page the room, Ctrl-C leaves.");
  }
  void printLine(const std::string& name, const std::string& text) override {
    // An action reads as chat clients show one: "* Me waves", in italics.
    if (const std::optional<std::string> action = sim::actionOf(text)) {
      addLines("* " + name + " " + program::htmlToTerminal(text, true));
      return;
    }
    addLines(name + ": " + program::htmlToTerminal(text, true));
  }
  void peopleChanged() override { view_.changed(); }
  void windowChanged(const program::WindowEvent& change) override {
    windows_.windowChanged(change);
  }
  std::unique_ptr<media::MediaPlayer> watchJukebox(
      std::unique_ptr<media::MediaPlayer> player) override {
    auto watched = std::make_unique<WatchedPlayer>(std::move(player), [this] { playerChanged(); });
    player_ = watched.get();
    return watched;
  }

 private:
  void addLines(const std::string& terminalText) {
    for (StyledLine& line : parseTerminalText(terminalText)) room_.add(std::move(line));
    view_.changed();
  }

  // The jukebox's player while the bot that owns it stands.
  WatchedPlayer* player() { return session_.bot() != nullptr ? player_ : nullptr; }

  ViewSources viewSources() {
    ViewSources sources;
    sources.status = [this] { return status(); };
    sources.people = [&client = session_.client()] {
      std::vector<Person> people;
      const std::string where = client.currentRoom();
      if (where.empty()) return people;
      for (const std::string& name : client.peopleIn(where)) {
        people.push_back(Person{name, client.isIgnored(name)});
      }
      return people;
    };
    return sources;
  }

  Status status() {
    sim::SimClient& client = session_.client();
    Status status;
    status.room = client.currentRoom();
    status.screenName = client.screenName();
    status.standing = client.standing();
    status.scrolledBack = room_.scrolledBack();
    program::BotProgram* program = session_.bot();
    if (program == nullptr) return status;
    const core::Form1& form = program->bot().form;
    status.playMode = form.Label14.Caption;
    status.idle = program->idleMode().idle.enabled();
    if (player() != nullptr && !player()->FileName().empty()) {
      SongStatus song;
      song.title = form.Label3.Caption;
      song.artist = form.Label8.Caption;
      if (song.artist.empty()) song.title = jukebox::SplitPath(player()->FileName());
      song.position = wholeSeconds(player()->CurrentPosition());
      song.length = wholeSeconds(player()->Duration());
      song.playing = player()->playing();
      status.song = song;
    }
    return status;
  }

  // Each tick falls just past the song's next whole second, so the second shown is the one heard.
  void tickAfterNextSecond() {
    if (player() != nullptr) statusTick_.setInterval(untilNextSecond(player()->CurrentPosition()));
  }

  void playerChanged() {
    const bool playing = player() != nullptr && player()->playing();
    if (playing) {
      // A song started, or moved to another second.
      if (!ticking_) statusTick_.setEnabled(true);
      tickAfterNextSecond();
    } else if (ticking_) {
      statusTick_.setEnabled(false);
    }
    ticking_ = playing;
    view_.changed();
  }

  KeyboardHooks keyboardHooks() {
    KeyboardHooks hooks;
    hooks.send = [this](const std::string& line) { session_.send(line); };
    hooks.endInput = [this] { session_.endInput(); };
    hooks.leave = [] { throw platform::ProgramExit{0}; };
    hooks.pageRows = [this] { return view_.roomRows(); };
    hooks.repaintAll = [this] { curses_->repaintAll(); };
    hooks.resized = [this] { curses_->followTerminalSize(); };
    hooks.promptWaiting = [this] { return prompts_.waiting(); };
    hooks.answerPrompt = [this](char32_t key) { return prompts_.key(key); };
    hooks.pasted = [this](const PastedBlock& block) {
      if (block.lineBreaks() <= program::kPasteLinesSentUnasked) {
        keyboard_.paste(block);
        return;
      }
      // Asked on a task of its own: the key that answers comes through this keyboard.
      work_.post([this, block] { askAboutPaste(block); });
    };
    return hooks;
  }

  // Yes sends the pasted lines one after another; No keeps the paste in the input line, its lines
  // joined by blanks, to be edited or sent as one.
  void askAboutPaste(const PastedBlock& block) {
    const platform::MessageBoxAnswer answer =
        prompts_.show(program::pasteQuestion(block.lineBreaks()), "Send a paste",
                      platform::MessageBoxButtons::YesNo, platform::MessageBoxIcon::Question);
    if (answer == platform::MessageBoxAnswer::Yes) {
      keyboard_.paste(block);
    } else {
      const auto& pieces = block.pieces();
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) editor_.insert(U" ");
        editor_.insert(pieces[i]);
      }
      report("the paste was not sent; it is in the input line, its lines joined by blanks");
    }
    view_.changed();
  }

  CompletionSources completionSources() {
    CompletionSources sources;
    sources.prefix = [this] { return session_.commandPrefix(); };
    sources.commandWords = [this] { return session_.commandWords(); };
    sources.nicks = [this] {
      sim::SimClient& client = session_.client();
      const std::string where = client.currentRoom();
      return where.empty() ? std::vector<std::string>() : client.peopleIn(where);
    };
    sources.tell = [this](const std::string& text) { report(text); };
    return sources;
  }

  KeyboardWatch::Handlers keyboardHandlers() {
    KeyboardWatch::Handlers handlers;
    handlers.keysWaiting = [this] {
      // The watch looks again once every key waiting is read, even when one ends the program.
      struct Taken {
        KeyboardWatch& watch;
        ~Taken() { watch.keysTaken(); }
      } taken{watch_};
      while (const std::optional<Key> key = curses_->readKey()) {
        // A list shown over the room takes the keys while it is open.
        if (!overlay_.press(*key) && !(!prompts_.waiting() && completion_.press(*key))) {
          keyboard_.press(*key);
        }
      }
      // Restarted by every key of a paste still going on.
      pasteWait_.setEnabled(false);
      if (keyboard_.pasting()) pasteWait_.setEnabled(true);
      view_.changed();
    };
    handlers.resized = [this] {
      curses_->followTerminalSize();
      view_.paintNow();
    };
    handlers.leave = [] { throw platform::ProgramExit{0}; };
    return handlers;
  }

  program::LiveSession& session_;
  std::unique_ptr<CursesScreen> curses_;
  RoomPane room_;
  LineEditor editor_;
  WatchedPlayer* player_ = nullptr;
  FullScreenView view_;
  ScreenPrompts prompts_;
  platform::Timer statusTick_;
  bool ticking_ = false;
  platform::Timer pasteWait_;
  Keyboard keyboard_;
  KeyboardWatch watch_;
  ListOverlay overlay_;
  TerminalWindows windows_;
  TabCompletion completion_;
  // The questions about pastes, asked on tasks of their own.
  platform::OwnedWork work_;
};

}  // namespace

std::optional<int> runFullScreen(const program::SessionOptions& options) {
  const core::Limits limits = core::Limits::read(core::Settings(options.home));
  // Opened before anything else, so a terminal that cannot be driven costs nothing: the caller
  // falls back to line mode.
  std::unique_ptr<CursesScreen> curses = CursesScreen::open();
  if (!curses) return std::nullopt;
  TerminalScreen* screen = nullptr;
  program::LiveSetup setup;
  setup.makeScreen = [&](program::LiveSession& session) {
    auto made = std::make_unique<TerminalScreen>(session, std::move(curses), limits);
    screen = made.get();
    return made;
  };
  program::LiveSession session(options, std::move(setup));
  screen->paintNow();
  return program::runTypedSession(session);
}

}  // namespace vantro::fullscreen
