// Auto-ignore on the simulated client, judged by the whole transcript after start-up: the watch on
// other members' lines, the trigger-word and immune-name commands and the two list files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "BotRun.h"
#include "platform/Files.h"
#include "scenario/ScenarioRunner.h"

namespace vantro::program {
namespace {

using testing_support::reply;

// What the room shows when `sender`'s line got `member` ignored (the client's member window opened
// and closed at `ignoredAt`) and the bot then told the room about `entry`.
std::string autoIgnored(std::string_view ignoredAt, std::string_view member,
                        std::string_view announcedAt, std::string_view sender,
                        std::string_view entry) {
  const std::string t(ignoredAt);
  const std::string m(member);
  return t + " # member-window \"" + m + "\" opened\n" + t + " # member-window \"" + m +
         "\" closed\n" + t + " # ignore \"" + m + "\" on\n" + std::string(announcedAt) +
         " Me: <font color=#ff0000>\u00b7<font color=black> <u>" + std::string(sender) +
         "</u> auto xed - string  <u>" + std::string(entry) + "\n";
}

// `line` said at 2 (after axon at 1) is auto-ignored: the member ignored at 2.9, the room told at
// 3.45.
std::string ignoredAfterLineAtTwo(std::string_view member, std::string_view sender,
                                  std::string_view entry) {
  return autoIgnored("2.900", member, "3.450", sender, entry);
}

// Writes a file of the program directory byte for byte, before the bot starts.
void writeBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

// --- the watch ---

struct WatchCase {
  const char* name;
  std::string world;  // members and files
  std::string speaker;
  std::string line;
  int loaded;             // trigger words axon reports
  std::string afterLine;  // the transcript after the line itself
};

class Watch : public ::testing::TestWithParam<WatchCase> {};

TEST_P(Watch, IgnoresTheSenderOfATriggerLineAndTellsTheRoom) {
  const WatchCase& c = GetParam();
  const BotRun run =
      runBot(std::string(kDotPrefix) + c.world + "start\nat 1 send .axon\nat 2 say " + c.speaker +
             " \"" + c.line + "\"\nrun 6\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            "1.050 Me: .axon\n" +
                reply("1.100", " auto xer loaded [" + std::to_string(c.loaded) + "] trigs") +
                "2.000 " + c.speaker + ": " + c.line + "\n" + c.afterLine);
}

const std::string kBadWordAndCat =
    "member Bob\nmember Alice\nfile Listy.txt \"bad word\\r\\ncat\\r\\n\"\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, Watch,
    ::testing::Values(
        WatchCase{"SpacedLetters", kBadWordAndCat, "Bob", "b a d w o r d", 2,
                  ignoredAfterLineAtTwo("Bob", "Bob", "bad word")},
        WatchCase{"RunTogether", kBadWordAndCat, "Bob", "you BADWORD", 2,
                  ignoredAfterLineAtTwo("Bob", "Bob", "bad word")},
        WatchCase{"InsideAWord", kBadWordAndCat, "Alice", "Concatenate", 2,
                  ignoredAfterLineAtTwo("Alice", "Alice", "cat")},
        WatchCase{"NoTrigger", kBadWordAndCat, "Bob", "a nice day", 2, ""},
        WatchCase{"UsersOwnLine", kBadWordAndCat, "Me", "badword", 2, ""},
        WatchCase{"HostLine", kBadWordAndCat, "OnlineHost", "badword", 2, ""},
        // The first entry in list order is the one named, and only one announcement is made.
        WatchCase{"FirstEntryInListOrder",
                  "member Bob\nfile Listy.txt \"zzz\\r\\nconcat\\r\\ncat\\r\\n\"\n", "Bob",
                  "cat concat", 3, ignoredAfterLineAtTwo("Bob", "Bob", "concat")},
        // Whole names without regard to case are immune; a longer name is not.
        WatchCase{"ImmuneInCapitals",
                  "member BOB\nmember Bob2\n" + kBadWordAndCat + "file imm.txt \"bob\\r\\n\"\n",
                  "BOB", "badword", 2, ""},
        WatchCase{"LongerNameNotImmune",
                  "member BOB\nmember Bob2\n" + kBadWordAndCat + "file imm.txt \"bob\\r\\n\"\n",
                  "Bob2", "badword", 2, ignoredAfterLineAtTwo("Bob2", "Bob2", "bad word")},
        // The client ignores the first person whose name holds the sender's, while the room is
        // told the sender's own name.
        WatchCase{"LongerNameFirstInTheRoom", "member bobby\n" + kBadWordAndCat, "Bob", "badword",
                  2, ignoredAfterLineAtTwo("bobby", "Bob", "bad word")},
        // An empty entry (an empty line of the file) is held by every line with something in it.
        WatchCase{"EmptyEntry", "member Bob\nfile Listy.txt \"\\r\\n\"\n", "Bob", "hi", 1,
                  ignoredAfterLineAtTwo("Bob", "Bob", "")},
        WatchCase{"EmptyEntryAndALineOfBlanks", "member Bob\nfile Listy.txt \"\\r\\n\"\n", "Bob",
                  "   ", 1, ""}),
    caseName<WatchCase>);

TEST(Watch, IsOffBeforeAxonAndAfterAxoff) {
  const BotRun run = runBot(std::string(kDotPrefix) + kBadWordAndCat +
                            "start\nat 1 say Bob badword\nat 2 send .axon\nat 3 send .axoff\n"
                            "at 4 say Bob badword\nrun 6\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.000 Bob: badword\n2.050 Me: .axon\n" +
                                reply("2.100", " auto xer loaded [2] trigs") +
                                "3.050 Me: .axoff\n" + reply("3.100", " auto xer [deactive]") +
                                "4.000 Bob: badword\n");
}

TEST(Watch, IgnoredPeoplesLaterLinesAreNotSeenAgain) {
  const BotRun run = runBot(std::string(kDotPrefix) + kBadWordAndCat +
                            "start\nat 1 send .axon\nat 2 say Bob badword\nat 5 say Bob badword\n"
                            "run 8\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.050 Me: .axon\n" + reply("1.100", " auto xer loaded [2] trigs") +
                                "2.000 Bob: badword\n" +
                                ignoredAfterLineAtTwo("Bob", "Bob", "bad word"));
}

// Lines arriving inside the waits start their own checks: two trigger lines in quick succession
// are both announced, each check ending at its own time. The earlier check ignores the sender 0.9 s
// after his line; the later one then finds him ignored already and leaves him so, and his next
// line is not shown.
TEST(Watch, TwoQuickTriggerLinesAreBothAnnouncedAndTheSenderStaysIgnored) {
  const BotRun run = runBot(std::string(kDotPrefix) + kBadWordAndCat +
                            "start\nat 1 send .axon\nat 2 say Bob badword\nat 2.2 say Bob cat\n"
                            "at 7 say Bob \"still here\"\nrun 8\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::string announcement =
      "Me: <font color=#ff0000>\u00b7<font color=black> <u>Bob</u> "
      "auto xed - string  <u>";
  EXPECT_NE(run.transcript.find("2.900 # ignore \"Bob\" on\n"), std::string::npos)
      << run.transcript;
  const std::size_t cat = run.transcript.find(announcement + "cat\n");
  const std::size_t badWord = run.transcript.find(announcement + "bad word\n");
  ASSERT_NE(cat, std::string::npos) << run.transcript;
  ASSERT_NE(badWord, std::string::npos) << run.transcript;
  EXPECT_LT(badWord, cat);
  EXPECT_EQ(run.transcript.find("# ignore \"Bob\" off"), std::string::npos) << run.transcript;
  EXPECT_EQ(run.transcript.find("Bob: still here"), std::string::npos) << run.transcript;
}

// The announcement names the entry that stands at the matched position when it is made.
struct ChangedListCase {
  const char* name;
  std::string said;    // by Bob at 2
  std::string change;  // sent at 2.3, inside the wait
  std::string entry;   // named by the announcement
};

class ChangedList : public ::testing::TestWithParam<ChangedListCase> {};

TEST_P(ChangedList, AnnouncementReadsTheEntryAgain) {
  const ChangedListCase& c = GetParam();
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "member Bob\nfile Listy.txt \"zzz\\r\\ncat\\r\\ndog\\r\\n\"\nstart\n"
                            "at 1 send .axon\nat 2 say Bob " +
                            c.said + "\nat 2.3 send \"" + c.change + "\"\nrun 6\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::string tail =
      "2.900 # ignore \"Bob\" on\n3.450 Me: <font color=#ff0000>\u00b7<font "
      "color=black> <u>Bob</u> auto xed - string  <u>" +
      c.entry + "\n";
  ASSERT_GE(run.transcript.size(), tail.size());
  EXPECT_EQ(run.transcript.substr(run.transcript.size() - tail.size()), tail) << run.transcript;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedList,
    ::testing::Values(ChangedListCase{"EntryAdded", "cat", ".xadd x", "cat"},
                      ChangedListCase{"EntryBeforeRemoved", "cat", ".retrig 0", "dog"},
                      ChangedListCase{"MatchedEntryRemoved", "cat", ".retrig 1", "dog"},
                      // Position 2 is now past the end.
                      ChangedListCase{"NowPastTheEnd", "dog", ".retrig 0", ""}),
    caseName<ChangedListCase>);

// --- the trigger words ---

TEST(TriggerWords, XtrigScrollsEachEntryWithItsPositionAndWaitsAfterEach) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "file Listy.txt \"one\\r\\ntwo\\r\\nthree\\r\\n\"\nstart\n"
                            "at 1 send .axon\nat 2 send .xtrig\nat 6 send .xtrig\nrun 9\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  // Each line is taken 0.05 s after it is typed; the 0.75 s wait follows every entry, the last
  // one too, so the second scroll's lines come at the same offsets.
  const std::string scroll = " scrolling [3] trigs";
  EXPECT_EQ(run.transcript, "1.050 Me: .axon\n" + reply("1.100", " auto xer loaded [3] trigs") +
                                "2.050 Me: .xtrig\n" + reply("2.100", scroll) +
                                reply("2.150", "one [0 ]") + reply("2.950", "two [1 ]") +
                                reply("3.750", "three [2 ]") + "6.050 Me: .xtrig\n" +
                                reply("6.100", scroll) + reply("6.150", "one [0 ]") +
                                reply("6.950", "two [1 ]") + reply("7.750", "three [2 ]"));
}

TEST(TriggerWords, XtrigOnAnEmptyListSaysSo) {
  const BotRun run = runBot(std::string(kDotPrefix) + "start\nat 1 send .xtrig\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.050 Me: .xtrig\n" + reply("1.100", " error: no trigs in auto xer"));
}

// An entry is stored as typed and read back by the field rules: its separating blank is lost and
// a comma splits it.
TEST(TriggerWords, AddedEntryComesBackFromTheFileAsFields) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "start\nat 1 send .axon\nat 2 send \".xadd a,b\"\n"
                            "at 3 send \".xadd bad word\"\nat 4 send .axoff\nat 5 send .axon\n"
                            "at 6 send .xtrig\nrun 10\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            "1.050 Me: .axon\n" + reply("1.100", " auto xer loaded [0] trigs") +
                "2.050 Me: .xadd a,b\n" + reply("2.100", "[ a,b] added to auto trig ") +
                "3.050 Me: .xadd bad word\n" + reply("3.100", "[ bad word] added to auto trig ") +
                "4.050 Me: .axoff\n" + reply("4.100", " auto xer [deactive]") +
                "5.050 Me: .axon\n" + reply("5.100", " auto xer loaded [3] trigs") +
                "6.050 Me: .xtrig\n" + reply("6.100", " scrolling [3] trigs") +
                reply("6.150", "a [0 ]") + reply("6.950", "b [1 ]") +
                reply("7.750", "bad word [2 ]"));
  EXPECT_EQ(run.file("Listy.txt"), " a,b\r\n bad word\r\n");
}

