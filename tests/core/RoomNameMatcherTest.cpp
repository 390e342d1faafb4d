// The room-name matcher on the simulated client, in virtual time.
#include "core/RoomNameMatcher.h"

#include <gtest/gtest.h>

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

class RoomNameMatcherTest : public testing_support::BotOnSimClient {
 protected:
  RoomNameMatcherTest() {
    client.setScreenName("Me");
    client.addRoom("Lobby");
    for (const char* name : {"Bobby", "Alice", "bob", "Carol"}) client.addMember(name, "Lobby");
    client.start();
  }

  RoomNameMatcher matcher{bot};
};

TEST_F(RoomNameMatcherTest, KeepsTheRoomsPeopleAndFindsTheLastHoldingThePartialName) {
  EXPECT_EQ(bot.form.Text1.Text, "Text1");
  EXPECT_EQ(bot.form.Text2.Text, "Text2");
  loop.waitFor(0.7);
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
    matcher.lookFor(c.partial);
    EXPECT_EQ(bot.form.Text1.Text, c.partial);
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
    matcher.lookFor(c.partial);
    EXPECT_EQ(bot.form.Text2.Text, c.found) << c.partial;
  }
}

TEST_F(RoomNameMatcherTest, RestsWhileNothingChangesAndStillSeesNewPeople) {
  loop.waitFor(5.0);
  EXPECT_TRUE(matcher.resting());
  const std::uint64_t before = loop.busyPumps();
  loop.waitFor(60.0);
  // A look every five seconds (the room lookup lets the other timer run inside the first).
  EXPECT_LE(loop.busyPumps() - before, 2u * 13u);

  // Resting, it still notices a newcomer within one of its slower looks.
  client.memberJoins("Dora");
  const double joinedAt = loop.now();
  EXPECT_TRUE(loop.waitUntil(joinedAt + 60, [this] {
    return !bot.form.List9.items().empty() && bot.form.List9.items().back() == "Dora";
  }));
  EXPECT_LE(loop.now() - joinedAt, RoomNameMatcher::kRestingTickSeconds + 0.001);

  // Asking wakes it and answers at once, whatever its rhythm.
  loop.waitFor(5.0);
  ASSERT_TRUE(matcher.resting());
  client.memberJoins("Eve");
  matcher.lookFor("ev");
  EXPECT_EQ(bot.form.Text2.Text, "Eve");
  EXPECT_FALSE(matcher.resting());
}

TEST_F(RoomNameMatcherTest, WithoutARoomTheListStaysEmptyAndTheFoundNameStays) {
  matcher.lookFor("carol");
  ASSERT_EQ(bot.form.Text2.Text, "Carol");
  client.enterRoom("Empty");
  loop.waitFor(2.0);
  EXPECT_TRUE(bot.form.List9.items().empty());
  matcher.lookFor("");
  EXPECT_EQ(bot.form.Text2.Text, "Carol");
}

}  // namespace
}  // namespace vantro::core
