// The set-up the benchmarks that run the bot on the simulated client share: the client on the
// virtual clock with a number of windows open under its MDI client, opened before the welcome
// window and the room "Lobby", so every lookup of the bot walks past all of them, and the bot
// beside it with an empty scratch program directory, not started yet. Benchmarks only.
#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "media/VirtualMediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/Random.h"
#include "platform/WindowSystem.h"
#include "program/BotProgram.h"
#include "sim/SimClient.h"

namespace vantro::bench {

class BusyClient {
 public:
  // Makes the jukebox's player on the benchmark's loop.
  using PlayerMaker = std::function<std::unique_ptr<media::MediaPlayer>(platform::EventLoop&)>;

  // `clientWindows` "AOL Child" windows in all, the welcome window and the room among them (2:
  // those two alone); `members` are in the room besides the user "Me". The jukebox plays on a
  // virtual player unless `makePlayer` makes another.
  BusyClient(int clientWindows, const std::vector<std::string>& members,
             const PlayerMaker& makePlayer = {}) {
    // Nobody signed on yet: the client opens its frame and MDI client only.
    client.setScreenName("");
    client.start();
    const platform::HWND mdi = client.mdiClient();
    for (int i = 1; i <= clientWindows - 2; ++i) {
      const platform::HWND child =
          windows.createWindow("AOL Child", "Window " + std::to_string(i), mdi, client.processId());
      windows.createWindow("_AOL_Static", "", child, client.processId());
    }
    // Then the user signs on: the welcome window (made here as the client makes it) and the room
    // come last.
    client.setScreenName("Me");
    const platform::HWND welcome =
        windows.createWindow("AOL Child", "Welcome, Me!", mdi, client.processId());
    windows.createWindow("_AOL_Static", "", welcome, client.processId());
    client.addRoom("Lobby");
    for (const std::string& member : members) client.addMember(member, "Lobby");
    client.enterRoom("Lobby");
    program = std::make_unique<program::BotProgram>(
        core::BotServices{loop, windows, processes, boxes, random, home.path(), {}},
        makePlayer ? makePlayer(loop) : std::make_unique<media::VirtualMediaPlayer>(loop));
  }

  core::Bot& bot() { return program->bot(); }
  // A file of the program directory with exactly `text`, before the bot reads it.
  void writeHomeFile(const std::string& name, const std::string& text) {
    std::ofstream(home.path() / name, std::ios::binary) << text;
  }
  // Whether the scratch folder exists and the bot sees the signed-on user and the room.
  bool ready() {
    return home.ready() && bot().client.OwnScreenName() == "Me" && bot().client.FindChatRoom() != 0;
  }

  platform::EventLoop loop{platform::ClockKind::Virtual};
  platform::WindowSystem windows{loop};
  platform::Processes processes;
  sim::SimClient client{loop, windows, processes};
  ScratchFolder home{"vantro-bench"};
  YesBoxes boxes;  // the benchmarks never ask; a box would be answered Yes
  platform::Random random{1};
  std::unique_ptr<program::BotProgram> program;
};

}  // namespace vantro::bench