TEST(TriggerWords, XaddAloneAddsAnEmptyEntry) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "member Bob\nstart\nat 1 send .axon\nat 2 send .xadd\nat 3 say Bob hi\n"
                            "run 6\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.050 Me: .axon\n" + reply("1.100", " auto xer loaded [0] trigs") +
                                "2.050 Me: .xadd\n" + reply("2.100", "[] added to auto trig ") +
                                "3.000 Bob: hi\n" +
                                autoIgnored("3.900", "Bob", "4.450", "Bob", ""));
}

TEST(TriggerWords, AxonReplacesWordsAddedSinceTheLastSave) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "file Listy.txt \"cat\\r\\n\"\nstart\nat 1 send .axon\n"
                            "at 2 send \".xadd dog\"\nat 3 send .axon\nrun 4\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.050 Me: .axon\n" + reply("1.100", " auto xer loaded [1] trigs") +
                                "2.050 Me: .xadd dog\n" +
                                reply("2.100", "[ dog] added to auto trig ") + "3.050 Me: .axon\n" +
                                reply("3.100", " auto xer loaded [1] trigs"));
}

// Until axon has read the stored words, the list in memory is not theirs: saving it would lose
// them.
struct KeptWordsCase {
  const char* name;
  std::string actions;
  std::string transcript;
};

