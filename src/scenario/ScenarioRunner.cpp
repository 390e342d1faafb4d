#include "scenario/ScenarioRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "platform/Files.h"
#include "platform/IniProfile.h"
#include "platform/ProgramExit.h"
#include "scenario/ScenarioMessageBoxes.h"
#include "scenario/ScenarioScript.h"
#include "sim/QuotedText.h"
#include "sim/SilentMp3.h"
#include "sim/SimImClient.h"

namespace vantro::scenario {

namespace fs = std::filesystem;
using platform::MessageBoxAnswer;

namespace {

// Unwinds every wait when the run is over or an expect failed.
struct StopRun {};

// The program directory and music folder of one run, removed afterwards unless kept.
class ScratchFolders {
 public:
  ScratchFolders() {
    std::string pattern = (fs::temp_directory_path() / "vantro-scenario-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      root_ = pattern;
      std::error_code error;
      fs::create_directory(home(), error);
      fs::create_directory(music(), error);
    }
  }
  ~ScratchFolders() {
    std::error_code error;
    if (!keep_ && !root_.empty()) fs::remove_all(root_, error);
  }
  ScratchFolders(const ScratchFolders&) = delete;
  ScratchFolders& operator=(const ScratchFolders&) = delete;

  bool ready() const { return !root_.empty(); }
  fs::path home() const { return root_ / "home"; }
  fs::path music() const { return root_ / "music"; }
  void keep() { keep_ = true; }

 private:
  fs::path root_;
  bool keep_ = false;
};

// A count from the script as the client and the windows take it; larger ones are as many as
// they can be.
int countAsInt(std::uint64_t count) {
  return static_cast<int>(std::min<std::uint64_t>(count, std::numeric_limits<int>::max()));
}

sim::TransferKind transferFromWord(const std::string& word) {
  return word == "upload" ? sim::TransferKind::Upload : sim::TransferKind::Download;
}

MessageBoxAnswer answerFromWord(const std::string& word) {
  if (word == "yes") return MessageBoxAnswer::Yes;
  if (word == "no") return MessageBoxAnswer::No;
  if (word == "cancel") return MessageBoxAnswer::Cancel;
  return MessageBoxAnswer::Ok;
}

// The question the program asks first; `online` is a shorthand for answering it.
constexpr const char* kOnlineQuestion = "Are you Online???";
constexpr const char* kDefaultScreenName = "Me";

class ScenarioRun {
 public:
  ScenarioRun(const Script& script, const ScratchFolders& folders, const std::string& fileName,
              const ScenarioOptions& options, std::ostream& out, std::ostream& err)
      : script_(script),
        folders_(folders),
        fileName_(fileName),
        options_(options),
        err_(err),
        transcript_(loop_, out,
                    {{folders.home().string(), "$HOME"}, {folders.music().string(), "$MUSIC"}}),
        boxes_(transcript_) {
    client_.setScreenName(kDefaultScreenName);
    client_.onRoomLine = [this](const std::string&, const std::string& name,
                                const std::string& text) { transcript_.roomLine(name, text); };
    client_.onEvent = [this](const std::string& text) { transcript_.event(text); };
    imClient_.onEvent = [this](const std::string& text) { transcript_.event(text); };
  }
  // Work still waiting ends before the program and the world it uses go.
  ~ScenarioRun() { loop_.unwindWaits(); }
  ScenarioRun(const ScenarioRun&) = delete;
  ScenarioRun& operator=(const ScenarioRun&) = delete;

  int run() {
    for (const Directive& directive : script_.world) {
      if (!buildWorld(directive)) return kScenarioBadFile;
    }
    client_.start();
    if (imRunning_) imClient_.startSignedOn();
    if (options_.startProgram) {
      // The context lives as long as the run: a program keeps it.
      context_.emplace(ScenarioContext{loop_, windows_, processes_, boxes_, client_, transcript_,
                                       folders_.home(), folders_.music(), seed_, imClient_, cd_});
      loop_.post([this] { program_ = options_.startProgram(*context_); });
    }
    double end = 0;
    double stop = 0;
    for (const Directive& directive : script_.timeline) {
      if (directive.at) end = *directive.at;
      // A silence asked for at the end is still waited out.
      if (directive.name == "expect-silent") {
        stop = std::max(stop, end + *parseSeconds(directive.args[0]));
      }
      loop_.postAt(end, [this, &directive] { play(directive); });
    }
    loop_.postAt(std::max(end, stop), [] { throw StopRun{}; });
    runLoop();
    // What the program shows while it goes away is past the run.
    transcript_.endSilence();
    return failed_ ? kScenarioFailed : kScenarioPassed;
  }

