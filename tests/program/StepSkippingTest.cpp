// Every command and timer runs as a list of steps: a step that fails is skipped and the next one
// runs. Here the jukebox's player refuses every call, yet each command still gets to its reply,
// and the display timers that fail on every tick stop nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "../support/Transcript.h"
#include "media/MediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/MessageBoxes.h"
#include "platform/Processes.h"
#include "platform/Random.h"
#include "platform/WindowSystem.h"
#include "program/BotProgram.h"
#include "sim/SilentMp3.h"
#include "sim/SimClient.h"

namespace vantro::program {
namespace {

using platform::testutil::TempFolder;
using testing_support::shownReply;

// A player that refuses everything, readings included.
class RefusingPlayer final : public media::MediaPlayer {
 public:
  void setFileName(const std::string&) override { refuse(); }
  std::string FileName() const override { refuse(); }
  void Play() override { refuse(); }
  void Pause() override { refuse(); }
  void Stop() override { refuse(); }
  double Duration() const override { refuse(); }
  double CurrentPosition() const override { refuse(); }
  void setCurrentPosition(double) override { refuse(); }
  void setVolume(int) override { refuse(); }
  int Volume() const override { refuse(); }
  void setMute(bool) override { refuse(); }
  bool Mute() const override { refuse(); }

 private:
  [[noreturn]] static void refuse() { throw media::MediaRefused("refused"); }
};

class YesBoxes : public platform::MessageBoxes {
 public:
  platform::MessageBoxAnswer show(const std::string&, const std::string&,
                                  platform::MessageBoxButtons buttons,
                                  platform::MessageBoxIcon) override {
    return buttons == platform::MessageBoxButtons::Ok ? platform::MessageBoxAnswer::Ok
                                                      : platform::MessageBoxAnswer::Yes;
  }
};

TEST(StepSkipping, EveryCommandGetsToItsReplyWhenThePlayerRefusesEverything) {
  TempFolder home;
  ASSERT_TRUE(sim::writeSilentMp3(home.path() / "music" / "Band - Tune.mp3", 4));
  home.put("dIr3.ini",
           "[trig]\r\ntig=.\r\n[dIr3dir]\r\ndir=" + (home.path() / "music").string() + "\r\n");

  platform::EventLoop loop(platform::ClockKind::Virtual);
  platform::WindowSystem windows(loop);
  platform::Processes processes;
  sim::SimClient client(loop, windows, processes);
  client.setScreenName("Me");
  client.start();
  std::vector<std::string> lines;
  client.onRoomLine = [&lines](const std::string&, const std::string& name,
                               const std::string& text) {
    if (text.starts_with("<font")) lines.push_back(name + ": " + text);
  };
  YesBoxes boxes;
  platform::Random random(1);
  BotProgram program({loop, windows, processes, boxes, random, home.path(), {}},
                     std::make_unique<RefusingPlayer>());
  program.start();
  loop.waitFor(1.0);
  lines.clear();

  for (const char* command :
       {".play tune", ".song?", ".pause", ".len", ".vol 50", ".mute", ".length tune", ".stop"}) {
    client.userSends(command);
    loop.waitFor(1.5);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       shownReply(" now playing [Tune] Artist: [Band]"),
                       // The displays never move, so the announcer sees the song as ended.
                       shownReply(" finished playing [Tune] Artist: [Band]"),
                       shownReply(" [Tune] Artist: [Band] is playing"),
                       shownReply(" paused [Tune] Artist: [Band]"),
                       shownReply("length of mp3  [0:0]"),
                       shownReply(" error: type in a number 1-100"),
                       shownReply("[Tune] Artist [Band] is now mute"),
                       shownReply("length of [Tune] artist: [Band] is 0:0"),
                       shownReply(" stoped [Tune] Artist: [Band]"),
                   }));
}

}  // namespace
}  // namespace vantro::program