class StoredWordsKept : public ::testing::TestWithParam<KeptWordsCase> {};

TEST_P(StoredWordsKept, ListyTxtStaysAsItWasAndTheCommandsStillReply) {
  const KeptWordsCase& c = GetParam();
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "file Listy.txt \"bad,worse\\r\\n\"\nstart\n" + c.actions + "run 5\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, c.transcript);
  EXPECT_EQ(run.file("Listy.txt"), "bad,worse\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    BeforeAxon, StoredWordsKept,
    ::testing::Values(
        KeptWordsCase{"Axoff", "at 1 send .axoff\n",
                      "1.050 Me: .axoff\n" + reply("1.100", " auto xer [deactive]")},
        KeptWordsCase{"Retrig", "at 1 send \".retrig 0\"\n",
                      "1.050 Me: .retrig 0\n" + reply("1.100", " error: no trigs to remove")},
        KeptWordsCase{"XaddThenAxoff", "at 1 send \".xadd new\"\nat 2 send .axoff\n",
                      "1.050 Me: .xadd new\n" + reply("1.100", "[ new] added to auto trig ") +
                          "2.050 Me: .axoff\n" + reply("2.100", " auto xer [deactive]")},
        KeptWordsCase{"XaddThenRetrig", "at 1 send \".xadd new\"\nat 2 send \".retrig 0\"\n",
                      "1.050 Me: .xadd new\n" + reply("1.100", "[ new] added to auto trig ") +
                          "2.050 Me: .retrig 0\n" +
                          reply("2.100", "[ new] removed from triger list")}),
    caseName<KeptWordsCase>);

TEST(TriggerWords, AfterAxonTheListIsSavedRewrittenByTheFieldRules) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "file Listy.txt \"bad,worse\\r\\n\"\nstart\nat 1 send .axon\n"
                            "at 2 send .axoff\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.file("Listy.txt"), "bad\r\nworse\r\n");
}

