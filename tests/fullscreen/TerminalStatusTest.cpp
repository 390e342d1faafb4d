// What the full screen puts where: panes by terminal size, the status line's text and the keys
// that answer a message box in it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fullscreen/ScreenLayout.h"
#include "fullscreen/StatusLine.h"

namespace vantro::fullscreen {
namespace {

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;

struct LayoutCase {
  const char* what;
  int width;
  int height;
  ScreenLayout expected;
};

class LayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCases, PlaceEveryPane) {
  EXPECT_EQ(layoutScreen(GetParam().width, GetParam().height), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutCases,
    ::testing::Values(LayoutCase{"wide", 100, 30,
                                 ScreenLayout{Area{0, 0, 28, 79}, Area{0, 80, 28, 20}, 79,
                                              Area{28, 0, 1, 100}, Area{29, 0, 1, 100}}},
                      LayoutCase{"narrowest with people", 60, 10,
                                 ScreenLayout{Area{0, 0, 8, 39}, Area{0, 40, 8, 20}, 39,
                                              Area{8, 0, 1, 60}, Area{9, 0, 1, 60}}},
                      LayoutCase{"narrow hides people", 59, 10,
                                 ScreenLayout{Area{0, 0, 8, 59}, Area{}, -1, Area{8, 0, 1, 59},
                                              Area{9, 0, 1, 59}}},
                      LayoutCase{"two rows: status and input", 80, 2,
                                 ScreenLayout{Area{0, 0, 0, 80}, Area{}, -1, Area{0, 0, 1, 80},
                                              Area{1, 0, 1, 80}}},
                      LayoutCase{
                          "one row: input alone", 80, 1,
                          ScreenLayout{Area{0, 0, 0, 80}, Area{}, -1, Area{}, Area{0, 0, 1, 80}}},
                      LayoutCase{"nothing", 0, 0, ScreenLayout{}}));

struct StatusCase {
  const char* what;
  Status status;
  const char* expected;
};

class StatusCases : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusCases, ReadAsExpected) {
  EXPECT_EQ(statusText(GetParam().status), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusCases,
    ::testing::Values(
        StatusCase{"nothing loaded",
                   Status{"Lobby", "Me", "", std::nullopt, "no mode", false, false},
                   " Lobby | Me | no mode"},
        StatusCase{"a song playing",
                   Status{"Lobby", "Me", "", SongStatus{"Title", "Artist", 65, 245, true}, "random",
                          false, false},
                   " Lobby | Me | playing 1:05/4:05 Artist - Title | random"},
        StatusCase{"stopped, idle, scrolled back",
                   Status{"Lobby", "Me", "", SongStatus{"Title", "", 0, 9, false}, "", true, true},
                   " Lobby | Me | stopped 0:00/0:09 Title | idle | PgDn for newer lines"},
        StatusCase{
            "out of the channel on the network",
            Status{"#music", "DJ", "not in #music: banned (+b)", std::nullopt, "", false, false},
            " #music | DJ | not in #music: banned (+b)"}));

TEST(StatusLineTest, ClockText) {
  EXPECT_EQ(clockText(0), "0:00");
  EXPECT_EQ(clockText(9), "0:09");
  EXPECT_EQ(clockText(600), "10:00");
  EXPECT_EQ(clockText(-3), "0:00");
}

TEST(StatusLineTest, PromptShowsTheBoxOnOneRowWithItsKeys) {
  EXPECT_EQ(promptText("Are you Online???", "vantro player2k", MessageBoxButtons::YesNo),
            " vantro player2k: Are you Online??? [y/n]");
  EXPECT_EQ(promptText("two\r\nlines", "t", MessageBoxButtons::Ok), " t: two  lines [o/Enter]");
}

struct KeyCase {
  char32_t key;
  MessageBoxButtons buttons;
  std::optional<MessageBoxAnswer> answer;
};

TEST(StatusLineTest, OnlyTheKeysOfTheBoxsButtonsAnswerIt) {
  const KeyCase cases[] = {
      {U'y', MessageBoxButtons::YesNo, MessageBoxAnswer::Yes},
      {U'N', MessageBoxButtons::YesNo, MessageBoxAnswer::No},
      {U'c', MessageBoxButtons::YesNo, std::nullopt},
      {U'o', MessageBoxButtons::YesNo, std::nullopt},
      {U'c', MessageBoxButtons::YesNoCancel, MessageBoxAnswer::Cancel},
      {U'o', MessageBoxButtons::OkCancel, MessageBoxAnswer::Ok},
      {U'y', MessageBoxButtons::OkCancel, std::nullopt},
      {U'\r', MessageBoxButtons::Ok, MessageBoxAnswer::Ok},
      {U'\r', MessageBoxButtons::YesNo, std::nullopt},
      {U'x', MessageBoxButtons::Ok, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(answerForKey(c.key, c.buttons), c.answer)
        << static_cast<char>(c.key) << " in " << platform::buttonsName(c.buttons);
  }
}

}  // namespace
}  // namespace vantro::fullscreen
