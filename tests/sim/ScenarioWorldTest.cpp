// The scripted world on its own: what it tells its listener, and when, as the user asks for rooms
// and the script moves people.
#include "sim/ScenarioWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"

namespace vantro::sim {
namespace {

using Told = std::vector<std::string>;

// Writes down every push as one line, with the loop time.
class Recorder : public WorldListener {
 public:
  // Keeps a reference, so the loop has to outlive the recorder.
  explicit Recorder(platform::EventLoop& loop) : loop_(loop) {}
  void lineSaid(const std::string& room, const std::string& name,
                const std::string& text) override {
    note(room + " | " + name + ": " + text);
  }
  void personJoined(const std::string& room, const std::string& name) override {
    note(room + " | joined " + name);
  }
  void personLeft(const std::string& room, const std::string& name) override {
    note(room + " | left " + name);
  }
  void userEntered(const std::string& room) override { note("entered " + room); }
  void roomRefused(const std::string& room) override { note("refused " + room); }
  // The push names only the kind, not what changed. Start, progress and end look the same in the
  // log, so tests read the details through world.transfer().
  void transferChanged(TransferKind kind) override {
    note(kind == TransferKind::Upload ? "upload changed" : "download changed");
  }

  // Grows in step with times: entry i of one belongs to entry i of the other.
  Told told;
  std::vector<double> times;

 private:
  // Both lists are written only here, which keeps them the same length.
  void note(const std::string& line) {
    told.push_back(line);
    times.push_back(loop_.now());
  }
  platform::EventLoop& loop_;
};

// Signing on is left to each test, because the rooms and members set up beforehand decide where
// the user starts.
class ScenarioWorldTest : public ::testing::Test {
 protected:
  // No event can be missed, since the listener is in place before a test touches the world.
  ScenarioWorldTest() { world.setListener(&recorder); }
  // The name goes in first, so that signing on has someone to put into a room.
  void signOnAs(const std::string& name) {
    world.setScreenName(name);
    world.signOn();
  }

