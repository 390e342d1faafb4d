// How idle mode words the client's transfer window for its idle lines, next to how `stats` words
// the same texts.
#include <gtest/gtest.h>

#include <string>

#include "clientcommands/TransferMonitor.h"
#include "idle/IdleTransferLabels.h"

namespace vantro::idle {
namespace {

using client::Reword;

struct TableCase {
  const char* name;
  // A span refers to its table without copying it, so the table has to outlive the test rows.
  std::span<const client::Rewording> idleTable;
  std::span<const client::Rewording> statsTable;
  std::string text;
  std::string forIdle;
  std::string forStats;
};

class BothRewordings : public ::testing::TestWithParam<TableCase> {};

// Both calls start from the same original text, so neither result feeds the other and any
// difference comes from the tables alone.
TEST_P(BothRewordings, WordTheSameTextTheirOwnWay) {
  const TableCase& c = GetParam();
  EXPECT_EQ(Reword(c.text, c.idleTable), c.forIdle);
  EXPECT_EQ(Reword(c.text, c.statsTable), c.forStats);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BothRewordings,
    ::testing::Values(
        TableCase{"FileInCapitals", kIdleFileRewording, clientcommands::kStatsFileRewording,
                  "Now Uploading MY SONG.MP3", "file my song.mp3", "file:my song.mp3"},
        TableCase{"Percentage", kIdlePercentRewording, clientcommands::kStatsPercentRewording,
                  "File Transfer - 45%", "file 45", "pr: 45"},
        TableCase{"NoPercentage", kIdlePercentRewording, clientcommands::kStatsPercentRewording,
                  "File Transfer", "file[ n/a]", "pr: n/a"},
        TableCase{"Calculating", kIdleTimeRewording, clientcommands::kStatsTimeRewording,
                  "Calculating Transfer Time", "mn [n/a]", "mn: n/a"},
        TableCase{"AboutMinutes", kIdleTimeRewording, clientcommands::kStatsTimeRewording,
                  "About 3 minutes remaining.", "mn  3  ", "mn: 3  "},
        TableCase{"LessThanAMinute", kIdleTimeRewording, clientcommands::kStatsTimeRewording,
                  "Less than a minute remaining.", "mn [n/a] ", "mn: n/a "}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantro::idle