TEST(TriggerWords, MissingFileLoadsNothingAndIsMadeOnSaving) {
  const BotRun run =
      runBot(std::string(kDotPrefix) +
             "start\nat 1 send .axon\nat 2 send \".xadd x\"\nat 3 send .axoff\nrun 4\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.050 Me: .axon\n" + reply("1.100", " auto xer loaded [0] trigs") +
                                "2.050 Me: .xadd x\n" + reply("2.100", "[ x] added to auto trig ") +
                                "3.050 Me: .axoff\n" + reply("3.100", " auto xer [deactive]"));
  EXPECT_EQ(run.file("Listy.txt"), " x\r\n");
}

TEST(TriggerWords, UnreadableFileLoadsNothingAndIsNotReplaced) {
  const BotRun run =
      runBot(std::string(kDotPrefix) +
                 "start\nat 1 send .axon\nat 2 send \".xadd x\"\nat 3 send .axoff\nrun 4\n",
             [](const fs::path& home) { fs::create_directory(home / "Listy.txt"); });
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.050 Me: .axon\n" + reply("1.100", " auto xer loaded [0] trigs") +
                                "2.050 Me: .xadd x\n" + reply("2.100", "[ x] added to auto trig ") +
                                "3.050 Me: .axoff\n" + reply("3.100", " auto xer [deactive]"));
  EXPECT_TRUE(fs::is_directory(run.folders.home() / "Listy.txt"));
}

