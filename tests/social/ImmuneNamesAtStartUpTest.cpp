// The immune names are read from imm.txt at start-up, letting pending events run after each
// name. A command on the immune list typed while that read is half way waits for it: it answers
// about the whole list, and imm.txt, which imm and reimm write, is never cut.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "../support/BotOnSimClient.h"
#include "../support/Transcript.h"
#include "core/RoomNameMatcher.h"
#include "platform/Controls.h"
#include "platform/Files.h"
#include "social/AutoIgnoreLists.h"

namespace vantro::social {
namespace {

using platform::MessageBoxAnswer;
using testing_support::plainReply;

constexpr int kStored = 20'000;

std::string storedNames(int from = 0) {
  std::string bytes;
  for (int i = from; i < kStored; ++i) bytes += "name " + std::to_string(i) + "\r\n";
  return bytes;
}

struct StartUpCase {
  const char* name;
  std::string line;
  std::string firstReply;
  // Made when the case runs: a whole list is too big to build for every start of the program.
  std::function<std::string()> fileAfter;

  friend void PrintTo(const StartUpCase& c, std::ostream* out) { *out << c.name; }
};

class ImmuneNamesAtStartUp : public testing_support::BotOnSimClient,
                             public ::testing::WithParamInterface<StartUpCase> {
 protected:
  ImmuneNamesAtStartUp() {
    client.setScreenName("Me");
    client.addRoom("Lobby");
    client.addMember("Ann", "Lobby");
    client.start();
    noteShownLines();
    home.put("dIr3.ini", "[trig]\r\ntig=.\r\n");
    home.put("imm.txt", storedNames());
    bindAutoIgnoreCommands(lists, bot);
    boxes.answer = MessageBoxAnswer::Yes;
  }

  // Types `line` once the start-up read has read half the names. The bot window is shown just
  // before the read; from then on each pump of the read looks once.
  void typeHalfWayThroughTheRead(const std::string& line) {
    lookEachPump = [this, line] {
      const platform::ListBox& names = bot.form.List8;
      if (!bot.listReads.beingRead(names)) return;
      if (names.ListCount() < kStored / 2) {
        loop.post(lookEachPump);
        return;
      }
      typedAtCount = names.ListCount();
      bot.intake(bot.table2, "Me", line);
    };
    shownListener = bot.form.changes.listen([this] {
      bot.form.changes.stopListening(shownListener);
      loop.post(lookEachPump);
    });
  }

  core::RoomNameMatcher matcher{bot};
  AutoIgnoreLists lists{bot};
  std::function<void()> lookEachPump;
  int shownListener = 0;
  int typedAtCount = -1;
};

TEST_P(ImmuneNamesAtStartUp, ACommandTypedDuringTheReadWaitsForIt) {
  const StartUpCase& c = GetParam();
  typeHalfWayThroughTheRead(c.line);
  bot.Form_Load();
  loop.waitFor(2.0);
  ASSERT_EQ(typedAtCount, kStored / 2);
  // The two start-up lines, then the command's first reply.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[2], "Me: " + plainReply(c.firstReply));
  // Compared by size first: a cut file is thousands of names short.
  const std::optional<std::string> after = platform::readWholeFile(home / "imm.txt");
  ASSERT_TRUE(after.has_value());
  const std::string expected = c.fileAfter();
  EXPECT_EQ(after->size(), expected.size());
  EXPECT_TRUE(*after == expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ImmuneNamesAtStartUp,
    ::testing::Values(
        StartUpCase{"Reimm", ".reimm 0", "[name 0] is removed from immune list",
                    [] { return storedNames(1); }},
        StartUpCase{"Imm", ".imm ann", " immuned [Ann]", [] { return storedNames() + "Ann\r\n"; }},
        StartUpCase{"ImmQuery", ".imm?", " scrolling [" + std::to_string(kStored) + "] immuned ",
                    [] { return storedNames(); }}),
    [](const ::testing::TestParamInfo<StartUpCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantro::social
