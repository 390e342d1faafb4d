// How long the canned lines, the taunts and the note scroll take, and what they type, run straight
// through the command tables in virtual time.
#include <gtest/gtest.h>

#include <string>

#include "SocialFixture.h"
#include "core/ListFile.h"
#include "social/MacroArt.h"

namespace vantro::social {
namespace {

using CannedLines = SocialFixture;

// An empty text is typed and entered six times; the client takes nothing, so only the five pauses
// between the sends take time.
TEST_F(CannedLines, ScrollWithNothingEntersSixEmptyLinesWithFivePauses) {
  userTypes(".scroll");
  EXPECT_EQ(enterPresses, 6);
  EXPECT_DOUBLE_EQ(loop.now(), 5 * 0.6);
  EXPECT_TRUE(shown.empty());
}

struct ArtCase {
  const char* word;
  std::size_t lines;
};

class ArtMacros : public SocialFixture, public ::testing::WithParamInterface<ArtCase> {};

// Each line waits for the client and then 0.7 s, the last one too: macro2 keeps the room busy for
// 26 x 0.7 = 18.2 s and the time the client takes.
TEST_P(ArtMacros, PauseAfterEveryLine) {
  const ArtCase& c = GetParam();
  userTypes("." + std::string(c.word));
  EXPECT_EQ(shown.size(), c.lines);
  EXPECT_NEAR(loop.now(), static_cast<double>(c.lines) * (0.7 + kLatency), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Words, ArtMacros,
                         ::testing::Values(ArtCase{"macro", kSpeakerArt.size()},
                                           ArtCase{"macro2", 26}),
                         [](const ::testing::TestParamInfo<ArtCase>& row) {
                           return std::string(row.param.word);
                         });

TEST_F(CannedLines, GreetDoesNotPauseAndGreetzPausesBeforeEachLineAfterTheFirst) {
  userTypes(".greet Ann");
  EXPECT_EQ(shown.size(), 3u);
  EXPECT_NEAR(loop.now(), 3 * kLatency, 1e-9);
  const double greetzStart = loop.now();
  userTypes(".greetz");
  EXPECT_EQ(shown.size(), 8u);
  EXPECT_NEAR(loop.now() - greetzStart, 5 * kLatency + 4 * 0.7, 1e-9);
}

// --- taunts ---

using Taunts = SocialFixture;

TEST_F(Taunts, FoundPersonIsTauntedAfterTwoWaitsWithTheRoomInList4) {
  userTypes(".stfu BO");
  EXPECT_EQ(bot.form.List4.items(), (Lines{"Ann", "bob123"}));
  EXPECT_NEAR(loop.now(), 0.8 + 0.7 + kLatency, 1e-9);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown.front().ends_with(">[bob123] ")) << shown.front();
}

TEST_F(Taunts, NobodyFoundIsSaidAndFollowedByHalfASecond) {
  userTypes(".slap zed");
  EXPECT_NEAR(loop.now(), kLatency + 0.5, 1e-9);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown.front().ends_with(">zed lamer not found")) << shown.front();
}

// A line too short to hold a target still empties List4, and nothing else happens.
TEST_F(Taunts, ShortLineEmptiesList4AndDoesNothingElse) {
  bot.form.Label24.Caption = "";
  bot.form.List4.AddItem("stale");
  userTypes("razz");
  EXPECT_TRUE(bot.form.List4.items().empty());
  EXPECT_DOUBLE_EQ(loop.now(), 0.0);
  EXPECT_TRUE(shown.empty());
}

// The target starts at the sixth character, not byte: a prefix of three bytes is one character.
TEST_F(Taunts, TargetIsCutByCharactersAfterAMultiBytePrefix) {
  bot.form.Label24.Caption = "\u2022";
  userTypes("\u2022stfu bob");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown.front().ends_with(">[bob123] ")) << shown.front();
}

TEST_F(Taunts, WithoutAChatRoomNobodyIsFoundAndNothingIsSent) {
  windows.SendMessageA(client.room()->window(), platform::WM_CLOSE, 0, 0);
  ASSERT_EQ(client.room(), nullptr);
  userTypes(".razz ann");
  EXPECT_DOUBLE_EQ(loop.now(), 0.5);
  EXPECT_TRUE(bot.form.List4.items().empty());
  EXPECT_EQ(enterPresses, 0);
}

