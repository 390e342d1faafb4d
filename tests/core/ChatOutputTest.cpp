#include "core/ChatOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Form1.h"
#include "sim/SimClient.h"

namespace vantro::core {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

TEST(StyledLine, PutsTheAsciiPartAndTheTextInTheirFontsAndColours) {
  Form1 form;
  form.Label12.Caption = "Arial";
  form.Label9.Caption = "ff0000";
  form.Label4.Caption = "-=[";
  form.Label10.Caption = "00ff00";
  form.Label7.Caption = "Tahoma";
  // Label1 and Label24 are no part of the line.
  form.Label1.Caption = "handle";
  form.Label24.Caption = ".";
  EXPECT_EQ(StyledLine(form, "now playing <b>x</b>"),
            "<font face=Arial><font color=#ff0000>-=[<font color=#00ff00> </font>"
            "<font face=Tahoma>now playing <b>x</b>");
}

TEST(StyledLine, KeepsTheWholeSkeletonWhenEveryStyleIsEmpty) {
  const Form1 form;
  EXPECT_EQ(StyledLine(form, "hi"),
            "<font face=><font color=#><font color=#> </font><font face=>hi");
  EXPECT_EQ(StyledLine(form, ""), "<font face=><font color=#><font color=#> </font><font face=>");
}

TEST(ReplaceAll, ReplacesEachOccurrenceOnceLeftToRight) {
  struct Case {
    std::string text;
    std::string find;
    std::string replacement;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"a b c", " ", "_", "a_b_c"},
      {"   ", " ", "", ""},
      {"", " ", "x", ""},
      {"abc", "", "x", "abc"},
      {"", "", "x", ""},
      {"aa", "a", "aa", "aaaa"},
      {"abab", "ab", "xaby", "xabyxaby"},
      {"aaa", "aa", "b", "ba"},                // left to right, matches do not overlap
      {"Song.MP3", "mp3", "wav", "Song.MP3"},  // case counts
      {"no match", "zz", "y", "no match"},
      {"%20x%20", "%20", " ", " x "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement), c.result)
        << "\"" << c.text << "\" \"" << c.find << "\" -> \"" << c.replacement << "\"";
  }
}

// A loop, its windows and the simulated client, with every room line recorded with its time.
class ChatOutputTest : public ::testing::Test {
 protected:
  ChatOutputTest() {
    client.onRoomLine = [this](const std::string&, const std::string& name,
                               const std::string& text) {
      lines.push_back(name + ": " + text);
      lineTimes.push_back(loop.now());
    };
  }

  void startSignedOn(const std::string& screenName = "Me") {
    client.setScreenName(screenName);
    client.addRoom("Lobby");
    client.start();
  }

  // The room's two text controls and the client's other windows, but only four icons.
  HWND addDecoyRoom(const std::string& caption) {
    const HWND decoy = windows.createWindow("AOL Child", caption, client.mdiClient(), 0);
    windows.createWindow("RICHCNTL", "", decoy, 0);
    windows.createWindow("RICHCNTL", "", decoy, 0);
    windows.createWindow("_AOL_Listbox", "", decoy, 0);
    for (int i = 0; i < 4; ++i) windows.createWindow("_AOL_Icon", "", decoy, 0);
    windows.createWindow("_AOL_Static", caption, decoy, 0);
    return decoy;
  }

  EventLoop loop{ClockKind::Virtual};
  WindowSystem windows{loop};
  Processes processes;
  sim::SimClient client{loop, windows, processes};
  client::ClientWindows clientWindows{loop, windows, processes};
  ChatOutput chat{loop, windows, clientWindows};
  std::vector<std::string> lines;
  std::vector<double> lineTimes;
};

TEST_F(ChatOutputTest, SendChatShowsTheLineAfterTheClientsLatency) {
  client.setLatency(0.25);
  startSignedOn();
  chat.SendChat("hello there");
  EXPECT_EQ(lines, Lines{"Me: hello there"});
  ASSERT_EQ(lineTimes.size(), 1u);
  EXPECT_DOUBLE_EQ(lineTimes[0], 0.25);
  EXPECT_DOUBLE_EQ(loop.now(), 0.25);
  EXPECT_EQ(client.room()->inputText(), "");
}