// A file made on the old platform: Windows-1252 read as such, saved back as UTF-8.
TEST(TriggerWords, Windows1252FileIsReadAsSuch) {
  const BotRun run = runBot(
      std::string(kDotPrefix) +
          "member Bob\nstart\nat 1 send .axon\nat 2 say Bob \"CAF\u00c9!\"\n"
          "at 4 send .axoff\nrun 5\n",
      [](const fs::path& home) { writeBytes(home / "Listy.txt", "caf\xE9\r\n\"a, b\"\r\n"); });
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.050 Me: .axon\n" + reply("1.100", " auto xer loaded [2] trigs") +
                                "2.000 Bob: CAF\u00c9!\n" +
                                ignoredAfterLineAtTwo("Bob", "Bob", "caf\u00e9") +
                                "4.050 Me: .axoff\n" + reply("4.100", " auto xer [deactive]"));
  EXPECT_EQ(run.file("Listy.txt"), "caf\u00e9\r\na, b\r\n");
}

// Big files load whole, and do not stop the bot: a quote that never closes is one entry to the
// end; a file of many short fields gives every one of them.
struct BigFileCase {
  const char* name;
  std::string bytes;
  int loaded;
};

class BigTriggerFile : public ::testing::TestWithParam<BigFileCase> {};

TEST_P(BigTriggerFile, LoadsWhole) {
  const BigFileCase& c = GetParam();
  const BotRun run =
      runBot(std::string(kDotPrefix) + "start\nat 1 send .axon\nrun 2\n",
             [&c](const fs::path& home) { writeBytes(home / "Listy.txt", c.bytes); });
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            "1.050 Me: .axon\n" +
                reply("1.100", " auto xer loaded [" + std::to_string(c.loaded) + "] trigs"));
}

