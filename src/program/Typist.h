// How a line typed at the keyboard reaches the room, the same for every front end that types:
// a person cannot type the next line before the client has shown the last one, and waits for the
// room to be quiet for a moment, so lines typed ahead wait their turn and nothing is typed before
// the program has started. A reply of the bot may take the person's unsent line out of the box
// and put it back afterwards; Enter is then pressed again for it, so no line typed is lost.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/EventLoop.h"
#include "platform/WindowSystem.h"
#include "sim/SimClient.h"

namespace vantro::program {

class Typist {
 public:
  static constexpr double kQuietSeconds = 0.4;

  // Watches the room's input box through the window services while it lives.
  Typist(platform::EventLoop& loop, platform::WindowSystem& windows, sim::SimClient& client);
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
  int boxWatch_ = 0;
  double quietFrom_ = 0;
  std::deque<std::string> waiting_;
  std::optional<std::string> unsent_;
  bool open_ = false;
  bool typing_ = false;  // the box changes because of the typist's own keys
};

}  // namespace vantro::program