 private:
  void runLoop() {
    for (;;) {
      try {
        loop_.waitUntil(std::nullopt, [] { return false; });
        return;
      } catch (const StopRun&) {
        return;
      } catch (const platform::ProgramExit&) {
        // The program ended at once; the world goes on without it.
        program_.reset();
        transcript_.event("exit");
      }
    }
  }

  bool buildWorld(const Directive& d) {
    const auto& a = d.args;
    if (d.name == "user") {
      client_.setScreenName(a[0] == "-" ? std::string() : a[0]);
    } else if (d.name == "online") {
      boxes_.addRule(kOnlineQuestion, answerFromWord(a[0]));
    } else if (d.name == "room") {
      client_.addRoom(a[0]);
    } else if (d.name == "member") {
      client_.addMember(a[0], a.size() > 1 ? a[1] : client_.startingRoom());
    } else if (d.name == "refuse") {
      client_.setRefusals(a[0], countAsInt(*parseCount(a[1])));
    } else if (d.name == "ini") {
      if (!platform::WritePrivateProfileString(a[1], a[2], a[3], folders_.home() / a[0])) {
        return badWorld(d, "cannot write " + a[0]);
      }
    } else if (d.name == "file") {
      // Under the program directory unless absolute ($MUSIC/NAME: a file among the songs).
      const fs::path file = fs::path(a[0]).is_absolute() ? fs::path(a[0]) : folders_.home() / a[0];
      std::error_code ignored;
      fs::create_directories(file.parent_path(), ignored);
      if (!platform::writeFileAtomically(file, a[1])) {
        return badWorld(d, "cannot write " + a[0]);
      }
    } else if (d.name == "mp3") {
      const fs::path path = fs::path(a[0]).is_absolute() ? fs::path(a[0]) : folders_.music() / a[0];
      std::optional<sim::Id3v1Text> tag;
      if (a.size() == 4) tag = sim::Id3v1Text{a[3], a[2], "", "", ""};
      if (!sim::writeSilentMp3(path, *parseSeconds(a[1]), tag)) {
        return badWorld(d, "cannot write " + a[0]);
      }
    } else if (d.name == "answer") {
      boxes_.addRule(a[0], answerFromWord(a[1]));
    } else if (d.name == "seed") {
      seed_ = parseCount(a[0]);
    } else if (d.name == "latency") {
      client_.setLatency(*parseSeconds(a[0]));
    } else if (d.name == "enter-delay") {
      client_.setEnterDelay(*parseSeconds(a[0]));
    } else if (d.name == "ignored") {
      client_.setIgnored(a[0], true);
    } else if (d.name == "im-program") {
      imClient_.setLocation(a[0]);
    } else if (d.name == "im-user") {
      imClient_.setAccount(a[0], a.size() > 1 ? a[1] : std::string());
    } else if (d.name == "im-running") {
      imRunning_ = a[0] == "yes";
    } else if (d.name == "im-delay") {
      imClient_.setWindowDelay(*parseSeconds(a[0]));
    } else if (d.name == "im-stuck") {
      imClient_.setStuck(true);
    } else if (d.name == "cd-disc") {
      std::vector<double> tracks;
      for (const std::string& length : a) {
        const double seconds = *parseSeconds(length);
        if (!(seconds > 0)) return badWorld(d, "a track of " + length + " seconds");
        tracks.push_back(seconds);
      }
      cd_.present = true;
      cd_.disc = std::move(tracks);
    } else if (d.name == "cd-none") {
      cd_.present = true;
      cd_.disc.reset();
    } else if (d.name == "cd-track-change") {
      cd_.present = true;
      cd_.trackChangeSeconds = *parseSeconds(a[0]);
    } else {
      buildAccount(d);
    }
    return true;
  }

