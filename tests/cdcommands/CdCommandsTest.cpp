// The CD commands against a CD player whose answers and failures the test chooses: which calls
// each command makes, in which order and when, and what the room is told when a call fails.
#include "cdcommands/CdCommands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../support/BotOnSimClient.h"
#include "core/Bot.h"
#include "platform/Random.h"
#include "sim/SimClient.h"

namespace vantro::cd {
namespace {

// Answers as told; a call named in `failing` throws. Every call is noted with its loop time.
class ScriptedCdPlayer final : public CDPlayer {
 public:
  explicit ScriptedCdPlayer(platform::EventLoop& loop) : loop_(loop) {}

  std::vector<std::string> failing;
  std::vector<std::string> trackAnswers{"1"};
  std::vector<std::string> lengthAnswers{"47:12"};
  std::vector<int> countAnswers{12};
  std::vector<std::pair<std::string, double>> calls;

  void PlayCd() override { call("PlayCd"); }
  void StopCd() override { call("StopCd"); }
  void NextTrack() override { call("NextTrack"); }
  void PreviousTrack() override { call("PreviousTrack"); }
  std::string CurrentTrack() override { return next("CurrentTrack", trackAnswers); }
  void CloseDoor() override { call("CloseDoor"); }
  void OpenDoor() override { call("OpenDoor"); }
  std::string TotalLength() override { return next("TotalLength", lengthAnswers); }
  int TrackCount() override { return next("TrackCount", countAnswers); }

 private:
  void call(const std::string& name) {
    calls.emplace_back(name, loop_.now());
    if (std::find(failing.begin(), failing.end(), name) != failing.end()) throw CdFailed(name);
  }
  // The answers in turn, the last one over and over.
  template <typename T>
  T next(const std::string& name, const std::vector<T>& answers) {
    const std::size_t index = std::min(asked_[name]++, answers.size() - 1);
    call(name);
    return answers[index];
  }

  platform::EventLoop& loop_;
  std::map<std::string, std::size_t> asked_;
};

class CdCommandsTest : public testing_support::BotOnSimClient {
 protected:
  CdCommandsTest() {
    client.setScreenName("Me");
    client.addRoom("Lobby");
    client.start();
    noteShownLines(Shown::TextOnly);
    bot.form.Label24.Caption = ".";
    auto owned = std::make_unique<ScriptedCdPlayer>(loop);
    cd = owned.get();
    bot.form.CDPlayer1 = std::move(owned);
    cdcommands::bindCdCommands(bot);
  }

  // Runs the command and lets the room show its reply; returns the reply's text after the style.
  std::string run(const std::string& line) {
    shown.clear();
    bot.intake(bot.table2, "Me", line);
    loop.waitFor(1);
    if (shown.size() != 1) return "(" + std::to_string(shown.size()) + " lines)";
    const std::string& text = shown[0];
    const std::size_t styleEnd = text.rfind("<font face=>");
    return styleEnd == std::string::npos ? text : text.substr(styleEnd + 12);
  }

  std::vector<std::string> callNames() const {
    std::vector<std::string> names;
    for (const auto& [name, at] : cd->calls) names.push_back(name);
    return names;
  }

  ScriptedCdPlayer* cd = nullptr;
};

TEST_F(CdCommandsTest, EachCommandCallsThePlayerAndReplies) {
  struct Case {
    std::string line;
    std::vector<std::string> failing;
    std::vector<std::string> calls;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {".cd", {}, {"PlayCd", "CurrentTrack"}, " now playing track [1]"},
      {".cd", {"CurrentTrack"}, {"PlayCd", "CurrentTrack"}, " now playing track []"},
      {".cd", {"PlayCd"}, {"PlayCd", "CurrentTrack"}, " now playing track [1]"},
      {".nxt", {}, {"NextTrack", "CurrentTrack"}, " playing track [1]"},
      {".nxt", {"NextTrack", "CurrentTrack"}, {"NextTrack", "CurrentTrack"}, " playing track []"},
      {".prv", {}, {"PreviousTrack", "CurrentTrack"}, " playing track [1]"},
      {".cdstop", {}, {"StopCd", "CurrentTrack"}, " stopped playing track [1]"},
      {".cdstop now", {"StopCd"}, {"StopCd", "CurrentTrack"}, " stopped playing track [1]"},
      {".cdopen", {}, {"OpenDoor"}, " cd door [open]"},
      {".cdopen", {"OpenDoor"}, {"OpenDoor"}, " cd door [open]"},
      {".cdclose", {"CloseDoor"}, {"CloseDoor"}, " cd door [close]"},
      {".cdlen", {}, {"TotalLength", "TotalLength"}, " total cd lenght [47:12]"},
      {".cdlen", {"TotalLength"}, {"TotalLength", "TotalLength"}, " total cd lenght []"},
      {".track?", {}, {"TrackCount", "TrackCount"}, " theres [12] tracks"},
      {".track?", {"TrackCount"}, {"TrackCount", "TrackCount"}, " theres [] tracks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + (c.failing.empty() ? "" : ", failing " + c.failing[0]));
    cd->calls.clear();
    cd->failing = c.failing;
    EXPECT_EQ(run(c.line), c.reply);
    EXPECT_EQ(callNames(), c.calls);
  }
}

TEST_F(CdCommandsTest, TheSecondAnswerIsTheOneShown) {
  cd->lengthAnswers = {"1:00", "2:00"};
  cd->countAnswers = {3, 4};
  EXPECT_EQ(run(".cdlen"), " total cd lenght [2:00]");
  EXPECT_EQ(run(".track?"), " theres [4] tracks");
}

TEST_F(CdCommandsTest, ACountBeyondSixteenBitsIsNotShown) {
  cd->countAnswers = {70000};
  EXPECT_EQ(run(".track?"), " theres [] tracks");
  cd->countAnswers = {0};
  EXPECT_EQ(run(".track?"), " theres [0] tracks");
}

TEST_F(CdCommandsTest, NxtAsksAfterHalfASecondAndPrvAtOnce) {
  run(".nxt");
  ASSERT_EQ(cd->calls.size(), 2U);
  EXPECT_NEAR(cd->calls[1].second - cd->calls[0].second, 0.5, 1e-9);
  cd->calls.clear();
  run(".prv");
  ASSERT_EQ(cd->calls.size(), 2U);
  EXPECT_EQ(cd->calls[1].second, cd->calls[0].second);
}

TEST_F(CdCommandsTest, WithoutAPlayerEveryReplyHasEmptyBrackets) {
  bot.form.CDPlayer1.reset();
  cd = nullptr;
  EXPECT_EQ(run(".cd"), " now playing track []");
  EXPECT_EQ(run(".nxt"), " playing track []");
  EXPECT_EQ(run(".cdopen"), " cd door [open]");
  EXPECT_EQ(run(".cdlen"), " total cd lenght []");
  EXPECT_EQ(run(".track?"), " theres [] tracks");
}

}  // namespace
}  // namespace vantro::cd
