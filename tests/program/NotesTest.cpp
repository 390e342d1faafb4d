// The notes on the simulated client, judged by the whole transcript after start-up and by List.txt
// afterwards: adding, showing, scrolling and removing notes, and when List.txt is read and written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "../support/FileSizeLimit.h"
#include "BotRun.h"
#include "scenario/ScenarioRunner.h"

namespace vantro::program {
namespace {

using testing_support::event;
using testing_support::reply;
using testing_support::sent;

void writeBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

// A scenario with the dot prefix, `world` before the start and `actions` after it.
BotRun runNotes(std::string_view world, std::string_view actions,
                const std::function<void(const fs::path&)>& prepare = {}) {
  return runBot(std::string(kDotPrefix) + std::string(world) + "start\n" + std::string(actions),
                prepare);
}

constexpr std::string_view kTwoStored = "file List.txt \"one\\r\\ntwo\\r\\n\"\n";

// --- adding ---

// n always adds to the stored notes: an addition not saved is gone at the next n.
TEST(Notes, NTwiceWithoutSavenCountsThreeBothTimes) {
  const BotRun run = runNotes(kTwoStored,
                              "at 1 send \".n three\"\nat 2 send \".n four\"\n"
                              "at 3 send .scnote\nrun 7\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".n three") + reply("1.100", " note [3] added ") +
                                sent("2.050", ".n four") + reply("2.100", " note [3] added ") +
                                sent("3.050", ".scnote") + reply("3.100", " scrolling [3] notes") +
                                reply("3.150", "one [0 ]") + reply("3.950", "two [1 ]") +
                                reply("4.750", " four [2 ]"));
  EXPECT_EQ(run.file("List.txt"), "one\r\ntwo\r\n");
}

// A note is saved as added, on one line, and read back by the field rules: its separating blank is
// lost and a comma splits it.
TEST(Notes, SavedNoteComesBackAsFields) {
  const BotRun run = runNotes("",
                              "at 1 send \".n milk, eggs\"\nat 2 send .saven\n"
                              "at 3 send .loadnote\nat 4 send .scnote\nrun 7\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".n milk, eggs") + reply("1.100", " note [1] added ") +
                                sent("2.050", ".saven") + reply("2.100", "[1] notes saved") +
                                sent("3.050", ".loadnote") + reply("3.100", "[2] notes loaded") +
                                sent("4.050", ".scnote") + reply("4.100", " scrolling [2] notes") +
                                reply("4.150", "milk [0 ]") + reply("4.950", "eggs [1 ]"));
  EXPECT_EQ(run.file("List.txt"), " milk, eggs\r\n");
}

TEST(Notes, NoteAddedWithNComesBackWithoutItsLeadingBlank) {
  const BotRun run = runNotes("",
                              "at 1 send \".n  two blanks\"\nat 2 send .saven\n"
                              "at 3 send \".n x\"\nat 4 send \".note 0\"\nrun 5\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  // In memory the note keeps both blanks; read back from List.txt it has none.
  EXPECT_EQ(run.transcript, sent("1.050", ".n  two blanks") + reply("1.100", " note [1] added ") +
                                sent("2.050", ".saven") + reply("2.100", "[1] notes saved") +
                                sent("3.050", ".n x") + reply("3.100", " note [2] added ") +
                                sent("4.050", ".note 0") + reply("4.100", "two blanks"));
  EXPECT_EQ(run.file("List.txt"), "  two blanks\r\n");
}

// --- List.txt missing, unreadable or big ---

struct StoredFileCase {
  const char* name;
  std::function<void(const fs::path& home)> prepare;
  std::string loaded;  // loadnote's reply
  std::string added;   // n's reply afterwards
};

class NotesFile : public ::testing::TestWithParam<StoredFileCase> {};

TEST_P(NotesFile, LoadnoteAndNGoOnWithWhatWasRead) {
  const StoredFileCase& c = GetParam();
  const BotRun run = runNotes("", "at 1 send .loadnote\nat 2 send \".n new\"\nrun 3\n", c.prepare);
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".loadnote") + reply("1.100", c.loaded) +
                                sent("2.050", ".n new") + reply("2.100", c.added));
}

std::string lines(int count, std::size_t length) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(count) * (length + 2));
  for (int i = 0; i < count; ++i) bytes += std::string(length, 'n') + "\r\n";
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotesFile,
    ::testing::Values(
        StoredFileCase{"Missing", {}, " wtf are you loading?! theres no notes", " note [1] added "},
        // A folder where the file should be cannot be read.
        StoredFileCase{"Unreadable",
                       [](const fs::path& home) { fs::create_directory(home / "List.txt"); },
                       " wtf are you loading?! theres no notes", " note [1] added "},
        StoredFileCase{"Empty", [](const fs::path& home) { writeBytes(home / "List.txt", ""); },
                       " wtf are you loading?! theres no notes", " note [1] added "},
        // 10 MB: 100,000 lines of 98 characters.
        StoredFileCase{
            "TenMegabytes",
            [](const fs::path& home) { writeBytes(home / "List.txt", lines(100'000, 98)); },
            "[100000] notes loaded", " note [100001] added "},
        // A quote that never closes runs to the end of the file: one note of 10 MB.
        StoredFileCase{
            "UnclosedQuote",
            [](const fs::path& home) { writeBytes(home / "List.txt", "\"" + lines(100'000, 98)); },
            "[1] notes loaded", " note [2] added "}),
    caseName<StoredFileCase>);

// A long note goes out whole, as the client takes it, and is saved whole.
TEST(Notes, NoteOfAHundredThousandCharacters) {
  const std::string text(100'000, 'k');
  const BotRun run = runNotes(
      "", "at 1 send \".n " + text + "\"\nat 2 send \".note 0\"\nat 3 send .saven\nrun 4\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".n " + text) + reply("1.100", " note [1] added ") +
                                sent("2.050", ".note 0") + reply("2.100", " " + text) +
                                sent("3.050", ".saven") + reply("3.100", "[1] notes saved"));
  EXPECT_EQ(run.file("List.txt"), " " + text + "\r\n");
}

// --- saving and clearing ---

// List.txt that cannot be written stays as it was: the reply goes out as ever, and only the event
// line tells that the save failed.
struct UnwritableCase {
  const char* name;
  // Makes List.txt unwritable; may hand back a guard that keeps it so until the run is over.
  std::function<std::shared_ptr<void>(const fs::path& list, const std::string& stored)> spoil;
};

class SavenUnwritable : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(SavenUnwritable, KeepsListTxtAndRepliesAsEver) {
  std::string stored;
  for (int i = 0; i < 600; ++i) stored += "note " + std::to_string(i) + "\r\n";
  std::shared_ptr<void> guard;
  const BotRun run =
      runNotes("", "at 1 send \".n more\"\nat 2 send .saven\nrun 3\n", [&](const fs::path& home) {
        writeBytes(home / "List.txt", stored);
        guard = GetParam().spoil(home / "List.txt", stored);
      });
  guard.reset();
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".n more") + reply("1.100", " note [601] added ") +
                                sent("2.050", ".saven") +
                                event("2.050", "could not save List.txt") +
                                reply("2.100", "[601] notes saved"));
  EXPECT_EQ(run.file("List.txt"), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, SavenUnwritable,
    ::testing::Values(
        UnwritableCase{"FullDisk",
                       [](const fs::path&, const std::string& stored) -> std::shared_ptr<void> {
                         return std::make_shared<platform::testutil::FileSizeLimit>(stored.size());
                       }},
        UnwritableCase{"ReadOnlyFile",
                       [](const fs::path& list, const std::string&) -> std::shared_ptr<void> {
                         fs::permissions(list, fs::perms::owner_read | fs::perms::group_read |
                                                   fs::perms::others_read);
                         return nullptr;
                       }}),
    caseName<UnwritableCase>);

// Stored notes are never replaced by an empty list: the list is empty at every start.
TEST(Notes, SavenOnAnEmptyListKeepsListTxt) {
  const BotRun run = runNotes(kTwoStored, "at 1 send .saven\nrun 2\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".saven") + reply("1.100", " wtf are you saving?!"));
  EXPECT_EQ(run.file("List.txt"), "one\r\ntwo\r\n");
}

TEST(Notes, SavenWritesTheListAsItIsInMemory) {
  const BotRun run = runNotes(kTwoStored,
                              "at 1 send \".n three\"\nat 2 send \".renote 0\"\n"
                              "at 3 send .saven\nrun 4\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".n three") + reply("1.100", " note [3] added ") +
                                sent("2.050", ".renote 0") + reply("2.100", " note [one] removed") +
                                sent("3.050", ".saven") + reply("3.100", "[2] notes saved"));
  EXPECT_EQ(run.file("List.txt"), "two\r\n three\r\n");
}

// clnote is the one command that empties List.txt, and only when there are notes to clear.
struct ClearCase {
  const char* name;
  std::string world;
  std::string actions;
  std::string transcript;
  std::string file;  // List.txt afterwards
};

class Clnote : public ::testing::TestWithParam<ClearCase> {};

TEST_P(Clnote, ClearsTheListAndListTxtOrNeither) {
  const ClearCase& c = GetParam();
  const BotRun run = runNotes(c.world, c.actions + "at 4 send .scnote\nrun 5\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            c.transcript + sent("4.050", ".scnote") + reply("4.100", " error: no notes to scroll"));
  EXPECT_EQ(run.file("List.txt"), c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Clnote,
    ::testing::Values(
        ClearCase{"OneNote", "", "at 1 send \".n only\"\nat 2 send .saven\nat 3 send .clnote\n",
                  sent("1.050", ".n only") + reply("1.100", " note [1] added ") +
                      sent("2.050", ".saven") + reply("2.100", "[1] notes saved") +
                      sent("3.050", ".clnote") + reply("3.100", " saved notes cleared"),
                  ""},
        // The stored notes are cleared too, though the list held only what was left of them.
        ClearCase{"OneNoteNeverSaved", std::string(kTwoStored),
                  "at 1 send \".renote 0\"\nat 2 send .loadnote\nat 2.5 send \".renote 0\"\n"
                  "at 3 send .clnote\n",
                  sent("1.050", ".renote 0") + reply("1.100", " error: no notes to remove") +
                      sent("2.050", ".loadnote") + reply("2.100", "[2] notes loaded") +
                      sent("2.550", ".renote 0") + reply("2.600", " note [one] removed") +
                      sent("3.050", ".clnote") + reply("3.100", " saved notes cleared"),
                  ""},
        // Nothing loaded: the stored notes stay.
        ClearCase{"EmptyList", std::string(kTwoStored), "at 3 send .clnote\n",
                  sent("3.050", ".clnote") + reply("3.100", " error: no notes to clear morron!"),
                  "one\r\ntwo\r\n"}),
    caseName<ClearCase>);

// --- positions ---

// The notes are "x", "y" and "z" (List.txt holds "x,y" and "z"), loaded at 1; the command is sent
// at 2 and the list saved at 3.
struct PositionCase {
  const char* name;
  std::string typed;                 // after the command word
  std::optional<std::string> shown;  // the note named; nullopt: no reply
  std::string remaining;             // List.txt after renote
};

struct PositionCommand {
  const char* word;
  bool removes;
};

constexpr const char* kAll = "x\r\ny\r\nz\r\n";

std::size_t notesIn(std::string_view file) {
  std::size_t count = 0;
  for (std::size_t at = file.find("\r\n"); at != std::string_view::npos;
       at = file.find("\r\n", at + 2)) {
    ++count;
  }
  return count;
}

class NotePositions : public ::testing::TestWithParam<std::tuple<PositionCommand, PositionCase>> {};

TEST_P(NotePositions, NameTheNoteOrNothing) {
  const auto& [command, c] = GetParam();
  const std::string line = "." + std::string(command.word) + c.typed;
  const BotRun run =
      runNotes("file List.txt \"x,y\\r\\nz\\r\\n\"\n",
               "at 1 send .loadnote\nat 2 send \"" + line + "\"\nat 3 send .saven\nrun 4\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::string saved = command.removes ? c.remaining : kAll;
  std::string answer;
  if (c.shown) answer = command.removes ? " note [" + *c.shown + "] removed" : *c.shown;
  EXPECT_EQ(run.transcript,
            sent("1.050", ".loadnote") + reply("1.100", "[3] notes loaded") + sent("2.050", line) +
                (c.shown ? reply("2.100", answer) : "") + sent("3.050", ".saven") +
                reply("3.100", "[" + std::to_string(notesIn(saved)) + "] notes saved"));
  EXPECT_EQ(run.file("List.txt"), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, NotePositions,
    ::testing::Combine(
        ::testing::Values(PositionCommand{"note", false}, PositionCommand{"renote", true}),
        ::testing::Values(
            PositionCase{"First", " 0", "x", "y\r\nz\r\n"},
            PositionCase{"Last", " 2", "z", "x\r\ny\r\n"},
            PositionCase{"BlanksAround", "   1  ", "y", "x\r\nz\r\n"},
            // Halves go to the even neighbour.
            PositionCase{"HalfDown", " 0.5", "x", "y\r\nz\r\n"},
            PositionCase{"HalfUp", " 1.5", "z", "x\r\ny\r\n"},
            PositionCase{"RoundsToMinusZero", " -0.4", "x", "y\r\nz\r\n"},
            // Past the end, and below the start: an empty note named, nothing removed.
            PositionCase{"AtTheEnd", " 3", "", kAll},
            PositionCase{"FarPastTheEnd", " 32767", "", kAll},
            PositionCase{"Negative", " -1", "", kAll},
            PositionCase{"MostNegative", " -32768", "", kAll},
            // Not a position: no reply, nothing removed.
            PositionCase{"Nothing", "", std::nullopt, kAll},
            PositionCase{"Letters", " one", std::nullopt, kAll},
            PositionCase{"NumberThenLetters", " 1x", std::nullopt, kAll},
            PositionCase{"Exponent", " 1e0", std::nullopt, kAll},
            PositionCase{"Beyond16Bits", " 32768", std::nullopt, kAll},
            PositionCase{"Below16Bits", " -32769", std::nullopt, kAll})),
    [](const ::testing::TestParamInfo<std::tuple<PositionCommand, PositionCase>>& row) {
      return std::string(std::get<0>(row.param).word) + "_" + std::get<1>(row.param).name;
    });

// --- an empty list ---

struct EmptyCase {
  const char* name;
  const char* line;
  std::string reply;
};

class EmptyNotes : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyNotes, Answer) {
  const EmptyCase& c = GetParam();
  const BotRun run = runNotes(kTwoStored, "at 1 send \"" + std::string(c.line) + "\"\nrun 2\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", c.line) + reply("1.100", c.reply));
  EXPECT_EQ(run.file("List.txt"), "one\r\ntwo\r\n");
}

INSTANTIATE_TEST_SUITE_P(Commands, EmptyNotes,
                         ::testing::Values(
                             // note does not look whether there are notes: it shows an empty one.
                             EmptyCase{"Note", ".note 0", ""},
                             EmptyCase{"Renote", ".renote 0", " error: no notes to remove"},
                             EmptyCase{"Scnote", ".scnote", " error: no notes to scroll"},
                             EmptyCase{"Saven", ".saven", " wtf are you saving?!"},
                             EmptyCase{"Clnote", ".clnote", " error: no notes to clear morron!"}),
                         caseName<EmptyCase>);

// --- scrolling ---

// A note removed during the scroll leaves its place empty at the end: the count was taken first.
TEST(Notes, ScnoteKeepsItsCountWhenANoteIsRemovedMeanwhile) {
  const BotRun run =
      runNotes("file List.txt \"a\\r\\nb\\r\\nc\\r\\n\"\n",
               "at 1 send .loadnote\nat 2 send .scnote\nat 2.5 send \".renote 0\"\nrun 6\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".loadnote") + reply("1.100", "[3] notes loaded") +
                                sent("2.050", ".scnote") + reply("2.100", " scrolling [3] notes") +
                                reply("2.150", "a [0 ]") + sent("2.550", ".renote 0") +
                                reply("2.600", " note [a] removed") + reply("2.950", "c [1 ]") +
                                reply("3.750", " [2 ]"));
}

}  // namespace
}  // namespace vantro::program
