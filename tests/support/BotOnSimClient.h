// A bot on the simulated chat client, in virtual time: the event loop, the window services and
// processes, the client on them, and a core::Bot wired to the same services, with message boxes
// the test answers, a seeded random source and a program directory of its own. Nothing is started
// and no command is bound: each test names the user, the rooms and the people, starts the client
// and binds what it tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimClientParts.h"
#include "TempFolder.h"
#include "core/Bot.h"
#include "platform/MessageBoxes.h"
#include "platform/Random.h"

namespace vantro::testing_support {

// Answers a box whose only button is OK with OK and any other with `answer` (OK as well, unless
// the test chooses another), and notes the text of every box shown.
class ScriptedBoxes : public platform::MessageBoxes {
 public:
  platform::MessageBoxAnswer show(const std::string& text, const std::string&,
                                  platform::MessageBoxButtons buttons,
                                  platform::MessageBoxIcon) override {
    asked.push_back(text);
    if (buttons == platform::MessageBoxButtons::Ok) return platform::MessageBoxAnswer::Ok;
    return answer;
  }

  platform::MessageBoxAnswer answer = platform::MessageBoxAnswer::Ok;
  std::vector<std::string> asked;
};

// A bot on the services of `parts`, with what it needs beside them.
struct BotParts {
  explicit BotParts(SimClientParts& parts)
      : bot{core::BotServices{
            parts.loop, parts.windows, parts.processes, boxes, random, home.path(), {}}} {}

  ScriptedBoxes boxes;
  platform::Random random{1};
  platform::testutil::TempFolder home;
  core::Bot bot;
};

// The fixture: the client and the bot, made in that order and gone in the other.
class BotOnSimClient : public ::testing::Test, public SimClientParts, public BotParts {
 protected:
  BotOnSimClient() : BotParts(static_cast<SimClientParts&>(*this)) {}
  // Commands still waiting end before the bot they run in goes.
  ~BotOnSimClient() override { loop.unwindWaits(); }

  enum class Shown { NameAndText, TextOnly };

  // Notes each line the room shows in `shown`, as "name: text" or as its text alone.
  void noteShownLines(Shown how = Shown::NameAndText) {
    client.onRoomLine = [this, how](const std::string&, const std::string& name,
                                    const std::string& text) {
      shown.push_back(how == Shown::NameAndText ? name + ": " + text : text);
    };
  }

  // Notes each event of the client's world in `events`.
  void noteEvents() {
    client.onEvent = [this](const std::string& event) { events.push_back(event); };
  }

  std::vector<std::string> shown;
  std::vector<std::string> events;
};

}  // namespace vantro::testing_support
