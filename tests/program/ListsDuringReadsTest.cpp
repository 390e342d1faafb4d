// Commands typed while a big list is being read from its file (List.txt by n and loadnote,
// Listy.txt by axon): each waits for the read and then answers about the whole list, and the
// files afterwards are whole and hold every entry once. The lines are said at the same moment, so
// the later ones reach the bot while the first one's read lets pending events run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "BotRun.h"
#include "scenario/ScenarioRunner.h"

namespace vantro::program {
namespace {

using testing_support::reply;
using testing_support::sent;

constexpr int kStored = 100'000;

// "PREFIX 0" to "PREFIX N-1", one a line; `from` leaves out the first ones.
std::string storedList(std::string_view prefix, int from = 0) {
  std::string bytes;
  for (int i = from; i < kStored; ++i) bytes += std::string(prefix) + std::to_string(i) + "\r\n";
  return bytes;
}

struct DuringReadCase {
  const char* name;
  const char* file;  // List.txt or Listy.txt, holding kStored entries
  std::vector<std::string> saidAtOnce;
  std::string later;  // timeline after them
  std::string replies;
  // Made when the case runs: a whole list is too big to build for every start of the program.
  std::function<std::string()> fileAfter;

  friend void PrintTo(const DuringReadCase& c, std::ostream* out) { *out << c.name; }
};

class DuringRead : public ::testing::TestWithParam<DuringReadCase> {};

TEST_P(DuringRead, CommandsWaitForTheReadAndTheFileStaysWhole) {
  const DuringReadCase& c = GetParam();
  const std::string prefix = std::string(c.file) == "List.txt" ? "note " : "word ";
  std::string timeline;
  std::string said;
  for (const std::string& line : c.saidAtOnce) {
    timeline += "at 1 say Me \"" + line + "\"\n";
    said += sent("1.000", line);
  }
  const BotRun run = runBot(std::string(kDotPrefix) + "start\n" + timeline + c.later + "run 2.5\n",
                            [&](const fs::path& home) {
                              std::ofstream(home / c.file, std::ios::binary) << storedList(prefix);
                            });
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, said + c.replies);
  // Compared by size first: a doubled or cut file is millions of bytes off.
  const std::optional<std::string> after = run.file(c.file);
  ASSERT_TRUE(after.has_value());
  const std::string expected = c.fileAfter();
  EXPECT_EQ(after->size(), expected.size());
  EXPECT_TRUE(*after == expected);
}

const std::string kAll = std::to_string(kStored);
const std::string kAllAndOne = std::to_string(kStored + 1);

INSTANTIATE_TEST_SUITE_P(
    Lists, DuringRead,
    ::testing::Values(
        // Notes.
        DuringReadCase{"SavenDuringN",
                       "List.txt",
                       {".n last", ".saven"},
                       "",
                       reply("1.050", " note [" + kAllAndOne + "] added ") +
                           reply("1.100", "[" + kAllAndOne + "] notes saved"),
                       [] { return storedList("note ") + " last\r\n"; }},
        // The second n reads the stored notes again: the first one's addition is gone, as with
        // two n typed one after the other.
        DuringReadCase{"SecondNDuringN",
                       "List.txt",
                       {".n a", ".n b"},
                       "at 2 send .saven\n",
                       reply("1.050", " note [" + kAllAndOne + "] added ") +
                           reply("1.100", " note [" + kAllAndOne + "] added ") +
                           sent("2.050", ".saven") +
                           reply("2.100", "[" + kAllAndOne + "] notes saved"),
                       [] { return storedList("note ") + " b\r\n"; }},
        DuringReadCase{"LoadnoteDuringN",
                       "List.txt",
                       {".n a", ".loadnote"},
                       "",
                       reply("1.050", " note [" + kAllAndOne + "] added ") +
                           reply("1.100", "[" + kAll + "] notes loaded"),
                       [] { return storedList("note "); }},
        DuringReadCase{
            "ClnoteDuringLoadnote",
            "List.txt",
            {".loadnote", ".clnote"},
            "",
            reply("1.050", "[" + kAll + "] notes loaded") + reply("1.100", " saved notes cleared"),
            [] { return ""; }},
        DuringReadCase{"RenoteDuringLoadnote",
                       "List.txt",
                       {".loadnote", ".renote 0"},
                       "at 2 send .saven\n",
                       reply("1.050", "[" + kAll + "] notes loaded") +
                           reply("1.100", " note [note 0] removed") + sent("2.050", ".saven") +
                           reply("2.100", "[" + std::to_string(kStored - 1) + "] notes saved"),
                       [] { return storedList("note ", 1); }},
        DuringReadCase{"NoteDuringLoadnote",
                       "List.txt",
                       {".loadnote", ".note 32767"},
                       "",
                       reply("1.050", "[" + kAll + "] notes loaded") + reply("1.100", "note 32767"),
                       [] { return storedList("note "); }},
        DuringReadCase{"ScnoteDuringN",
                       "List.txt",
                       {".n a", ".scnote"},
                       "",
                       reply("1.050", " note [" + kAllAndOne + "] added ") +
                           reply("1.100", " scrolling [" + kAllAndOne + "] notes") +
                           reply("1.150", "note 0 [0 ]") + reply("1.950", "note 1 [1 ]"),
                       [] { return storedList("note "); }},
        // Trigger words.
        DuringReadCase{"SecondAxonThenAxoff",
                       "Listy.txt",
                       {".axon", ".axon"},
                       "at 2 send .axoff\n",
                       reply("1.050", " auto xer loaded [" + kAll + "] trigs") +
                           reply("1.100", " auto xer loaded [" + kAll + "] trigs") +
                           sent("2.050", ".axoff") + reply("2.100", " auto xer [deactive]"),
                       [] { return storedList("word "); }},
        DuringReadCase{"AxoffAfterTwoQuickAxon",
                       "Listy.txt",
                       {".axon", ".axon", ".axoff"},
                       "",
                       reply("1.050", " auto xer loaded [" + kAll + "] trigs") +
                           reply("1.100", " auto xer loaded [" + kAll + "] trigs") +
                           reply("1.150", " auto xer [deactive]"),
                       [] { return storedList("word "); }},
        DuringReadCase{"XaddDuringAxon",
                       "Listy.txt",
                       {".axon", ".xadd extra"},
                       "at 2 send .axoff\n",
                       reply("1.050", " auto xer loaded [" + kAll + "] trigs") +
                           reply("1.100", "[ extra] added to auto trig ") +
                           sent("2.050", ".axoff") + reply("2.100", " auto xer [deactive]"),
                       [] { return storedList("word ") + " extra\r\n"; }},
        DuringReadCase{"RetrigDuringAxon",
                       "Listy.txt",
                       {".axon", ".retrig 0"},
                       "",
                       reply("1.050", " auto xer loaded [" + kAll + "] trigs") +
                           reply("1.100", "[word 0] removed from triger list"),
                       [] { return storedList("word ", 1); }},
        DuringReadCase{"XtrigDuringAxon",
                       "Listy.txt",
                       {".axon", ".xtrig"},
                       "",
                       reply("1.050", " auto xer loaded [" + kAll + "] trigs") +
                           reply("1.100", " scrolling [" + kAll + "] trigs") +
                           reply("1.150", "word 0 [0 ]") + reply("1.950", "word 1 [1 ]"),
                       [] { return storedList("word "); }}),
    caseName<DuringReadCase>);

}  // namespace
}  // namespace vantro::program
