// One live session of the program, the same under every front end: the loop, the window services
// and processes, the simulated client on the chosen world (the scripted one or the network's), the
// bot's chat feed reading the room, the typist, the front end's screen, the lines read from the
// input, and the bot with its players and the desktop's media keys. A front end gives only its
// screen (LiveScreen) and a few choices (LiveSetup), and runs the session (program/TypedRun.h, or
// a run of its own).
//
// The parts are members declared in the order they are built, so they go in the reverse order and
// nothing is torn down by hand: the bot (its media keys first) goes before the input reader, the
// screen it reports to and asks its questions in, the typist, the feed and the client; the loop
// goes last, its pump taken off it just before.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "media/MediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/MessageBoxes.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"
#include "program/BotProgram.h"
#include "program/EventWords.h"
#include "program/SessionOptions.h"
#include "program/Typist.h"
#include "sim/SimClient.h"

namespace vantro::program {

class LiveSession;

// The start-up question, which --online answers beforehand.
inline constexpr const char* kOnlineQuestion = "Are you Online???";

// Presets --online's answer on boxes that take preset answers; none when it was not given.
template <typename Boxes>
void presetOnlineAnswer(Boxes& boxes, const std::optional<bool>& online) {
  if (!online) return;
  boxes.presetAnswer(kOnlineQuestion,
                     *online ? platform::MessageBoxAnswer::Yes : platform::MessageBoxAnswer::No);
}

// What a front end shows the session on. The session makes it once the client, its feed and the
// typist stand, and keeps it until the bot and the input reader are gone, so whatever they report
// to outlives them. Every call comes on the loop's thread.
class LiveScreen {
 public:
  virtual ~LiveScreen() = default;

  // Where the bot asks its questions.
  virtual platform::MessageBoxes& messageBoxes() = 0;
  // What the world (a connection made or lost) and the client (a keyword, a dialog, ...) report.
  virtual void report(const std::string& text) = 0;
  // What was reported while the client started, before this screen stood, in order; shown as
  // any report by default.
  virtual void reportedBefore(const std::vector<std::string>& reports);
  // The screen stands and has what was reported before it: its own first words go here.
  virtual void opened() {}
  // What the bot reports on its event line, in a person's words ("command list shown", "could not
  // read dIr3.ini (...)"); shown as a report by default.
  virtual void botEvent(const std::string& event) { report(event); }
  // One of the bot's windows was shown, hidden or closed (after its event line); a screen that
  // has a view of it opens or closes the view.
  virtual void windowChanged(const WindowEvent& /*change*/) {}
  // A line of the room as the bot's chat feed reads it from the room's window, in the client's
  // HTML subset (only with LiveSetup::printsRoom).
  virtual void printLine(const std::string& /*name*/, const std::string& /*text*/) {}
  // A line of the room at the moment the client shows it.
  virtual void roomLine(const std::string& /*name*/, const std::string& /*text*/) {}
  // The people of the user's room changed.
  virtual void peopleChanged() {}
  // A line read from the input: true when the screen takes it itself (an answer to a box that
  // waits); the others are typed into the room.
  virtual bool takeLine(const std::string& /*line*/) { return false; }
  // The input ended (its end was read, or the person ended it).
  virtual void inputEnded() {}
  // The jukebox's player as the screen follows it; unchanged by default.
  virtual std::unique_ptr<media::MediaPlayer> watchJukebox(
      std::unique_ptr<media::MediaPlayer> player) {
    return player;
  }
};

// What differs per front end besides its screen.
struct LiveSetup {
  // The loop's clock: the real one, but in tests.
  platform::ClockKind clock = platform::ClockKind::Real;
  // A toolkit that takes over the loop's blocking (the desktop's), set on the loop before
  // anything else is made; it must outlive the session.
  platform::Pump* pump = nullptr;
  // Someone sits at the keyboard: lines are typed into the room (program/Typist.h) and a member
  // greets the room a moment after start. A service has nobody there, and neither.
  bool attended = true;
  // The bot's chat feed reads the room for LiveScreen::printLine. A screen that shows the client's
  // own lines (LiveScreen::roomLine) goes without it.
  bool printsRoom = true;
  // Lines read from here, on a thread of their own, go to the screen or the typist, and its end
  // ends the input; nothing is read without it.
  std::istream* input = nullptr;
  // Makes the screen, once the client has started and its feed and the typist stand.
  std::function<std::unique_ptr<LiveScreen>(LiveSession& session)> makeScreen;
  // Makes each of the bot's two players (the jukebox's, the player window's): players that sound
  // when not given; tests give players on the loop's virtual clock.
  std::function<std::unique_ptr<media::MediaPlayer>(platform::EventLoop& loop)> makePlayer;
};

class LiveSession {
 public:
  // Builds every part; the bot is made (when asked for) but not started.
  LiveSession(SessionOptions options, LiveSetup setup);
  ~LiveSession();
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  const SessionOptions& options() const { return options_; }
  platform::EventLoop& loop() { return loop_; }
  sim::SimClient& client() { return client_; }
  // Only in an attended session.
  Typist& typist() { return *typist_; }
  LiveScreen& screen() { return *screen_; }
  // The bot; nullptr when the session runs none or it has ended.
  BotProgram* bot();

  // Runs the bot's start-up, which may end the program (platform::ProgramExit).
  void startBot();
  // Ends the bot at once, its media keys first; the room and the screen stay.
  void endBot();

  bool inputEnded() const { return inputEnded_; }
  // The input ended; the person ended it (Ctrl-D) or it was read to its end.
  void endInput();

  // A line the person typed, for the room: the client's own commands (program/SlashCommands.h)
  // are done here, anything else is typed into the room. After /quit nothing more is taken.
  void send(const std::string& line);
  // The command list, as /help shows it: the bot's window (which each screen shows its way), or
  // its lines on the event line when no bot runs.
  void showCommandList();
  // The words Tab completes after the command prefix, and the prefix; empty without a bot.
  std::vector<std::string> commandWords();
  std::string commandPrefix();

 private:
  class PumpOnLoop;
  class RoomPrinter;
  class ScreenHookup;
  class InputReader;
  class Bot;

  void report(const std::string& text);
  void lineRead(const std::string& line);
  // Where the bot's problems go: to the screen's event line, each once.
  std::function<void(const std::string&)> problemSink();
  // A player for the bot that tells why a song could not be played.
  std::unique_ptr<media::MediaPlayer> playerTelling(
      const std::function<std::unique_ptr<media::MediaPlayer>(platform::EventLoop&)>& makePlayer);

  const SessionOptions options_;
  bool inputEnded_ = false;
  bool quitting_ = false;
  // Reports made before the screen was hooked up, and the screen while it is.
  std::vector<std::string> earlyReports_;
  LiveScreen* shown_ = nullptr;
  std::set<std::string> problemsTold_;

  platform::EventLoop loop_;
  std::unique_ptr<PumpOnLoop> pump_;
  platform::WindowSystem windows_;
  platform::Processes processes_;
  sim::SimClient client_;
  std::unique_ptr<RoomPrinter> printer_;
  std::unique_ptr<Typist> typist_;
  std::unique_ptr<LiveScreen> screen_;
  std::unique_ptr<ScreenHookup> hookup_;
  std::unique_ptr<InputReader> reader_;
  std::unique_ptr<Bot> bot_;
};

}  // namespace vantro::program