TEST_F(ChatOutputTest, SendChatPutsBackWhatTheUserHadTyped) {
  startSignedOn();
  client.userTypes("half a li");
  chat.SendChat("the reply");
  EXPECT_EQ(client.room()->inputText(), "half a li");
  loop.waitFor(5.0);
  // The half line stays in the box; it never goes out by itself.
  EXPECT_EQ(lines, Lines{"Me: the reply"});
  EXPECT_EQ(client.room()->inputText(), "half a li");
}

TEST_F(ChatOutputTest, SendChatWithoutARoomReturnsAtOnce) {
  client.start();  // nobody signed on: no welcome window, no room
  chat.SendChat("anyone?");
  EXPECT_DOUBLE_EQ(loop.now(), 0.0);
  loop.waitFor(5.0);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ChatOutputTest, SendChatWithoutAnyClientReturnsAtOnce) {
  chat.SendChat("anyone?");
  EXPECT_DOUBLE_EQ(loop.now(), 0.0);
  EXPECT_EQ(clientWindows.FindChatRoom(), 0u);
}

TEST_F(ChatOutputTest, SendChatGivesUpOnAClientThatNeverTakesTheLine) {
  client.setLatency(1000.0);
  startSignedOn();
  chat.setSendBound(30.0);
  int ticks = 0;
  Timer timer(
      loop, 1.0, [&] { ++ticks; }, true);

  chat.SendChat("lost");
  EXPECT_DOUBLE_EQ(loop.now(), 30.0);
  EXPECT_EQ(ticks, 30);  // the loop ran all the while

  // The program goes on: the next line goes out once the client answers again.
  client.setLatency(0.5);
  chat.SendChat("next");
  EXPECT_DOUBLE_EQ(loop.now(), 30.5);
  loop.waitFor(2000.0);
  EXPECT_EQ(lines, Lines{"Me: next"});
}

TEST_F(ChatOutputTest, GivingUpNeverLeavesTheDraftWhereAPendingEnterTakesIt) {
  // The client is slower than the bound: it takes each Enter long after SendChat gave up.
  client.setLatency(40.0);
  startSignedOn();
  chat.setSendBound(5.0);
  client.userTypes("half a thought");

  chat.SendChat("the reply");
  EXPECT_DOUBLE_EQ(loop.now(), 5.0);
  EXPECT_EQ(client.room()->inputText(), "");
  loop.waitFor(100.0);
  // Neither the draft nor the given-up reply reached the room.
  EXPECT_TRUE(lines.empty());

  // Once the client takes a line again, the draft is back in the box, and stays there.
  client.setLatency(0.5);
  chat.SendChat("next");
  EXPECT_EQ(lines, Lines{"Me: next"});
  EXPECT_EQ(client.room()->inputText(), "half a thought");
  loop.waitFor(10.0);
  EXPECT_EQ(lines, Lines{"Me: next"});
}

TEST_F(ChatOutputTest, GivingUpDuringAnotherRepliesWaitKeepsTheProgramsLinesOutOfTheDraft) {
  client.setLatency(40.0);
  startSignedOn();
  chat.setSendBound(5.0);
  client.userTypes("my draft");
  // An inner reply starts while the outer one waits: its "unsent text" is the outer line.
  loop.postDelayed(1.0, [&] { chat.SendChat("inner"); });
  chat.SendChat("outer");
  EXPECT_EQ(client.room()->inputText(), "");
  loop.waitFor(100.0);
  EXPECT_TRUE(lines.empty());
  client.setLatency(0.5);
  chat.SendChat("next");
  EXPECT_EQ(lines, Lines{"Me: next"});
  // The user's draft comes back; no line of the program's is handed to the user as a draft.
  EXPECT_EQ(client.room()->inputText(), "my draft");
}

TEST_F(ChatOutputTest, RecognisesItsOwnLinesOnceEach) {
  startSignedOn();
  EXPECT_FALSE(chat.takeProgramLine("Me", "never typed"));
  chat.SendChat("mine");
  chat.SendChat("mine");
  // Another member saying the same words does not make them the program's.
  EXPECT_FALSE(chat.takeProgramLine("Bob", "mine"));
  EXPECT_TRUE(chat.takeProgramLine("Me", "mine"));
  EXPECT_TRUE(chat.takeProgramLine("Me", "mine"));
  EXPECT_FALSE(chat.takeProgramLine("Me", "mine"));
}