  // The order of these three members matters: recorder and world are both built on the loop, and
  // the world, which is given the recorder's address, is destroyed before either. Recorded times
  // are this loop's virtual time, which lets tests compare them with computed values.
  platform::EventLoop loop{platform::ClockKind::Virtual};
  Recorder recorder{loop};
  ScenarioWorld world{loop};
};

// --- signing on ---------------------------------------------------------------------------------

TEST_F(ScenarioWorldTest, SigningOnPutsTheUserLastInTheFirstRoomNamed) {
  world.setRefusals("Full", 1);  // naming a room's refusals does not make it the user's room
  world.addMember("Bob", "Den");
  world.addRoom("Lobby");
  world.addMember("Me", "Den");  // the user listed by the script is moved to the end
  world.addMember("Ann", "Den");
  signOnAs("Me");
  // Den counts as named first although only a member's line mentioned it; Lobby was added after
  // it.
  EXPECT_EQ(world.userRoom(), "Den");
  EXPECT_EQ(world.peopleIn("Den"), (Told{"Bob", "Ann", "Me"}));
  EXPECT_EQ(world.peopleIn("Lobby"), Told{});
  EXPECT_TRUE(recorder.told.empty()) << "signing on is not news";
}

TEST_F(ScenarioWorldTest, WithoutRoomsTheUserSitsInTheLobby) {
  signOnAs("Me");
  // With no room named, "Lobby" is the fallback, and the user really is put into it.
  EXPECT_EQ(world.startingRoom(), "Lobby");
  EXPECT_EQ(world.userRoom(), "Lobby");
  EXPECT_EQ(world.peopleIn("Lobby"), Told{"Me"});
}

TEST_F(ScenarioWorldTest, NobodySignedOnIsInNoRoomAndCannotAskForOne) {
  world.addRoom("Den");
  signOnAs("");
  EXPECT_EQ(world.userRoom(), std::nullopt);
  world.askToEnter("Den");
  world.moveUserTo("Den");
  // Five seconds is far beyond the default delay, so silence afterwards means no late answer was
  // waiting in the loop either.
  loop.waitFor(5);
  EXPECT_TRUE(recorder.told.empty());
  EXPECT_EQ(world.peopleIn("Den"), Told{});
}

// --- asking for rooms ---------------------------------------------------------------------------

struct SpellingCase {
  std::string asked;
  std::string entered;  // as the world names it
};

// The fixture is a plain Test, so the parameter is mixed in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RoomSpelling : public ScenarioWorldTest,
                     public ::testing::WithParamInterface<SpellingCase> {};

TEST_P(RoomSpelling, AnySpellingOfAKnownRoomEntersItUnderItsOwnName) {
  // Added first so that the user starts here. None of the cases asks for Lobby, as a request for
  // the current room would give no event.
  world.addRoom("Lobby");
  world.addMember("Dana", "The Den");
  world.addRoom("Été");
  signOnAs("Me");
  world.askToEnter(GetParam().asked);
  // Waits exactly as long as the delay, so the loop must also run what falls due at the very end
  // of a wait.
  loop.waitFor(ScenarioWorld::kDefaultEnterDelay);
  EXPECT_EQ(recorder.told, Told{"entered " + GetParam().entered});
  EXPECT_EQ(world.userRoom(), GetParam().entered);
  // Looking people up ignores spelling in the same way as entering does.
  EXPECT_EQ(world.peopleIn(GetParam().asked), world.peopleIn(GetParam().entered));
}

// Blanks are ignored anywhere when matching, even inside a word, but a newly made room keeps its
// inner ones: "New  Room" still has two.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomSpelling,
    ::testing::Values(SpellingCase{"The Den", "The Den"}, SpellingCase{"the den", "The Den"},
                      SpellingCase{"THEDEN", "The Den"}, SpellingCase{"  t h e\tD e n ", "The Den"},
                      // Case beyond ASCII folds too.
                      SpellingCase{"ÉTÉ", "Été"}, SpellingCase{"été", "Été"},
                      // A name nobody used makes a room named as asked, blanks around it dropped.
                      SpellingCase{"  New  Room ", "New  Room"}));

TEST_F(ScenarioWorldTest, NamesBeyondAsciiAreKnownRooms) {
  world.addRoom("Été");
  signOnAs("Me");
  EXPECT_EQ(world.userRoom(), "Été");
  // A detour, because the user already sits in Été and asking for it there would change nothing.
  world.askToEnter("Lobby");
  loop.waitFor(1);
  world.askToEnter("éTÉ");
  loop.waitFor(1);
  EXPECT_EQ(recorder.told, (Told{"entered Lobby", "entered Été"}));
}

struct DelayCase {
  std::optional<double> set;  // nullopt: the default
  double expected;
};

class EnterDelay : public ScenarioWorldTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(EnterDelay, TheUserIsMovedOnlyOnceTheDelayHasPassed) {
  // Left alone for the nullopt case, which therefore tests the built-in default of 0.2.
  if (GetParam().set) world.setEnterDelay(*GetParam().set);
  signOnAs("Me");
  // Starting from 1.0 shows that the delay runs from the request, not from the loop's beginning.
  // With a delay of 1.5 the user is still outside at 2.485 and enters at 2.5.
  loop.waitUntil(1.0);
  world.askToEnter("Den");
  // Holds for a delay of zero too: the move waits for the loop to run and does not happen inside
  // askToEnter.
  EXPECT_EQ(world.userRoom(), "Lobby");
  // With a zero delay there is no moment before the entry to look at.
  if (GetParam().expected > 0) {
    loop.waitUntil(1.0 + GetParam().expected * 0.99);
    EXPECT_TRUE(recorder.told.empty()) << "entered before the delay";
    EXPECT_EQ(world.userRoom(), "Lobby");
  }
  loop.waitUntil(1.0 + GetParam().expected);
  ASSERT_EQ(recorder.told, Told{"entered Den"});
  // Compared with a small tolerance, as the sum of such fractions may be rounded.
  EXPECT_DOUBLE_EQ(recorder.times[0], 1.0 + GetParam().expected);
  EXPECT_EQ(world.peopleIn("Lobby"), Told{});
  EXPECT_EQ(world.peopleIn("Den"), Told{"Me"});
}

INSTANTIATE_TEST_SUITE_P(Cases, EnterDelay,
                         ::testing::Values(DelayCase{std::nullopt, 0.2}, DelayCase{1.5, 1.5},
                                           DelayCase{0.0, 0.0}));

TEST_F(ScenarioWorldTest, AFullRoomRefusesAtOnceAndTheNextAttemptGetsInAfterTheDelay) {
  world.addRoom("Lobby");
  world.setRefusals("Den", 2);
  signOnAs("Me");
  world.askToEnter("Den");
  world.askToEnter("DEN");  // the count is the room's, whatever the spelling
  // Checked before the loop has run at all: a refusal is told inside askToEnter, unlike an entry.
  EXPECT_EQ(recorder.told, (Told{"refused Den", "refused Den"}));
  EXPECT_EQ(recorder.times, (std::vector<double>{0.0, 0.0}));
  loop.waitFor(5);
  EXPECT_EQ(world.userRoom(), "Lobby") << "a refused user stays where he was";
  // Both refusals are used up, so this third request is granted. It is made at 5.0 and answered at
  // 5.2.
  world.askToEnter("den");
  loop.waitFor(5);
  EXPECT_EQ(recorder.told, (Told{"refused Den", "refused Den", "entered Den"}));
  EXPECT_DOUBLE_EQ(recorder.times[2], 5.0 + ScenarioWorld::kDefaultEnterDelay);
}

TEST_F(ScenarioWorldTest, AskingForTheRoomTheUserIsInChangesNothing) {
  world.addMember("Ann", "Lobby");
  // Makes the silence below telling: if the request got as far as the refusal count, "refused
  // Lobby" would be recorded.
  world.setRefusals("Lobby", 1);
  signOnAs("Me");
  world.askToEnter(" lobby");
  world.moveUserTo("LOBBY");
  loop.waitFor(5);
  EXPECT_TRUE(recorder.told.empty());
  EXPECT_EQ(world.peopleIn("Lobby"), (Told{"Ann", "Me"}));
}

TEST_F(ScenarioWorldTest, TwoAddressesForOneRoomEnterItOnce) {
  signOnAs("Me");
  world.askToEnter("Den");
  // The user is still in Lobby at this point, so comparing with the current room at the time of
  // asking cannot catch the repeat. The second answer has to come to nothing later on.
  world.askToEnter("den");
  loop.waitFor(5);
  EXPECT_EQ(recorder.told, Told{"entered Den"});
  EXPECT_EQ(world.peopleIn("Den"), Told{"Me"});
}

TEST_F(ScenarioWorldTest, AnAnswerOnItsWayWhenTheWorldGoesDoesNothing) {
  // Lives on the heap so that it can be destroyed while the loop and the recorder go on.
  auto shortLived = std::make_unique<ScenarioWorld>(loop);
  shortLived->setListener(&recorder);
  shortLived->setScreenName("Me");
  shortLived->signOn();
  shortLived->askToEnter("Den");
  // The entry is still pending here. The loop then runs past its due time, so a callback that
  // touched the world without checking would use freed memory.
  shortLived.reset();
  loop.waitFor(5);
  EXPECT_TRUE(recorder.told.empty());
}

// --- what happens in the user's room ------------------------------------------------------------

TEST_F(ScenarioWorldTest, LinesJoinsAndLeavesHappenInTheUsersRoom) {
  world.addRoom("Lobby");
  world.addMember("Bob", "Lobby");
  world.addMember("Dana", "Den");
  signOnAs("Me");
  // No room is passed: the script's people act wherever the user is at that moment, here Lobby,
  // the first room named.
  world.memberSays("Bob", "hi");
  world.memberSays("OnlineHost", "Carol has entered the room.");  // need not be a member
  world.memberJoins("Carol");
  world.memberLeaves("Bob");
  // Not in the room, so nothing is told.
  world.memberLeaves("Nobody");
  world.addMember("Eve", "Den");  // another room: no news
  // The user's own line comes back through the listener like anyone else's, under his screen name.
  world.say("hello");
  // Unlike askToEnter this takes effect at once, so Dana's line below is already heard in Den
  // without any wait.
  world.moveUserTo("Den");
  world.memberSays("Dana", "welcome");
  EXPECT_EQ(recorder.told,
            (Told{"Lobby | Bob: hi", "Lobby | OnlineHost: Carol has entered the room.",
                  "Lobby | joined Carol", "Lobby | left Bob", "Lobby | Me: hello", "entered Den",
                  "Den | Dana: welcome"}));
  EXPECT_EQ(world.peopleIn("Lobby"), Told{"Carol"});
  // Eve was added without news but is in the list; the user comes last because he arrived last.
  EXPECT_EQ(world.peopleIn("Den"), (Told{"Dana", "Eve", "Me"}));
}

TEST_F(ScenarioWorldTest, AfterLeavingHisRoomTheUserHearsNothing) {
  world.addMember("Bob", "Lobby");
  signOnAs("Me");
  world.leaveRoom();
  // Leaving is itself silent and differs from signing off: the name is kept, so he can ask for a
  // room later.
  EXPECT_EQ(world.userRoom(), std::nullopt);
  EXPECT_EQ(world.peopleIn("Lobby"), Told{"Bob"});
  world.memberSays("Bob", "anyone?");
  world.say("lost");
  world.memberJoins("Carol");
  // With no current room this does nothing at all, rather than changing a list unheard. Bob is
  // still in Lobby at the end of the test, and Carol never got in.
  world.memberLeaves("Bob");
  EXPECT_TRUE(recorder.told.empty());
  // And he can come back.
  world.askToEnter("Lobby");
  loop.waitFor(1);
  EXPECT_EQ(recorder.told, Told{"entered Lobby"});
  EXPECT_EQ(world.peopleIn("Lobby"), (Told{"Bob", "Me"}));
}

TEST_F(ScenarioWorldTest, IgnoringIsByTheExactName) {
  // Names of people are matched strictly, while room names are matched without regard to case and
  // blanks.
  world.setIgnored("Bob", true);
  EXPECT_TRUE(world.isIgnored("Bob"));
  EXPECT_FALSE(world.isIgnored("bob"));
  EXPECT_FALSE(world.isIgnored("Bobby"));
  world.setIgnored("Bob", false);
  // Lifting it a second time does no harm.
  world.setIgnored("Bob", false);
  EXPECT_FALSE(world.isIgnored("Bob"));
}

// --- transfers ---------------------------------------------------------------------------------

TEST_F(ScenarioWorldTest, TransfersRunOneOfEachKindAndTellEveryChange) {
  world.setTransferPercent(TransferKind::Upload, 10);  // nothing under way: nothing happens
  world.endTransfer(TransferKind::Download);
  EXPECT_TRUE(recorder.told.empty());

  world.startTransfer(TransferKind::Upload, "a.mp3");
  world.startTransfer(TransferKind::Download, "b.zip");
  world.setTransferPercent(TransferKind::Upload, 40);
  world.setTransferTime(TransferKind::Upload, "About 2 minutes remaining.");
  // A copy taken at this point; later changes to the transfer do not show in it.
  const auto upload = world.transfer(TransferKind::Upload);
  ASSERT_TRUE(upload);
  EXPECT_EQ(upload->file, "a.mp3");
  EXPECT_EQ(upload->percent, 40);
  EXPECT_EQ(upload->timeLine, "About 2 minutes remaining.");
  const auto download = world.transfer(TransferKind::Download);
  ASSERT_TRUE(download);
  EXPECT_EQ(download->percent, std::nullopt) << "unknown until the client measured it";
  EXPECT_EQ(download->timeLine, "Calculating Transfer Time");

  // A second upload ends the first: its window goes and a new one comes.
  world.startTransfer(TransferKind::Upload, "c.mp3");
  EXPECT_EQ(world.transfer(TransferKind::Upload)->file, "c.mp3");
  // The new upload starts from nothing and does not inherit the 40 of the one it replaced.
  EXPECT_EQ(world.transfer(TransferKind::Upload)->percent, std::nullopt);
  world.endTransfer(TransferKind::Upload);
  EXPECT_EQ(world.transfer(TransferKind::Upload), std::nullopt);
  // Seven pushes: one for each of the two starts, one for the percent, one for the time line, two
  // when c.mp3 replaces a.mp3 (an end and a start), and one for the final end. The calls made
  // before anything was under way add none.
  EXPECT_EQ(recorder.told,
            (Told{"upload changed", "download changed", "upload changed", "upload changed",
                  "upload changed", "upload changed", "upload changed"}));
}

}  // namespace
}  // namespace vantro::sim
