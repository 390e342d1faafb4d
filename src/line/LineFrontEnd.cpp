#include "line/LineFrontEnd.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/ProgramExit.h"
#include "platform/TerminalMessageBoxes.h"
#include "program/HtmlToTerminal.h"
#include "program/LiveSession.h"
#include "program/TypedRun.h"
#include "sim/ActionLine.h"
#include "sim/QuotedText.h"

namespace vantro::line {

namespace {

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;

// Message boxes asked in the terminal. While a box waits for its answer, a line typed that
// answers it goes to the box instead of the room, and every other line goes to the room as
// always, in the order typed; a preset answer needs no line at all.
class TerminalPrompts : public platform::MessageBoxes {
 public:
  TerminalPrompts(platform::EventLoop& loop, std::ostream& out, std::ostream& errors)
      : loop_(loop), out_(out), errors_(errors), boxes_([this] { return nextLine(); }, out) {
    boxes_.setOnNoAnswer([this](const std::string& line, const std::string& text,
                                std::string_view choices) { noAnswer(line, text, choices); });
    boxes_.setOtherLines([this](const std::string& line) { afterAnswer_(line); });
  }

  void presetAnswer(std::string prefix, MessageBoxAnswer answer) {
    presets_.emplace_back(std::move(prefix), answer);
  }
  // True while a box is open: the lines typed meanwhile go through it.
  bool waiting() const { return open_ > 0; }
  void answerWith(const std::string& line) { lines_.push_back(line); }
  void inputEnded() { ended_ = true; }
  // Where the lines that answer no box go.
  void setAfterAnswer(std::function<void(const std::string&)> handler) {
    afterAnswer_ = std::move(handler);
  }

  MessageBoxAnswer show(const std::string& text, const std::string& title,
                        MessageBoxButtons buttons, platform::MessageBoxIcon icon) override {
    for (const auto& [prefix, answer] : presets_) {
      if (text.compare(0, prefix.size(), prefix) == 0 && platform::hasButton(buttons, answer)) {
        out_ << "== " << title << " ==\n"
             << text << "\n> " << platform::answerName(answer) << '\n'
             << std::flush;
        return answer;
      }
    }
    asked_ = text;
    choices_ = platform::answerChoices(buttons);
    buttons_ = buttons;
    // Counted, not flagged: a box asked while another waits must not hand the outer one's
    // answer to the room when it closes. Taken off however the wait ends.
    struct Open {
      int& count;
      explicit Open(int& open) : count(open) { ++count; }
      ~Open() { --count; }
    } open(open_);
    const MessageBoxAnswer answer = boxes_.show(text, title, buttons, icon);
    if (open_ > 1) return answer;
    // Lines typed after the answer go to the room.
    std::deque<std::string> after;
    after.swap(lines_);
    for (const std::string& line : after) afterAnswer_(line);
    return answer;
  }

 private:
  std::optional<std::string> nextLine() {
    loop_.waitUntil(std::nullopt, [this] { return !lines_.empty() || ended_; });
    if (lines_.empty()) {
      // A box that only tells something needs nobody: the end of input answers OK.
      if (buttons_ == MessageBoxButtons::Ok) return std::nullopt;
      unanswered();
    }
    std::string line = lines_.front();
    lines_.pop_front();
    return line;
  }

  // A line the box did not take goes to the room as typed; the person hears why it answered
  // nothing.
  void noAnswer(const std::string& line, const std::string& text, std::string_view choices) {
    errors_ << "vantro: " << sim::quotedWord(line) << " is no answer to " << sim::quotedWord(text)
            << "; it goes to the room as typed. Answer " << choices << hint(text) << ".\n"
            << std::flush;
  }

  // The input is over and the question still waits: nobody can answer it, and guessing an answer
  // would run the program in a way nobody chose.
  [[noreturn]] void unanswered() {
    out_ << '\n' << std::flush;
    errors_ << "vantro: the input ended before " << sim::quotedWord(asked_)
            << " was answered. Answer " << choices_ << hint(asked_) << ".\n"
            << std::flush;
    throw platform::ProgramExit{kUnansweredQuestion};
  }

  static std::string hint(const std::string& text) {
    return text == program::kOnlineQuestion ? ", or start vantro with --online yes|no" : "";
  }

  platform::EventLoop& loop_;
  std::ostream& out_;
  std::ostream& errors_;
  // The question waiting, and the answers it takes.
  std::string asked_;
  std::string choices_;
  MessageBoxButtons buttons_ = MessageBoxButtons::Ok;
  platform::TerminalMessageBoxes boxes_;
  std::vector<std::pair<std::string, MessageBoxAnswer>> presets_;
  std::deque<std::string> lines_;
  std::function<void(const std::string&)> afterAnswer_ = [](const std::string&) {};
  int open_ = 0;
  bool ended_ = false;
};

// The room on a pair of text streams: every report and room line printed, one a line.
class LineScreen : public program::LiveScreen {
 public:
  LineScreen(program::LiveSession& session, std::ostream& out, std::ostream& errors, bool colours)
      : session_(session), out_(out), colours_(colours), prompts_(session.loop(), out, errors) {
    program::presetOnlineAnswer(prompts_, session.options().online);
    prompts_.setAfterAnswer([&session](const std::string& line) { session.typist().type(line); });
  }

  platform::MessageBoxes& messageBoxes() override { return prompts_; }
  void report(const std::string& text) override { out_ << "* " << text << '\n' << std::flush; }
  void opened() override {
    const program::ScriptedWorld& world = session_.options().world;
    out_ << "In room \"" << world.room << "\" as " << world.screenName
         << ". Type a line and press Enter; end input (Ctrl-D) to leave.\n"
         << std::flush;
  }
  void printLine(const std::string& name, const std::string& text) override {
    // An action reads as chat clients print one: "* Me waves".
    if (const std::optional<std::string> action = sim::actionOf(text)) {
      out_ << "* " << name << ' ' << program::htmlToTerminal(*action, colours_) << '\n'
           << std::flush;
      return;
    }
    out_ << name << ": " << program::htmlToTerminal(text, colours_) << '\n' << std::flush;
  }
  bool takeLine(const std::string& line) override {
    if (!prompts_.waiting()) return false;
    prompts_.answerWith(line);
    return true;
  }
  void inputEnded() override { prompts_.inputEnded(); }
  // A list window shown has its lines printed under its event line: a stream has no windows;
  // the tag editor's event line says where to find it.
  void windowChanged(const program::WindowEvent& change) override {
    program::BotProgram* bot = session_.bot();
    if (bot == nullptr || change.change != program::WindowChange::Shown) return;
    if (change.window == program::BotWindow::TagEditor) {
      report(program::kTagEditorElsewhere);
    } else if (change.window == program::BotWindow::CommandList) {
      printList(bot->commandList().List1.items());
    } else if (change.window == program::BotWindow::Mp3List) {
      printList(bot->mp3List().List1.items());
    }
  }

 private:
  void printList(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) out_ << "*   " << line << '\n';
    out_ << std::flush;
  }

  program::LiveSession& session_;
  std::ostream& out_;
  bool colours_;
  TerminalPrompts prompts_;
};

}  // namespace

int runLineMode(const program::SessionOptions& options, std::istream& in, std::ostream& out,
                std::ostream& errors, bool colours) {
  program::LiveSetup setup;
  setup.input = &in;
  setup.makeScreen = [&out, &errors, colours](program::LiveSession& session) {
    return std::make_unique<LineScreen>(session, out, errors, colours);
  };
  program::LiveSession session(options, std::move(setup));
  return program::runTypedSession(session);
}

}  // namespace vantro::line
