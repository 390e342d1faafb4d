// The bot: the bot window's state, the chat monitors, the settings, the reply channel and the two
// command tables, wired to the services of the platform it runs on. Subsystems bind their
// commands into the tables; the front end creates the bot, binds everything and calls Form_Load.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "client/ClientWindows.h"
#include "core/ChatMonitor.h"
#include "core/ChatOutput.h"
#include "core/CommandTables.h"
#include "core/Form1.h"
#include "core/ListReads.h"
#include "core/Settings.h"
#include "platform/EventLoop.h"
#include "platform/MessageBoxes.h"
#include "platform/Processes.h"
#include "platform/ProgramStarter.h"
#include "platform/Random.h"
#include "platform/WindowSystem.h"

namespace vantro::core {

// The title of the program's message boxes.
inline constexpr const char* kAppTitle = "vantro player2k";

// What the platform gives the bot.
struct BotServices {
  platform::EventLoop& loop;
  platform::WindowSystem& windows;
  platform::Processes& processes;
  platform::MessageBoxes& messageBoxes;
  platform::Random& random;
  std::filesystem::path programDirectory;
  // Things a person would notice besides room lines: "window Form6 shown", ...
  std::function<void(const std::string&)> event;
  // Finds and starts other programs (the IM client); nullptr: the real file system and launcher.
  platform::ProgramStarter* programs = nullptr;
  // What went wrong that no reply tells, in plain words (core/StartupChecks.h): a live screen
  // shows it on its event line; nothing when unset.
  std::function<void(const std::string&)> problem = nullptr;
};

// The windows of the program that start-up touches, provided by the windows layer.
struct BotWindows {
  // Shows the stand-alone player window.
  std::function<void()> showPlayerWindow;
  // Loads the MP3 list window hidden when it is not loaded; returns its file list's count.
  std::function<int()> loadMp3ListWindow;
  // Shows the MP3 list window (loading it when needed); returns its list's entry count.
  std::function<int()> showMp3ListWindow;
  // The entry count of the MP3 list window's list.
  std::function<int()> mp3ListEntries;
};

class Bot {
 public:
  explicit Bot(BotServices services);
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  BotServices services;
  Form1 form;
  Settings settings;
  // The chat client's windows, found and driven as a person would.
  client::ClientWindows client;
  ChatOutput chat;
  // The turns of the stored lists: what works on a list waits while it is being read.
  ListReads listReads{services.loop};
  CommandTable table1 = makeCommandTable1();
  CommandTable table2 = makeCommandTable2();
  BotWindows windows;

  // Start-up of the bot window.
  void Form_Load();
  // A click on the text-colour label ends the program.
  [[noreturn]] void Label10_Click();
  // Ends the program at once, saving nothing.
  [[noreturn]] void endProgram();

  // Tells the services' event sink when a window of the program is shown, hidden or closed.
  platform::Form::Listener formEvents() {
    return [this](const std::string& name, platform::Form::Change change) {
      tellFormChange(name, change);
    };
  }

  // Runs one room line through a command table.
  void intake(const CommandTable& table, const std::string& screenName, const std::string& text);
  // Runs a line as if the signed-on user had said it in the room, through both tables as the two
  // command monitors would; the desktop's media keys give their commands this way.
  void runAsOwnLine(const std::string& text);

  // The reply line in the current style, sent to the room.
  void reply(std::string_view text) { chat.SendChat(StyledLine(form, text)); }
  void refreshColours() { RefreshColours(form, settings); }
  // 1 to n with equal chance, the generator re-seeded from the clock first.
  int draw(int n) { return services.random.drawOneTo(n, services.loop.now()); }
  platform::ProgramStarter& programs() {
    return services.programs != nullptr ? *services.programs : systemPrograms_;
  }

 private:
  void tellFormChange(const std::string& name, platform::Form::Change change);
  void readImmuneList();

  ChatFeed feed_;
  platform::SystemProgramStarter systemPrograms_;

 public:
  Chat Chat1{feed_};  // first command table
  Chat Chat2{feed_};  // random play at the end of a song
  Chat Chat3{feed_};  // in-order play at the end of a song
  Chat Chat4{feed_};  // second command table
  Chat Chat5{feed_};  // auto-ignore
};

}  // namespace vantro::core