// The message is read from dIr3.ini into its label at every taunt.
struct StoredCase {
  const char* word;
  const char* section;
  const char* key;
  platform::Label core::Form1::*label;
};

class ReadAfresh : public SocialFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(ReadAfresh, TauntAndSupTakeTheMessageEditedByHand) {
  const StoredCase& c = GetParam();
  bot.form.*c.label = platform::Label{"old"};
  bot.settings.IniWrite(c.section, c.key, "edited", bot.settings.iniFile());
  userTypes("." + std::string(c.word) + " ann");
  EXPECT_EQ((bot.form.*c.label).Caption, "edited");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown.front().ends_with("] edited")) << shown.front();
}

INSTANTIATE_TEST_SUITE_P(
    Words, ReadAfresh,
    ::testing::Values(StoredCase{"stfu", "stfu", "stf", &core::Form1::Label23},
                      StoredCase{"slap", "slap", "slp", &core::Form1::Label18},
                      StoredCase{"razz", "razz", "raz", &core::Form1::Label20},
                      StoredCase{"sup", "supmsg", "sup", &core::Form1::Label19}),
    [](const ::testing::TestParamInfo<StoredCase>& row) { return std::string(row.param.word); });

// --- message commands ---

struct MessageCase {
  const char* word;
  platform::Label core::Form1::*label;
  bool refreshesColours;
};

class MessageCommands : public SocialFixture, public ::testing::WithParamInterface<MessageCase> {};

// The label takes the value as typed; all but slapmsg re-read the colours from dIr3.ini first.
TEST_P(MessageCommands, SetTheLabelAndRefreshTheColoursOrNot) {
  const MessageCase& c = GetParam();
  bot.form.Label10.Caption = "000000";
  bot.form.Label9.Caption = "111111";
  bot.settings.IniWrite("fcolor", "kaa", "ff0000", bot.settings.iniFile());
  bot.settings.IniWrite("acolor", "koo", "00ff00", bot.settings.iniFile());
  userTypes("." + std::string(c.word) + "  two blanks");
  EXPECT_EQ((bot.form.*c.label).Caption, "  two blanks");
  EXPECT_EQ(bot.form.Label10.Caption, c.refreshesColours ? "ff0000" : "000000");
  EXPECT_EQ(bot.form.Label9.Caption, c.refreshesColours ? "00ff00" : "111111");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown.front().ends_with("[  two blanks]")) << shown.front();
}

INSTANTIATE_TEST_SUITE_P(Words, MessageCommands,
                         ::testing::Values(MessageCase{"stfumsg", &core::Form1::Label23, true},
                                           MessageCase{"slapmsg", &core::Form1::Label18, false},
                                           MessageCase{"razzmsg", &core::Form1::Label20, true},
                                           MessageCase{"supmsg", &core::Form1::Label19, true},
                                           MessageCase{"prmsg", &core::Form1::Label21, true}),
                         [](const ::testing::TestParamInfo<MessageCase>& row) {
                           return std::string(row.param.word);
                         });

// --- notes ---

using NoteScroll = SocialFixture;

// Three notes: the count line, then each note followed by 0.75 s, the last one too.
TEST_F(NoteScroll, PausesAfterEveryNote) {
  core::writeListFile(bot.settings.file("List.txt"), {"a", "b", "c"});
  userTypes(".loadnote");
  const double start = loop.now();
  userTypes(".scnote");
  EXPECT_EQ(shown.size(), 5u);
  EXPECT_NEAR(loop.now() - start, 4 * kLatency + 3 * 0.75, 1e-9);
}

TEST_F(NoteScroll, NAddsToWhatListTxtHolds) {
  core::writeListFile(bot.settings.file("List.txt"), {"a", "b"});
  bot.form.List6.AddItem("unsaved");
  userTypes(".n c");
  EXPECT_EQ(bot.form.List6.items(), (Lines{"a", "b", " c"}));
}

}  // namespace
}  // namespace vantro::social
