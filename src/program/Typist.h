// How a line typed at the keyboard reaches the room, the same for every front end that types:
// a person cannot type the next line before the client has shown the last one (or said it did not
// go out), and in the simulated room waits for the room to be quiet for a moment, so lines typed
// ahead wait their turn and nothing is typed before the program has started. On a live network
// the room is never waited for: a busy channel must not keep the person's lines back. A reply of
// the bot may take the person's unsent line out of the box and put it back afterwards; Enter is
// then pressed again for it, so no line typed is lost.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "platform/WindowSystem.h"
#include "sim/SimClient.h"

namespace vantro::program {

class Typist {
 public:
  static constexpr double kQuietSeconds = 0.4;

  // How long a line typed on a live network waits for a room to say it in (the channel not
  // joined yet, or refused) before it is given up.
  static constexpr double kRoomWaitSeconds = 30.0;

  // Watches the room's input box through the window services while it lives. On a live network
  // (`liveNetwork`) the room's quiet is not waited for, and a line waits for a room only so long.
  Typist(platform::EventLoop& loop, platform::WindowSystem& windows, sim::SimClient& client,
         bool liveNetwork = false);

  // A line that was given up without being sent: no room to say it in, or the client did not
  // send it.
  std::function<void(const std::string& line)> onNotSent;
  // A line is being typed into the room and sent (again, when a reply had taken it out).
  std::function<void(const std::string& line)> onSending;
  ~Typist();
  Typist(const Typist&) = delete;
  Typist& operator=(const Typist&) = delete;

  // Lines are typed from now on.
  void open();
  // Types the line up to its first NUL byte, if anything is left of it.
  void type(const std::string& line);
  bool idle() const { return waiting_.empty() && !unsent_; }
  // Called for every line the room shows.
  void lineShown(const std::string& name, const std::string& text);
  // Called for a line the client did not send (the network has the user out of the room).
  void lineNotSent(const std::string& text);

 private:
  // Called when someone else put the unsent line back into the input box.
  void lineBack();
  std::string boxText();
  void next();
  // Types the unsent line into the box and presses Enter.
  void send();

  platform::EventLoop& loop_;
  platform::WindowSystem& windows_;
  sim::SimClient& client_;
  bool live_;
  int boxWatch_ = 0;
  double quietFrom_ = 0;
  struct Typed {
    std::string line;
    double at;
  };
  std::deque<Typed> waiting_;
  // Gives up the lines that waited for a room too long.
  void giveUpWithoutRoom();
  std::optional<std::string> unsent_;
  bool open_ = false;
  bool typing_ = false;  // the box changes because of the typist's own keys
  // The looks at the next line still waiting; cancelled with the typist.
  platform::OwnedWork work_{loop_};
};

}  // namespace vantro::program
