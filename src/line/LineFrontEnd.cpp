#include "line/LineFrontEnd.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/TerminalMessageBoxes.h"
#include "program/HtmlToTerminal.h"
#include "program/LiveSession.h"
#include "program/TypedRun.h"

namespace vantro::line {

namespace {

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;

// Message boxes asked in the terminal. While a box waits for its answer, a line typed that
// answers it goes to the box instead of the room, and every other line goes to the room as
// always, in the order typed; a preset answer needs no line at all.
class TerminalPrompts : public platform::MessageBoxes {
 public:
  TerminalPrompts(platform::EventLoop& loop, std::ostream& out)
      : loop_(loop), out_(out), boxes_([this] { return nextLine(); }, out) {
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
    if (lines_.empty()) return std::nullopt;
    std::string line = lines_.front();
    lines_.pop_front();
    return line;
  }

  platform::EventLoop& loop_;
  std::ostream& out_;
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
  LineScreen(program::LiveSession& session, std::ostream& out, bool colours)
      : session_(session), out_(out), colours_(colours), prompts_(session.loop(), out) {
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
    out_ << name << ": " << program::htmlToTerminal(text, colours_) << '\n' << std::flush;
  }
  bool takeLine(const std::string& line) override {
    if (!prompts_.waiting()) return false;
    prompts_.answerWith(line);
    return true;
  }
  void inputEnded() override { prompts_.inputEnded(); }

 private:
  program::LiveSession& session_;
  std::ostream& out_;
  bool colours_;
  TerminalPrompts prompts_;
};

}  // namespace

int runLineMode(const program::SessionOptions& options, std::istream& in, std::ostream& out,
                bool colours) {
  program::LiveSetup setup;
  setup.input = &in;
  setup.makeScreen = [&out, colours](program::LiveSession& session) {
    return std::make_unique<LineScreen>(session, out, colours);
  };
  program::LiveSession session(options, std::move(setup));
  return program::runTypedSession(session);
}

}  // namespace vantro::line
