// The room-name matcher on the simulated client, in virtual time.
#include "core/RoomNameMatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../support/BotOnSimClient.h"
#include "core/Bot.h"
#include "platform/MessageBoxes.h"
#include "platform/Random.h"
#include "sim/SimClient.h"

namespace vantro::core {
namespace {

using namespace platform;
using Names = std::vector<std::string>;

constexpr double kTick = RoomNameMatcher::kTickSeconds;

class RoomNameMatcherTest : public testing_support::BotOnSimClient {
 protected:
  RoomNameMatcherTest() {
    client.setScreenName("Me");
    client.addRoom("Lobby");
    for (const char* name : {"Bobby", "Alice", "bob", "Carol"}) client.addMember(name, "Lobby");
    client.start();
  }

  // Runs up to just after the next look of both timers.
  void untilNextLook() {
    const double ticks = std::floor((loop.now() - madeAt) / kTick + 1e-9) + 1;
    loop.waitUntil(madeAt + ticks * kTick + 1e-6);
  }
  // Runs until `condition` holds; the loop time it first held.
  double timeWhen(const std::function<bool()>& condition) {
    EXPECT_TRUE(loop.waitUntil(loop.now() + 600, condition));
    return loop.now();
  }
  // Whether `time` is a whole number of ticks after the matcher was made.
  bool onTheBeat(double time) const {
    const double ticks = (time - madeAt) / kTick;
    return std::abs(ticks - std::round(ticks)) < 1e-6;
  }
  bool listed(const std::string& name) const {
    for (const std::string& person : bot.form.List9.items()) {
      if (person == name) return true;
    }
    return false;
  }

  const double madeAt = loop.now();
  RoomNameMatcher matcher{bot};
};

TEST_F(RoomNameMatcherTest, KeepsTheRoomsPeopleAndFindsTheLastHoldingThePartialName) {
  EXPECT_EQ(bot.form.Text1.Text, "Text1");
  EXPECT_EQ(bot.form.Text2.Text, "Text2");
  untilNextLook();
  // The user is left out.
  EXPECT_EQ(bot.form.List9.items(), (Names{"Bobby", "Alice", "bob", "Carol"}));
  EXPECT_EQ(bot.form.Text2.Text, "Text2");  // nobody holds "Text1"

  struct Case {
    std::string partial;
    std::string found;
  };
  const std::vector<Case> cases = {
      {"BOB", "bob"},     // the last one holding it, without regard to case
      {"ali", "Alice"},   //
      {"zed", "Alice"},   // no match: the name found before stays
      {"", "Carol"},      // an empty partial name is held by everyone: the last entry
      {"obby", "Bobby"},  //
  };
  for (const Case& c : cases) {
    bot.form.Text1.Text = c.partial;
    untilNextLook();
    EXPECT_EQ(bot.form.Text2.Text, c.found) << c.partial;
  }
}

TEST_F(RoomNameMatcherTest, ComparesNamesLowerCased) {
  client.memberJoins("Straße");
  client.memberJoins("ZOË");
  struct Case {
    std::string partial;
    std::string found;
  };
  const std::vector<Case> cases = {
      {"STRAßE", "Straße"},
      {"zoë", "ZOË"},
      {"strasse", "ZOË"},  // a sharp s lower-cases to itself, not "ss": the name found stays
      {"ß", "Straße"},
  };
  for (const Case& c : cases) {
    bot.form.Text1.Text = c.partial;
    loop.waitFor(kTick);
    EXPECT_EQ(bot.form.Text2.Text, c.found) << c.partial;
  }
}

TEST_F(RoomNameMatcherTest, LooksEvery667MillisecondsFromStartUpAndNeverRests) {
  // A new partial name waits for the next look: nothing matches it at once.
  loop.waitFor(0.1);
  bot.form.Text1.Text = "ali";
  EXPECT_EQ(bot.form.Text2.Text, "Text2");
  const double matched = timeWhen([this] { return bot.form.Text2.Text == "Alice"; });
  EXPECT_NEAR(matched, madeAt + kTick, 1e-6);

  // However long nothing changes, the next change is seen at the next beat.
  loop.waitFor(600.3);
  const double joined = loop.now();
  client.memberJoins("Dora");
  const double seen = timeWhen([this] { return listed("Dora"); });
  EXPECT_GT(seen, joined);
  EXPECT_LE(seen - joined, kTick + 1e-6);
  EXPECT_TRUE(onTheBeat(seen)) << seen;

  loop.waitFor(1234.5);
  const double left = loop.now();
  client.memberLeaves("Alice");
  const double gone = timeWhen([this] { return !listed("Alice"); });
  EXPECT_LE(gone - left, kTick + 1e-6);
  EXPECT_TRUE(onTheBeat(gone)) << gone;
}

// A look that finds the room as before does nothing, so what it must still do is checked here:
// the people, the partial name and the found name each changing alone.
TEST_F(RoomNameMatcherTest, MatchesAgainWhenOnlyOneOfItsInputsChanged) {
  bot.form.Text1.Text = "bob";
  untilNextLook();
  ASSERT_EQ(bot.form.Text2.Text, "bob");

  // The found name changed by someone else (a successful imm resets it): matched again.
  bot.form.Text2.Text = "";
  untilNextLook();
  EXPECT_EQ(bot.form.Text2.Text, "bob");

  // One leaves and another comes between two looks: as many people as before, not the same.
  bot.form.Text1.Text = "o";
  untilNextLook();
  ASSERT_EQ(bot.form.Text2.Text, "Carol");
  loop.waitFor(0.1);
  client.memberLeaves("Carol");
  client.memberJoins("Otto");
  untilNextLook();
  EXPECT_EQ(bot.form.List9.items(), (Names{"Bobby", "Alice", "bob", "Otto"}));
  EXPECT_EQ(bot.form.Text2.Text, "Otto");

  // The same name typed again after another: matched again.
  bot.form.Text1.Text = "ali";
  untilNextLook();
  ASSERT_EQ(bot.form.Text2.Text, "Alice");
  bot.form.Text1.Text = "o";
  untilNextLook();
  EXPECT_EQ(bot.form.Text2.Text, "Otto");
}

TEST_F(RoomNameMatcherTest, WithoutARoomTheListStaysEmptyAndTheFoundNameStays) {
  bot.form.Text1.Text = "carol";
  untilNextLook();
  ASSERT_EQ(bot.form.Text2.Text, "Carol");
  client.enterRoom("Empty");
  loop.waitFor(2.0);
  EXPECT_TRUE(bot.form.List9.items().empty());
  bot.form.Text1.Text = "";
  untilNextLook();
  EXPECT_EQ(bot.form.Text2.Text, "Carol");

  // Back among people, the next look finds them.
  client.enterRoom("Lobby");
  loop.waitFor(2.0);
  EXPECT_EQ(bot.form.List9.items(), (Names{"Bobby", "Alice", "bob", "Carol"}));
}

}  // namespace
}  // namespace vantro::core