  // The user's account and the other members as the client's account windows show them.
  void buildAccount(const Directive& d) {
    const auto& a = d.args;
    sim::AccountWorld& account = client_.world().account();
    if (d.name == "mail") {
      const sim::Mailbox box = a[0] == "new"
                                   ? sim::Mailbox::New
                                   : (a[0] == "old" ? sim::Mailbox::Old : sim::Mailbox::Sent);
      account.setMailCount(box, countAsInt(*parseCount(a[1])));
    } else if (d.name == "mailbox-delay") {
      account.setMailboxDelay(*parseSeconds(a[0]));
    } else if (d.name == "directory") {
      account.setDirectoryResults(a[0], countAsInt(*parseCount(a[1])));
    } else if (d.name == "signed-on") {
      account.signOnMember(a[0], a.size() > 1 ? a[1] : std::string());
    } else if (d.name == "locate-text") {
      account.setLocateText(a[0], a[1]);
    } else if (d.name == "profile") {
      account.setProfile(a[0], a[1]);
    } else if (d.name == "unanswered") {
      account.setUnanswered(a[0]);
    }
  }

  bool badWorld(const Directive& d, const std::string& message) {
    err_ << fileName_ << ':' << d.line << ": " << message << '\n';
    return false;
  }

  void play(const Directive& d) {
    // A run already failed (by a broken silence) only waits to be stopped.
    if (failed_) throw StopRun{};
    const auto& a = d.args;
    if (d.name == "say") {
      client_.memberSays(a[0], a[1]);
    } else if (d.name == "send") {
      client_.userSends(a[0]);
    } else if (d.name == "type") {
      client_.userTypes(a[0]);
    } else if (d.name == "join") {
      client_.memberJoins(a[0]);
    } else if (d.name == "leave") {
      client_.memberLeaves(a[0]);
    } else if (d.name == "keyword") {
      client_.userGoesToKeyword(a[0]);
    } else if (d.name == "im") {
      imClient_.messageFrom(a[0], a[1]);
    } else if (d.name == "close-room") {
      client_.userClosesRoom();
    } else if (d.name == "dismiss") {
      client_.userDismissesDialog();
    } else if (d.name == "upload") {
      client_.startTransfer(sim::TransferKind::Upload, a[0]);
    } else if (d.name == "download") {
      client_.startTransfer(sim::TransferKind::Download, a[0]);
    } else if (d.name == "transfer-percent") {
      client_.setTransferPercent(transferFromWord(a[0]), countAsInt(*parseCount(a[1])));
    } else if (d.name == "transfer-time") {
      client_.setTransferTime(transferFromWord(a[0]), a[1]);
    } else if (d.name == "transfer-end") {
      client_.endTransfer(transferFromWord(a[0]));
    } else if (d.name == "dblclick") {
      std::optional<int> entry;
      if (a.size() > 2) entry = countAsInt(*parseCount(a[2]));
      if (!program_ || !program_->doubleClick(a[0], a[1], entry)) {
        fail(d, "no control " + sim::quotedWord(a[1]) + " on " + sim::quotedWord(a[0]) +
                    " to double-click");
      }
    } else if (d.name == "click") {
      std::optional<int> entry;
      if (a.size() > 2) entry = countAsInt(*parseCount(a[2]));
      if (!program_ || !program_->click(a[0], a[1], entry)) {
        fail(d,
             "no control " + sim::quotedWord(a[1]) + " on " + sim::quotedWord(a[0]) + " to click");
      }
    } else if (d.name == "rightclick") {
      if (!program_ || !program_->rightClick(a[0], a[1])) {
        fail(d, "no control " + sim::quotedWord(a[1]) + " on " + sim::quotedWord(a[0]) +
                    " to right-click");
      }
    } else if (d.name == "expect") {
      if (!transcript_.takeRoomLine(a[0])) fail(d, "no room line " + sim::quotedWord(a[0]));
    } else if (d.name == "expect-quiet") {
      const std::vector<std::string> shown = transcript_.roomLinesSinceMatch();
      if (!transcript_.takeQuiet()) {
        fail(d, std::to_string(shown.size()) + " room line(s) shown, the first " +
                    sim::quotedWord(shown.front()));
      }
    } else if (d.name == "expect-silent") {
      expectSilence(d, loop_.now() + *parseSeconds(a[0]));
    } else if (d.name == "expect-event") {
      if (!transcript_.takeEvent(a[0])) fail(d, "no event " + sim::quotedWord(a[0]));
    } else if (d.name == "expect-file") {
      const auto content = platform::readWholeFile(folders_.home() / a[0]);
      if (!content) {
        fail(d, "no file " + sim::quotedWord(a[0]));
      } else if (*content != a[1]) {
        fail(d, "file " + sim::quotedWord(a[0]) + " holds " + sim::quotedWord(*content) +
                    ", wanted " + sim::quotedWord(a[1]));
      }
    }
  }

