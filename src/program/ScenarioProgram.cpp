#include "program/ScenarioProgram.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "cd/VirtualCdPlayer.h"
#include "media/VirtualMediaPlayer.h"
#include "platform/Random.h"
#include "program/BotProgram.h"
#include "program/ObservedMediaPlayer.h"

namespace vantro::program {

namespace {

std::function<void(const std::string&)> transcriptEvents(scenario::ScenarioContext& context) {
  return [&transcript = context.transcript](const std::string& event) { transcript.event(event); };
}

// The drive of the scenario's world, playing in its virtual time.
std::unique_ptr<cd::CDPlayer> scenarioCdPlayer(scenario::ScenarioContext& context) {
  cd::VirtualDrive drive;
  drive.present = context.cd.present;
  if (context.cd.disc) drive.disc = cd::VirtualDisc{*context.cd.disc};
  drive.trackChangeSeconds = context.cd.trackChangeSeconds;
  return std::make_unique<cd::VirtualCdPlayer>(context.loop, std::move(drive),
                                               transcriptEvents(context));
}

class ScenarioBot : public scenario::RunningProgram {
 public:
  explicit ScenarioBot(scenario::ScenarioContext& context)
      : random_(context.seed.value_or(static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()))),
        program_(core::BotServices{context.loop, context.windows, context.processes,
                                   context.messageBoxes, random_, context.home,
                                   transcriptEvents(context), &context.programs},
                 std::make_unique<ObservedMediaPlayer>(
                     std::make_unique<media::VirtualMediaPlayer>(context.loop),
                     transcriptEvents(context)),
                 std::make_unique<ObservedMediaPlayer>(
                     std::make_unique<media::VirtualMediaPlayer>(context.loop),
                     [&transcript = context.transcript](const std::string& event) {
                       transcript.event("Form6 " + event);
                     }),
                 scenarioCdPlayer(context)) {}

  void start() { program_.start(); }

  bool click(const std::string& window, const std::string& control,
             std::optional<int> entry) override {
    if (window == "Form1" && control == "Label10") program_.bot().Label10_Click();
    if (window == "Form6") return clickPlayerWindow(control, entry);
    if (window == "Form4" && control == "Label2") {
      program_.commandList().Label2_Click();
      return true;
    }
    if (window == "Form3" && control == "Label2") {
      program_.mp3List().Label2_Click();
      return true;
    }
    return false;
  }

  bool rightClick(const std::string& window, const std::string& control) override {
    if (window != "Form6" || control != "IconTray1") return false;
    program_.playerWindow().IconTray1_RightClick();
    return true;
  }

  bool doubleClick(const std::string& window, const std::string& control,
                   std::optional<int> entry) override {
    if (window == "Form6" && control == "IconTray1") {
      program_.playerWindow().IconTray1_LeftDblClick();
      return true;
    }
    if (window != "Form1") return false;
    core::Form1& form = program_.bot().form;
    if (control == "List1") {
      if (entry) form.List1.select(*entry);
      program_.jukebox().List1_DblClick();
      return true;
    }
    if (control == "File1") {
      if (entry) form.File1.ListIndex = *entry;
      program_.jukebox().File1_DblClick();
      return true;
    }
    return false;
  }

 private:
  bool clickPlayerWindow(const std::string& control, std::optional<int> entry) {
    using windows::PlayerButton;
    using windows::PlayerMode;
    windows::PlayerWindow& form6 = program_.playerWindow();
    static const std::map<std::string, PlayerButton> buttons = {{"cmdPla", PlayerButton::Play},
                                                                {"cmdPause", PlayerButton::Pause},
                                                                {"cmdRes", PlayerButton::Resume},
                                                                {"cmdStop", PlayerButton::Stop},
                                                                {"Command1", PlayerButton::Volume}};
    static const std::map<std::string, PlayerMode> modes = {{"optRnd", PlayerMode::Random},
                                                            {"chkOrd", PlayerMode::InOrder},
                                                            {"Option1", PlayerMode::Plain}};
    if (const auto button = buttons.find(control); button != buttons.end()) {
      form6.press(button->second);
    } else if (const auto mode = modes.find(control); mode != modes.end()) {
      form6.selectMode(mode->second);
    } else if (control == "File1") {
      if (entry) form6.selectFile(*entry);
    } else if (control == "Slider1") {
      if (entry) form6.moveSlider(*entry);
    } else if (control == "Picture1") {
      form6.Picture1_MouseDown();
    } else if (control == "Picture2") {
      form6.Picture2_Click();
    } else if (control == "Picture3") {
      form6.Picture3_Click();
    } else if (control == "mnuShow") {
      form6.mnuShow_Click();
    } else if (control == "mnuEnd") {
      form6.mnuEnd_Click();
    } else {
      return false;
    }
    return true;
  }

  platform::Random random_;
  BotProgram program_;
};

}  // namespace

scenario::ProgramStarter scenarioBotStarter() {
  return [](scenario::ScenarioContext& context) -> std::unique_ptr<scenario::RunningProgram> {
    auto bot = std::make_unique<ScenarioBot>(context);
    bot->start();
    return bot;
  };
}

}  // namespace vantro::program