std::string manyFields(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += "w" + std::to_string(i) + (i % 10 == 9 ? "\r\n" : ",");
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BigTriggerFile,
    ::testing::Values(BigFileCase{"UnclosedQuote", "\"" + std::string(2'000'000, 'x') + ",\r\n", 1},
                      BigFileCase{"ManyFields", manyFields(200'000), 200'000}),
    caseName<BigFileCase>);

// --- positions typed after retrig and reimm ---

struct PositionCase {
  const char* name;
  std::string typed;      // after the command word
  std::string named;      // the entry the reply names; nullopt-like "-" for no reply
  std::string remaining;  // the file afterwards
};

constexpr const char* kNoReply = "-";
// Both lists start as "x,y" and "z" on two lines: read as three entries, saved one a line.
constexpr std::string_view kStoredEntries = "x,y\\r\\nz\\r\\n";

struct ListCommand {
  const char* word;
  const char* file;
  const char* removedReply;
  const char* before;  // what makes the list hold the stored entries
};

const ListCommand kRetrig{"retrig", "Listy.txt", "] removed from triger list", "at 1 send .axon\n"};
const ListCommand kReimm{"reimm", "imm.txt", "] is removed from immune list", ""};

class Positions : public ::testing::TestWithParam<std::tuple<ListCommand, PositionCase>> {};

TEST_P(Positions, NameTheEntryRemovedOrNothing) {
  const auto& [command, c] = GetParam();
  const std::string line = "." + std::string(command.word) + c.typed;
  const BotRun run = runBot(std::string(kDotPrefix) + "file " + command.file + " \"" +
                            std::string(kStoredEntries) + "\"\nstart\n" + command.before +
                            "at 2 send \"" + line + "\"\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::size_t at = run.transcript.find("2.050 Me: ");
  ASSERT_NE(at, std::string::npos) << run.transcript;
  const std::string expected =
      "2.050 Me: " + line + "\n" +
      (c.named == kNoReply ? "" : reply("2.100", "[" + c.named + command.removedReply));
  EXPECT_EQ(run.transcript.substr(at), expected);
  // The file is written in every case.
  EXPECT_EQ(run.file(command.file), c.remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, Positions,
    ::testing::Combine(
        ::testing::Values(kRetrig, kReimm),
        ::testing::Values(
            PositionCase{"First", " 0", "x", "y\r\nz\r\n"},
            PositionCase{"Last", " 2", "z", "x\r\ny\r\n"},
            PositionCase{"BlanksAround", "   1  ", "y", "x\r\nz\r\n"},
            // Halves go to the even neighbour.
            PositionCase{"HalfDown", " 0.5", "x", "y\r\nz\r\n"},
            PositionCase{"HalfUp", " 1.5", "z", "x\r\ny\r\n"},
            PositionCase{"HalfToEvenTwo", " 2.5", "z", "x\r\ny\r\n"},
            PositionCase{"NearlyOne", " 0.6", "y", "x\r\nz\r\n"},
            PositionCase{"RoundsToMinusZero", " -0.4", "x", "y\r\nz\r\n"},
            // Past the end, and below the start: an empty entry named, nothing removed.
            PositionCase{"AtTheEnd", " 3", "", "x\r\ny\r\nz\r\n"},
            PositionCase{"FarPastTheEnd", " 32767", "", "x\r\ny\r\nz\r\n"},
            PositionCase{"Negative", " -1", "", "x\r\ny\r\nz\r\n"},
            PositionCase{"MostNegative", " -32768", "", "x\r\ny\r\nz\r\n"},
            // Not a position: no reply, nothing removed, the file still written.
            PositionCase{"Nothing", "", kNoReply, "x\r\ny\r\nz\r\n"},
            PositionCase{"Letters", " one", kNoReply, "x\r\ny\r\nz\r\n"},
            PositionCase{"NumberThenLetters", " 1x", kNoReply, "x\r\ny\r\nz\r\n"},
            PositionCase{"BlankInside", " 1 1", kNoReply, "x\r\ny\r\nz\r\n"},
            PositionCase{"Exponent", " 1e0", kNoReply, "x\r\ny\r\nz\r\n"},
            PositionCase{"Hexadecimal", " 0x1", kNoReply, "x\r\ny\r\nz\r\n"},
            PositionCase{"Infinity", " inf", kNoReply, "x\r\ny\r\nz\r\n"},
            PositionCase{"Beyond16Bits", " 32768", kNoReply, "x\r\ny\r\nz\r\n"},
            PositionCase{"Below16Bits", " -32769", kNoReply, "x\r\ny\r\nz\r\n"},
            PositionCase{"HugeNumber", " " + std::string(400, '9'), kNoReply, "x\r\ny\r\nz\r\n"})),
    [](const ::testing::TestParamInfo<std::tuple<ListCommand, PositionCase>>& row) {
      return std::string(std::get<0>(row.param).word) + "_" + std::get<1>(row.param).name;
    });

struct EmptyListCase {
  const char* name;
  std::string actions;
  std::string transcript;
  const char* file;
};

class EmptyList : public ::testing::TestWithParam<EmptyListCase> {};

TEST_P(EmptyList, SaysSoAndStillWritesTheFile) {
  const EmptyListCase& c = GetParam();
  const BotRun run = runBot(std::string(kDotPrefix) + "start\n" + c.actions + "run 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, c.transcript);
  EXPECT_EQ(run.file(c.file), "");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EmptyList,
    ::testing::Values(
        EmptyListCase{"Retrig", "at 1 send .axon\nat 2 send \".retrig 0\"\n",
                      "1.050 Me: .axon\n" + reply("1.100", " auto xer loaded [0] trigs") +
                          "2.050 Me: .retrig 0\n" + reply("2.100", " error: no trigs to remove"),
                      "Listy.txt"},
        EmptyListCase{"Reimm", "at 2 send \".reimm 0\"\n",
                      "2.050 Me: .reimm 0\n" + reply("2.100", " error: no wiqqers to remove"),
                      "imm.txt"}),
    caseName<EmptyListCase>);

// --- the immune names ---

constexpr std::string_view kThreeMembers = "member Bob\nmember Alice\nmember Carol\n";

struct ImmCase {
  const char* name;
  std::string typed;  // the whole line
  std::string reply;
  std::string file;  // imm.txt afterwards
};

class Imm : public ::testing::TestWithParam<ImmCase> {};

TEST_P(Imm, CompletesThePartialNameFromTheRoomAndSavesTheList) {
  const ImmCase& c = GetParam();
  const BotRun run =
      runBot(std::string(kDotPrefix) + std::string(kThreeMembers) +
             "file imm.txt \"Dan\\r\\n\"\nstart\nat 1 send \"" + c.typed + "\"\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  // The reply comes after the 0.6 s the matcher is given.
  EXPECT_EQ(run.transcript, "1.050 Me: " + c.typed + "\n" + reply("1.700", c.reply));
  EXPECT_EQ(run.file("imm.txt"), c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Imm,
    ::testing::Values(
        ImmCase{"Partial", ".imm ali", " immuned [Alice]", "Dan\r\nAlice\r\n"},
        ImmCase{"AnyCase", ".imm BOB", " immuned [Bob]", "Dan\r\nBob\r\n"},
        // Nothing after the word: everyone holds the empty name, the last one is taken.
        ImmCase{"NothingAfterTheWord", ".imm", " immuned [Carol]", "Dan\r\nCarol\r\n"},
        ImmCase{"OnlyTheBlank", ".imm ", " immuned [Carol]", "Dan\r\nCarol\r\n"},
        // The argument starts after the blank: a second blank is part of the name.
        ImmCase{"TwoBlanks", ".imm  ali", "[ ali] not found", "Dan\r\n"},
        ImmCase{"NotInTheRoom", ".imm zed", "[zed] not found", "Dan\r\n"},
        ImmCase{"TheUserIsNotInTheList", ".imm me", "[me] not found", "Dan\r\n"}),
    caseName<ImmCase>);

TEST(ImmuneNames, ImmOfSomeoneAbsentTakesTheNameTheMatcherStillHolds) {
  // After a successful imm the matcher looks for "."; a member whose name has one is then found
  // on its own, and an imm that finds nobody takes that name.
  const BotRun run = runBot(std::string(kDotPrefix) + std::string(kThreeMembers) +
                            "start\nat 1 send \".imm ali\"\nat 2 join Dr.Who\n"
                            "at 5 send \".imm zed\"\nrun 7\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.050 Me: .imm ali\n" + reply("1.700", " immuned [Alice]") +
                                "5.050 Me: .imm zed\n" + reply("5.700", " immuned [Dr.Who]"));
  EXPECT_EQ(run.file("imm.txt"), "Alice\r\nDr.Who\r\n");
}

TEST(ImmuneNames, ImmOfSomeoneWhoLeftIsNotFound) {
  // The matcher looks every 0.667 s from start-up; each imm here has a look inside its wait
  // (at 1.334, 4.002 and 5.336).
  const BotRun run = runBot(std::string(kDotPrefix) + std::string(kThreeMembers) +
                            "start\nat 1 send \".imm zed\"\nat 2 leave Carol\nat 3.5 send .imm\n"
                            "at 5 leave Bob\nat 5.2 send \".imm bob\"\nrun 7\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.050 Me: .imm zed\n" + reply("1.700", "[zed] not found") +
                                "3.550 Me: .imm\n" + reply("4.200", " immuned [Alice]") +
                                "5.250 Me: .imm bob\n" + reply("5.900", "[bob] not found"));
  EXPECT_EQ(run.file("imm.txt"), "Alice\r\n");
}

TEST(ImmuneNames, ImmQueryScrollsTheNamesReadAtStartUp) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "file imm.txt \"Bob\\r\\n  Alice, \\\"Dan, Jr\\\"\\r\\n\"\nstart\n"
                            "at 1 send .imm?\nrun 5\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.050 Me: .imm?\n" + reply("1.100", " scrolling [3] immuned ") +
                                reply("1.150", "Bob [0 ]") + reply("1.950", "Alice [1 ]") +
                                reply("2.750", "Dan, Jr [2 ]"));
}

TEST(ImmuneNames, ImmQueryOnAnEmptyListSaysSo) {
  const BotRun run = runBot(std::string(kDotPrefix) + "start\nat 1 send .imm?\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, "1.050 Me: .imm?\n" + reply("1.100", " error: noone immuned"));
}

TEST(ImmuneNames, AnImmunedMemberIsPassedOverAndAfterReimmIsNot) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "member Bob\nfile Listy.txt cat\nstart\n"
                            // imm's wait holds the matcher's look at 1.334.
                            "at 1 send .axon\nat 1.2 send \".imm bo\"\nat 3 say Bob cat\n"
                            "at 4 send \".reimm 0\"\nat 5 say Bob cat\nrun 8\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            "1.050 Me: .axon\n" + reply("1.100", " auto xer loaded [1] trigs") +
                "1.250 Me: .imm bo\n" + reply("1.900", " immuned [Bob]") + "3.000 Bob: cat\n" +
                "4.050 Me: .reimm 0\n" + reply("4.100", "[Bob] is removed from immune list") +
                "5.000 Bob: cat\n" + autoIgnored("5.900", "Bob", "6.450", "Bob", "cat"));
  EXPECT_EQ(run.file("imm.txt"), "");
}

}  // namespace
}  // namespace vantro::program
