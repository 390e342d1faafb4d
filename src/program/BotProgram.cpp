#include "program/BotProgram.h"

#include "cdcommands/CdCommands.h"
#include "clientcommands/AccountCommands.h"
#include "clientcommands/IgnoreCommands.h"
#include "clientcommands/ImClientCommands.h"
#include "clientcommands/RoomTools.h"

#include "jukebox/ExitCommand.h"
#include "jukebox/PlayModes.h"
#include "jukebox/PlaybackCommands.h"
#include "jukebox/SongInfoCommands.h"
#include "media/VirtualMediaPlayer.h"
#include "platform/WriteTemps.h"
#include "social/Macros.h"
#include "social/Notes.h"
#include "social/StoredMessages.h"
#include "social/StyleCommands.h"
#include "social/Taunts.h"
#include "windows/WindowCommands.h"

namespace vantro::program {

namespace {

std::unique_ptr<media::MediaPlayer> orVirtualPlayer(std::unique_ptr<media::MediaPlayer> player,
                                                    platform::EventLoop& loop) {
  if (player) return player;
  return std::make_unique<media::VirtualMediaPlayer>(loop);
}

}  // namespace

BotProgram::BotProgram(core::BotServices services, std::unique_ptr<media::MediaPlayer> player,
                       std::unique_ptr<media::MediaPlayer> windowPlayer,
                       std::unique_ptr<cd::CDPlayer> cdPlayer)
    : player_(std::move(player)),
      bot_(std::move(services)),
      form3_(bot_.settings.programDirectory()),
      form2_(bot_.services.loop, bot_.services.messageBoxes, bot_.chat),
      form6_(windows::PlayerWindowServices{bot_.settings, bot_.services.random, bot_.programs(),
                                           bot_.form.form.Icon, [this] { bot_.endProgram(); },
                                           bot_.services.event},
             orVirtualPlayer(std::move(windowPlayer), bot_.services.loop)) {
  bot_.form.MediaPlayer1 = player_.get();
  bot_.form.CDPlayer1 = std::move(cdPlayer);
  form3_.form.setListener(bot_.formEvents());
  form6_.form.setListener(bot_.formEvents());
  form4_.form.setListener(bot_.formEvents());
  form2_.form.setListener(bot_.formEvents());
  bot_.windows.showPlayerWindow = [this] { form6_.show(); };
  bot_.windows.loadMp3ListWindow = [this] {
    const bool wasLoaded = form3_.form.loaded();
    const std::filesystem::path folder = form3_.ensureLoaded();
    // Loading the window points the bot's file list at the folder it listed.
    if (!wasLoaded) bot_.form.File1.setPath(folder);
    return form3_.File1.ListCount();
  };
  bot_.windows.showMp3ListWindow = [this] {
    bot_.windows.loadMp3ListWindow();
    form3_.show();
    return form3_.List1.ListCount();
  };
  bot_.windows.mp3ListEntries = [this] { return form3_.List1.ListCount(); };

  social::bindStyleCommands(bot_);
  social::bindAutoIgnoreCommands(autoIgnore_, bot_);
  social::bindNoteCommands(bot_);
  social::bindMessageCommands(bot_);
  social::bindTaunts(bot_);
  social::bindMacros(bot_);
  clientcommands::bindRoomTools(bot_);
  clientcommands::bindIgnoreCommands(bot_);
  clientcommands::bindTransferCommands(transfers_, bot_);
  clientcommands::bindAccountCommands(bot_);
  clientcommands::bindImClientCommands(bot_);
  idle::bindIdleCommands(idle_, bot_);
  cdcommands::bindCdCommands(bot_);
  jukebox::bindExitCommand(bot_);
  jukebox::bindPlaybackCommands(jukebox_);
  jukebox::bindPlayModes(jukebox_);
  jukebox::bindSongInfoCommands(jukebox_);
  windows::bindWindowCommands(bot_, form4_, [this] { form2_.show(); });
}

void BotProgram::start() {
  // A save cut off by a kill leaves its temporary file; nothing would ever take it away.
  platform::removeAbandonedWriteTemps(bot_.settings.programDirectory());
  bot_.Form_Load();
}

}  // namespace vantro::program
