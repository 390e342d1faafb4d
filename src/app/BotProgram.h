// The whole bot on one platform: the bot window with its command tables, every subsystem's
// commands bound into them, and the program's own windows that start-up touches. Front ends
// (terminal, scenario runner, desktop) make one and call start().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/commands/RoomNameMatcher.h"
#include "client/commands/TransferMonitor.h"
#include "core/Bot.h"
#include "idle/IdleMode.h"
#include "jukebox/Jukebox.h"
#include "media/MediaPlayer.h"
#include "platform/Controls.h"
#include "social/AutoIgnoreLists.h"
#include "windows/CommandListWindow.h"
#include "windows/Mp3ListWindow.h"
#include "windows/TagEditor.h"

namespace vantro::app {

class BotProgram {
 public:
  BotProgram(core::BotServices services, std::unique_ptr<media::MediaPlayer> player);
  BotProgram(const BotProgram&) = delete;
  BotProgram& operator=(const BotProgram&) = delete;

  // Runs start-up; it may end the program (platform::ProgramExit).
  void start() { bot_.Form_Load(); }
  core::Bot& bot() { return bot_; }
  jukebox::Jukebox& jukebox() { return jukebox_; }
  client::RoomNameMatcher& matcher() { return matcher_; }
  windows::Mp3ListWindow& mp3List() { return form3_; }
  windows::CommandListWindow& commandList() { return form4_; }
  windows::TagEditor& tagEditor() { return form2_; }
  platform::Form& playerWindow() { return form6_; }
  idle::IdleMode& idleMode() { return idle_; }

 private:
  std::unique_ptr<media::MediaPlayer> player_;
  core::Bot bot_;
  jukebox::Jukebox jukebox_{bot_};
  client::RoomNameMatcher matcher_{bot_};
  social::AutoIgnoreLists autoIgnore_{bot_, matcher_};
  client::TransferMonitor transfers_{bot_};
  idle::IdleMode idle_{bot_};
  windows::Mp3ListWindow form3_;
  windows::CommandListWindow form4_;
  windows::TagEditor form2_;
  // The stand-alone player window; a model of its own comes with the player.
  platform::Form form6_{"Form6"};
};

}  // namespace vantro::app
