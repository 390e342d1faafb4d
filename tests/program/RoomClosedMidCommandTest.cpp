// The user closes the chat room window while a command is still at work (waiting for the client
// to take a line, for a window, or for its own pauses). Whatever the command, the program must
// neither crash nor hang: once the user is back in a room, the next command is answered.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "BotRun.h"
#include "core/CommandTables.h"

namespace vantro::program {
namespace {

// Every command word of both tables but exit, which ends the program on purpose.
std::vector<std::string> commandWords() {
  std::vector<std::string> words;
  for (const auto& table : {core::makeCommandTable1(), core::makeCommandTable2()}) {
    for (const std::string& word : table.words()) {
      if (word != "exit") words.push_back(word);
    }
  }
  return words;
}

// An argument that gets each command past its first checks, so that it reaches its waits.
std::string argumentFor(const std::string& word) {
  if (word == "vol" || word == "pos" || word == "scroll") return " 3";
  if (word == "p" || word == "play" || word == "viewmp3" || word == "mp3?") return " One";
  if (word == "cd" || word == "track?") return " 1";
  // The prefix stays the dot, so that the command typed at the end is one.
  if (word == "trig") return " .";
  return " Bob";
}

// When the room is closed, counted from the command: while its first line is being taken, a
// little later, and well into a long command.
constexpr double kCloseDelays[] = {0.01, 0.3, 4};

class RoomClosedMidCommandTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RoomClosedMidCommandTest, TheNextCommandIsAnsweredOnceTheUserIsBackInARoom) {
  const std::string& word = GetParam();
  for (const double delay : kCloseDelays) {
    const std::string scenario = std::string(kDotPrefix) +
                                 "ini dIr3.ini dIr3dir dir $MUSIC\n"
                                 "mp3 \"A - One.mp3\" 20\n"
                                 "mp3 \"B - Two.mp3\" 20\n"
                                 "member Bob\n"
                                 "signed-on Bob Lobby\n"
                                 "seed 3\n"
                                 "start\n"
                                 "at 1 send \"." +
                                 word + argumentFor(word) + "\"\n" + "at " +
                                 std::to_string(1 + delay) + " close-room\n" +
                                 "run 60\n"
                                 "at 60 keyword \"aol://2719:2-2-Lobby\"\n"
                                 "at 65 send .mode\n"
                                 "run 75\n";
    const BotRun run = runBot(scenario);
    ASSERT_EQ(run.exitCode, 0) << word << " closed after " << delay << " s\n" << run.errors;
    const std::size_t back = run.transcript.rfind("room \"Lobby\" entered");
    ASSERT_NE(back, std::string::npos) << word << " closed after " << delay << " s\n"
                                       << run.transcript;
    EXPECT_TRUE(answeredAfter(run.transcript, ".mode", back))
        << word << " closed after " << delay << " s: no answer after the user came back\n"
        << run.transcript.substr(back);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, RoomClosedMidCommandTest,
                         ::testing::ValuesIn(commandWords()),
                         [](const ::testing::TestParamInfo<std::string>& row) {
                           std::string name;
                           for (const char c : row.param)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name + "_" + std::to_string(row.index);
                         });

}  // namespace
}  // namespace vantro::program