  void expectSilence(const Directive& d, double until) {
    transcript_.expectSilenceUntil(until, [this, &d, until](const std::string& what) {
      // Shown from deep inside whatever showed it (perhaps a destructor), so the run is stopped
      // at the next pump rather than by throwing from here.
      report(d, what + " at " + seconds(loop_.now()) + ", before the silence ended at " +
                    seconds(until));
      loop_.post([] { throw StopRun{}; });
    });
  }

  static std::string seconds(double time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", time);
    return text;
  }

  void report(const Directive& d, const std::string& message) {
    failed_ = true;
    const bool isExpect = d.name.rfind("expect", 0) == 0;
    err_ << fileName_ << ':' << d.line << ": " << (isExpect ? "expect failed: " : "")
         << transcript_.withPathNames(message) << '\n';
  }

  [[noreturn]] void fail(const Directive& d, const std::string& message) {
    report(d, message);
    throw StopRun{};
  }

  const Script& script_;
  const ScratchFolders& folders_;
  std::string fileName_;
  const ScenarioOptions& options_;
  std::ostream& err_;
  platform::EventLoop loop_{platform::ClockKind::Virtual};
  platform::WindowSystem windows_{loop_};
  platform::Processes processes_;
  sim::SimClient client_{loop_, windows_, processes_};
  sim::SimImClient imClient_{loop_, windows_, processes_};
  bool imRunning_ = false;
  ScenarioCdDrive cd_;
  Transcript transcript_;
  ScenarioMessageBoxes boxes_;
  std::optional<std::uint64_t> seed_;
  std::optional<ScenarioContext> context_;
  std::unique_ptr<RunningProgram> program_;
  bool failed_ = false;
};

}  // namespace

int runScenarioText(std::string_view text, const std::string& fileName,
                    const ScenarioOptions& options, std::ostream& out, std::ostream& err) {
  ScratchFolders folders;
  if (!folders.ready()) {
    err << fileName << ": cannot make the scenario's folders\n";
    return kScenarioBadFile;
  }
  const auto parsed = parseScenario(text, {folders.music().string(), folders.home().string()});
  if (const auto* error = std::get_if<ParseError>(&parsed)) {
    err << fileName << ':' << error->line << ": " << error->message << '\n';
    return kScenarioBadFile;
  }
  int result = kScenarioBadFile;
  {
    ScenarioRun run(std::get<Script>(parsed), folders, fileName, options, out, err);
    result = run.run();
  }
  if (options.keep) {
    folders.keep();
    err << "kept $HOME = " << folders.home().string() << '\n'
        << "kept $MUSIC = " << folders.music().string() << '\n';
  }
  return result;
}

int runScenarioFile(const fs::path& file, const ScenarioOptions& options, std::ostream& out,
                    std::ostream& err) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << file.string() << ": cannot read the scenario\n";
    return kScenarioBadFile;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return runScenarioText(text.str(), file.string(), options, out, err);
}

}  // namespace vantro::scenario
