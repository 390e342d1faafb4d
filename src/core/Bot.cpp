#include "core/Bot.h"

#include "core/Limits.h"
#include "core/StartupChecks.h"
#include "platform/ProgramExit.h"
#include "platform/Steps.h"

namespace vantro::core {

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;
using platform::MessageBoxIcon;
using platform::runStep;
using platform::runSteps;

namespace {

constexpr const char* kTitle = kAppTitle;
// At 96 dots per inch a pixel is 15 twips, so this is 8 pixels.
constexpr int kShrunkTwips = 120;
// The handle of the bot window's icon, which the player window also puts into the tray.
constexpr std::uint32_t kBotIcon = 0x0001002F;

}  // namespace

Bot::Bot(BotServices botServices)
    : services(std::move(botServices)),
      settings(services.programDirectory),
      client(services.loop, services.windows, services.processes),
      chat(services.loop, services.windows, client),
      feed_(services.windows, client) {
  form.form.setListener(formEvents());
  form.form.Icon = kBotIcon;
  // A change the program could not keep is said out loud, not lost in silence.
  settings.onWriteFailed = [this](const std::filesystem::path& file) {
    if (services.event) services.event("could not save " + file.filename().string());
  };
  // The program's own replies never run as commands, whatever the prefix; the end-of-song
  // watchers still hear them.
  feed_.isProgramLine = [this](const std::string& name, const std::string& text) {
    return chat.takeProgramLine(name, text);
  };
  client.onLineTyped = [this](const std::string& text) { chat.rememberTyped(text); };
  client.onTextDisplaced = [this](const std::string& text) { chat.keepDisplaced(text); };
  Chat1.ignoreProgramLines();
  Chat4.ignoreProgramLines();
  Chat1.ChatMsg = [this](const std::string& name, const std::string& text) {
    intake(table1, name, text);
  };
  Chat4.ChatMsg = [this](const std::string& name, const std::string& text) {
    intake(table2, name, text);
  };
  windows.showPlayerWindow = [] {};
  windows.loadMp3ListWindow = [] { return 0; };
  windows.showMp3ListWindow = [] { return 0; };
  windows.mp3ListEntries = [] { return 0; };
}

// Loading a window makes no event; showing one gives a text such as "window Form6 shown".
void Bot::tellFormChange(const std::string& name, platform::Form::Change change) {
  if (!services.event) return;
  switch (change) {
    case platform::Form::Change::Shown:
      services.event("window " + name + " shown");
      break;
    case platform::Form::Change::Hidden:
      services.event("window " + name + " hidden");
      break;
    case platform::Form::Change::Unloaded:
      services.event("window " + name + " closed");
      break;
    case platform::Form::Change::Loaded:
      break;
  }
}

// Ends by throwing, so nothing after the call runs. Form_Load relies on this and needs no return
// after its check.
void Bot::endProgram() {
  throw platform::ProgramExit{};
}

void Bot::Label10_Click() {
  endProgram();
}

// Finding the handler and running it are separate steps: when the lookup fails, the handler stays
// null and nothing runs.
void Bot::intake(const CommandTable& table, const std::string& screenName,
                 const std::string& text) {
  const CommandHandler* handler = nullptr;
  runStep([&] {
    const bool fromUser = screenName == client.OwnScreenName();
    const std::string& prefix = form.commandPrefix();
    const bool prefixed = text.compare(0, prefix.size(), prefix) == 0;
    if (!fromUser || !prefixed) return;
    // ".kw music" gives ".kw"; without a blank the whole line is the first word.
    const std::string firstWord = text.substr(0, text.find(' '));
    handler = table.match(prefix, firstWord);
  });
  // A null pointer means no entry matched; an empty handler means the entry found has nothing to
  // call.
  if (handler == nullptr || !*handler) return;
  // A copy: the command may rebind the table while it runs. Its own steps skip their failures;
  // anything else that fails ends the command, never the program.
  const CommandHandler run = *handler;
  runStep([&] { run(CommandLine(text)); });
}

// The user's own name is passed so that the line meets intake's check of the speaker. Both tables
// are tried in turn, the second after a command from the first has finished. The feed is not
// involved, so the line is not tested for being the program's own.
void Bot::runAsOwnLine(const std::string& text) {
  const std::string self = client.OwnScreenName();
  intake(table1, self, text);
  intake(table2, self, text);
}

void Bot::Form_Load() {
  const auto online = services.messageBoxes.show(
      "Are you Online???", kTitle, MessageBoxButtons::YesNo, MessageBoxIcon::Question);
  if (online == MessageBoxAnswer::Yes) {
    if (client.OwnScreenName().empty()) {
      services.messageBoxes.show("Dont lie get your ass 0nline and type .cmds ", kTitle,
                                 MessageBoxButtons::Ok, MessageBoxIcon::None);
      endProgram();
    }
  } else {
    windows.showPlayerWindow();
    form.form.Hide();
    form.changes.notify();
  }
  tellSettingsProblem(*this);
  const std::filesystem::path ini = settings.iniFile();
  form.Label12.Caption = settings.IniRead("afont", "goo", ini);
  form.Label7.Caption = settings.IniRead("font", "foo", ini);
  form.Label10.Caption = settings.IniRead("fcolor", "kaa", ini);
  form.Label9.Caption = settings.IniRead("acolor", "koo", ini);
  form.Label4.Caption = settings.IniRead("ascii", "dee", ini);
  form.Label1.Caption = settings.IniRead("handle", "set", ini);
  form.heightTwips = kShrunkTwips;
  form.widthTwips = kShrunkTwips;
  form.Label24.Caption = settings.IniRead("trig", "tig", ini);
  const Limits limits = Limits::read(settings);
  chat.setSendBound(limits.sendChatSeconds);
  client.setBounds(limits.client);

  chat.SendChat("<font face=" + form.Label12.Caption + "><font color=#" + form.Label9.Caption +
                ">" + form.Label4.Caption + "<font color=#" + form.Label10.Caption +
                "></font><font face=" + form.Label7.Caption +
                "> vantro player \u00b2\u00b7\u00ba  loaded by " + form.Label1.Caption);
  chat.SendChat("<font color=#" + form.Label10.Caption + "><font face=" + form.Label7.Caption +
                ">              type [" + form.commandPrefix() + "cmds]");
  form.Label14.Caption = "no mode";
  form.form.Show();
  form.changes.notify();

  // From here on a failing step is skipped.
  runSteps([&] { form.Label3.Caption = std::to_string(form.List1.ListCount()); },
           [&] { form.File1.setPath(settings.IniRead("dIr3dir", "dir", ini)); },
           [&] { tellMusicFolderProblem(*this); }, [&] { fillPlaylistFromFileList(form); },
           [&] { form.Label17.Caption = std::to_string(windows.loadMp3ListWindow()); },
           [&] {
             Chat1.BeginWatch();
             Chat4.BeginWatch();
           },
           [&] { readImmuneList(); });
}

void Bot::readImmuneList() {
  // A missing list is an empty one.
  listReads.load(form.List8, settings.file("imm.txt"));
}

}  // namespace vantro::core
