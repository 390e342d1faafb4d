#include "desktop/Completion.h"

#include <gtest/gtest.h>

#include "desktop/InputHistory.h"

namespace vantro::desktop {
namespace {

struct Case {
  const char* name;
  QString text;
  int cursor;  // -1: at the end
  QString completed;
  QStringList choices;
};

TEST(CompletionTest, CompletesNicksCommandWordsAndOwnCommands) {
  const CompletionWords words{{"Bob", "Bobby", "Alice", "Me"},
                              ".",
                              {"cmds", "play", "playlist", "next", "vol"},
                              {"/help", "/me", "/quit"}};
  const Case cases[] = {
      {"one nick, case ignored", "hi ali", -1, "hi Alice ", {}},
      {"a nick as the first word", "ali", -1, "Alice ", {}},
      {"several nicks: as far as they agree", "hi bo", -1, "hi Bob", {"Bob", "Bobby"}},
      {"a command word after the prefix", ".cm", -1, ".cmds ", {}},
      {"command words that agree so far", ".pl", -1, ".play", {".play", ".playlist"}},
      {"a command word only as the first word", "say .cm", -1, "say .cm", {}},
      {"an own command", "/q", -1, "/quit ", {}},
      {"the word before the cursor", "hi al and more", 5, "hi Alice  and more", {}},
      {"nothing fits", "hi zed", -1, "hi zed", {}},
      {"nothing typed", "", -1, "", {}},
      {"after a blank", "hi ", -1, "hi ", {}},
  };
  for (const Case& each : cases) {
    const int cursor = each.cursor < 0 ? static_cast<int>(each.text.size()) : each.cursor;
    const Completed done = complete(each.text, cursor, words);
    EXPECT_EQ(done.text.toStdString(), each.completed.toStdString()) << each.name;
    EXPECT_EQ(done.choices, each.choices) << each.name;
    EXPECT_EQ(done.text.left(done.cursor), each.completed.left(done.cursor)) << each.name;
  }
  // Without a prefix there are no command words.
  const Completed none = complete(".cm", 3, {{"Bob"}, "", {"cmds"}, {}});
  EXPECT_EQ(none.text.toStdString(), ".cm");
}

TEST(InputHistoryTest, UpAndDownWalkTheLinesSentAndKeepTheDraft) {
  InputHistory history(3);
  EXPECT_EQ(history.up("typed").toStdString(), "typed");  // nothing sent yet
  for (const char* line : {"one", "two", "two", "", "three", "four"}) history.sent(line);
  // "two" twice in a row is kept once, the empty line not at all, the oldest goes past three.
  EXPECT_EQ(history.up("draft").toStdString(), "four");
  EXPECT_EQ(history.up("four").toStdString(), "three");
  EXPECT_EQ(history.up("three").toStdString(), "two");
  EXPECT_EQ(history.up("two").toStdString(), "two");
  EXPECT_EQ(history.down("two").toStdString(), "three");
  EXPECT_EQ(history.down("three").toStdString(), "four");
  EXPECT_EQ(history.down("four").toStdString(), "draft");
  EXPECT_EQ(history.down("draft").toStdString(), "draft");
  // Sending starts the walk again from below.
  history.up("");
  history.sent("five");
  EXPECT_EQ(history.up("").toStdString(), "five");
}

}  // namespace
}  // namespace vantro::desktop
