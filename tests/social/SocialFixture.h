// A bot on the simulated client with the room-social commands bound, driven straight through the
// command tables in virtual time: what a command leaves in the bot window, how long it takes, and
// what it types into the room's input box.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/BotOnSimClient.h"
#include "core/Bot.h"
#include "platform/MessageBoxes.h"
#include "platform/Random.h"
#include "platform/WinTypes.h"
#include "sim/SimClient.h"
#include "social/Macros.h"
#include "social/Notes.h"
#include "social/StoredMessages.h"
#include "social/Taunts.h"

namespace vantro::social {

using Lines = std::vector<std::string>;

class SocialFixture : public testing_support::BotOnSimClient {
 protected:
  static constexpr double kLatency = sim::SimClient::kDefaultLatency;

  SocialFixture() {
    client.setScreenName("Me");
    client.addRoom("Lobby");
    client.addMember("Ann", "Lobby");
    client.addMember("bob123", "Lobby");
    client.start();
    noteShownLines();
    enters_ = windows.addObserver(
        [this](platform::HWND, platform::UINT message, platform::WPARAM key, platform::LPARAM) {
          if (message == platform::WM_CHAR && key == platform::VK_RETURN) ++enterPresses;
        });
    bot.form.Label24.Caption = ".";
    bindNoteCommands(bot);
    bindMessageCommands(bot);
    bindTaunts(bot);
    bindMacros(bot);
  }
  ~SocialFixture() override { windows.removeObserver(enters_); }

  // The user's line, as the chat monitor hands it to the table that holds its word.
  void userTypes(const std::string& line) {
    bot.intake(bot.table1, "Me", line);
    bot.intake(bot.table2, "Me", line);
  }

  int enterPresses = 0;

 private:
  int enters_ = 0;
};

}  // namespace vantro::social
