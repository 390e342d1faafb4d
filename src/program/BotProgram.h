// The whole bot on one platform: the bot window with its command tables, every subsystem's
// commands bound into them, and the program's own windows that start-up touches. Front ends
// (terminal, scenario runner, desktop) make one and call start().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cd/CDPlayer.h"
#include "clientcommands/TransferMonitor.h"
#include "core/Bot.h"
#include "core/RoomNameMatcher.h"
#include "idle/IdleMode.h"
#include "jukebox/Jukebox.h"
#include "media/MediaPlayer.h"
#include "platform/Controls.h"
#include "social/AutoIgnoreLists.h"
#include "windows/CommandListWindow.h"
#include "windows/Mp3ListWindow.h"
#include "windows/PlayerWindow.h"
#include "windows/TagEditor.h"

namespace vantro::program {

class BotProgram {
 public:
  // `player` is the jukebox's; `windowPlayer` the player window's own (a virtual player on the
  // bot's loop when none is given). Without a CD player every CD command's call to it fails.
  BotProgram(core::BotServices services, std::unique_ptr<media::MediaPlayer> player,
             std::unique_ptr<media::MediaPlayer> windowPlayer = nullptr,
             std::unique_ptr<cd::CDPlayer> cdPlayer = nullptr);
  BotProgram(const BotProgram&) = delete;
  BotProgram& operator=(const BotProgram&) = delete;

  // Runs start-up, once the program directory is rid of what writes killed half-way left
  // behind; it may end the program (platform::ProgramExit).
  void start();
  core::Bot& bot() { return bot_; }
  jukebox::Jukebox& jukebox() { return jukebox_; }
  core::RoomNameMatcher& matcher() { return matcher_; }
  windows::Mp3ListWindow& mp3List() { return form3_; }
  windows::CommandListWindow& commandList() { return form4_; }
  windows::TagEditor& tagEditor() { return form2_; }
  windows::PlayerWindow& playerWindow() { return form6_; }
  idle::IdleMode& idleMode() { return idle_; }

 private:
  std::unique_ptr<media::MediaPlayer> player_;
  core::Bot bot_;
  jukebox::Jukebox jukebox_{bot_};
  core::RoomNameMatcher matcher_{bot_};
  social::AutoIgnoreLists autoIgnore_{bot_};
  clientcommands::TransferMonitor transfers_{bot_};
  idle::IdleMode idle_{bot_};
  windows::Mp3ListWindow form3_;
  windows::CommandListWindow form4_;
  windows::TagEditor form2_;
  windows::PlayerWindow form6_;
};

}  // namespace vantro::program
