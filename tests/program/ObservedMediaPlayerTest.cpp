#include "program/ObservedMediaPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "media/VirtualMediaPlayer.h"
#include "platform/EventLoop.h"
#include "sim/QuotedText.h"
#include "sim/SilentMp3.h"

namespace vantro::program {
namespace {

using platform::testutil::TempFolder;

class ObservedMediaPlayerTest : public testing::Test {
 protected:
  ObservedMediaPlayerTest() {
    EXPECT_TRUE(sim::writeSilentMp3(song_, 2));
    folder_.put("notes.mp3", "not music");
  }

  std::string quoted(const std::string& path) { return sim::quotedWord(path); }

  TempFolder folder_;
  const std::string song_ = (folder_ / "song.mp3").string();
  const std::string text_ = (folder_ / "notes.mp3").string();
  platform::EventLoop loop_{platform::ClockKind::Virtual};
  std::vector<std::string> events_;
  ObservedMediaPlayer player_{std::make_unique<media::VirtualMediaPlayer>(loop_),
                              [this](const std::string& event) { events_.push_back(event); }};
};

// Every call the player took is told with the file it concerns; a refused load is told too,
// since it closes what was loaded; other refusals tell nothing.
TEST_F(ObservedMediaPlayerTest, TellsWhatThePlayerTookAndEveryRefusedLoad) {
  const std::string song = song_;
  const std::string text = text_;
  const std::string missing = (folder_ / "gone.mp3").string();
  const std::vector<std::pair<std::function<void()>, std::vector<std::string>>> steps = {
      {[&] { player_.setFileName(song); }, {"load " + quoted(song)}},
      {[&] { player_.Play(); }, {"play " + quoted(song)}},
      {[&] { player_.Pause(); }, {"pause " + quoted(song)}},
      {[&] { player_.Stop(); }, {"stop " + quoted(song)}},
      {[&] { player_.setVolume(-300); }, {"volume -300"}},
      {[&] { player_.setMute(true); }, {"mute on"}},
      {[&] { EXPECT_THROW(player_.setVolume(5), media::MediaRefused); }, {}},
      {[&] { EXPECT_THROW(player_.setFileName(text), media::MediaRefused); },
       {"refuse " + quoted(text)}},
      {[&] { EXPECT_THROW(player_.Play(), media::MediaRefused); }, {}},
      {[&] { EXPECT_THROW(player_.setFileName(missing), media::MediaRefused); },
       {"refuse " + quoted(missing)}},
      {[&] { player_.setFileName(""); }, {"load \"\""}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    events_.clear();
    steps[i].first();
    EXPECT_EQ(events_, steps[i].second);
  }
  EXPECT_EQ(player_.FileName(), "");
  EXPECT_EQ(player_.Duration(), -1);
}

TEST_F(ObservedMediaPlayerTest, PassesTheEndOnFromThePlayerItWraps) {
  int ends = 0;
  player_.DVDNotify = [&](int code, int, int) { ends += code == media::kNotifyComplete; };
  player_.setFileName(song_);
  player_.Play();
  loop_.waitFor(3);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(player_.CurrentPosition(), player_.Duration());
}

}  // namespace
}  // namespace vantro::program