TEST_F(ChatOutputTest, OtherWorkAndTimersRunWhileSendChatWaits) {
  client.setLatency(1.0);
  startSignedOn();
  std::vector<std::string> seen;
  loop.post([&] { seen.push_back("posted"); });
  loop.postDelayed(0.5, [&] { seen.push_back("delayed at " + std::to_string(loop.now())); });
  Timer timer(
      loop, 0.3, [&] { seen.push_back("tick"); }, true);

  chat.SendChat("slow");
  seen.push_back("sent");
  EXPECT_EQ(seen,
            (Lines{"posted", "tick", "delayed at " + std::to_string(0.5), "tick", "tick", "sent"}));
}

TEST_F(ChatOutputTest, ASecondSendChatDuringTheWaitLosesNeitherLine) {
  client.setLatency(0.05);
  startSignedOn();
  loop.postDelayed(0.01, [&] { chat.SendChat("inner"); });
  chat.SendChat("outer");
  loop.waitFor(5.0);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (Lines{"Me: inner", "Me: outer"}));
  EXPECT_EQ(client.room()->inputText(), "");
}

// A line typed over the box without saving (an announcement) hands back what the box held: the
// user's half line returns once the client has taken the announcement, and never goes out by
// itself; a reply of the program's that was typed over is not handed to the user.
class DisplacedTextTest : public ChatOutputTest {
 protected:
  DisplacedTextTest() {
    clientWindows.onLineTyped = [this](const std::string& text) { chat.rememberTyped(text); };
    clientWindows.onTextDisplaced = [this](const std::string& text) { chat.keepDisplaced(text); };
    client.onRoomLine = [this](const std::string&, const std::string& name,
                               const std::string& text) {
      lines.push_back(name + ": " + text);
      chat.takeProgramLine(name, text);
    };
    client.setLatency(0.2);
    startSignedOn();
  }
};

TEST_F(DisplacedTextTest, TheHalfLineComesBackAfterTheAnnouncementAndStays) {
  client.userTypes("half a li");
  clientWindows.SendChatRaw("announcement");
  loop.waitFor(5.0);
  EXPECT_EQ(lines, Lines{"Me: announcement"});
  EXPECT_EQ(client.room()->inputText(), "half a li");
}

TEST_F(DisplacedTextTest, TheHalfLineComesBackOnceAfterAReplyThatWaitedMeanwhile) {
  client.userTypes("half a li");
  clientWindows.SendChatRaw("announcement");
  // The reply starts with the announcement still in the box: it takes it for the user's text and
  // puts it back, and the half line only afterwards.
  loop.postDelayed(0.1, [&] { chat.SendChat("reply"); });
  loop.waitFor(5.0);
  EXPECT_EQ(client.room()->inputText(), "half a li");
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (Lines{"Me: announcement", "Me: reply"}));
}

TEST_F(DisplacedTextTest, AReplyTypedOverIsNotHandedToTheUser) {
  loop.postDelayed(0.1, [&] { clientWindows.SendChatRaw("announcement"); });
  chat.SendChat("reply");
  loop.waitFor(5.0);
  EXPECT_EQ(lines, Lines{"Me: announcement"});
  EXPECT_EQ(client.room()->inputText(), "");
}

TEST_F(ChatOutputTest, SendChatSkipsARoomLookalikeWithTooFewIcons) {
  startSignedOn();
  addDecoyRoom("Decoy");
  client.enterRoom("Den");  // the real room window now comes after the decoy
  chat.SendChat("to the den");
  EXPECT_EQ(lines, Lines{"Me: to the den"});
}

TEST_F(ChatOutputTest, WaitSecondsAdvancesTheClockAndRunsWhatFallsDue) {
  std::vector<std::string> ran;
  loop.postDelayed(1.0, [&] { ran.push_back("at 1"); });
  loop.postDelayed(2.0, [&] { ran.push_back("at 2"); });
  loop.postDelayed(3.0, [&] { ran.push_back("at 3"); });
  chat.WaitSeconds(2.0);
  EXPECT_DOUBLE_EQ(loop.now(), 2.0);
  EXPECT_EQ(ran, (Lines{"at 1", "at 2"}));
  chat.WaitSeconds(0.5);
  EXPECT_DOUBLE_EQ(loop.now(), 2.5);
  EXPECT_EQ(ran, (Lines{"at 1", "at 2"}));
  chat.WaitSeconds(0.0);
  EXPECT_DOUBLE_EQ(loop.now(), 2.5);
}

}  // namespace
}  // namespace vantro::core
