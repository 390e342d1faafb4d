// A save killed before its rename leaves a hidden temporary file in the program directory; the
// next start removes every one of those and nothing else, before it reads its settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "BotRun.h"

namespace vantro::program {
namespace {

using testing_support::reply;
using testing_support::sent;

void writeBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

TEST(LeftBehindWrites, StartUpRemovesThemAndKeepsEverythingElse) {
  const std::string halfList(960 * 1024, 'n');
  const BotRun run = runBot(std::string(kDotPrefix) + "file List.txt \"one\\r\\ntwo\\r\\n\"\n" +
                                "start\nat 1 send .loadnote\nrun 2\n",
                            [&](const fs::path& home) {
                              writeBytes(home / ".List.txt.tmp-31337-4-123456", halfList);
                              writeBytes(home / ".dIr3.ini.tmp-31337-5-123457", "[trig]\r\n");
                              writeBytes(home / ".List.txt.tmp-draft", "mine");
                              writeBytes(home / "List.txt.tmp-1-2-3", "mine too");
                            });
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.file(".List.txt.tmp-31337-4-123456"), std::nullopt);
  EXPECT_EQ(run.file(".dIr3.ini.tmp-31337-5-123457"), std::nullopt);
  EXPECT_EQ(run.file(".List.txt.tmp-draft"), "mine");
  EXPECT_EQ(run.file("List.txt.tmp-1-2-3"), "mine too");
  EXPECT_EQ(run.file("List.txt"), "one\r\ntwo\r\n");
  EXPECT_EQ(run.transcript, sent("1.050", ".loadnote") + reply("1.100", "[2] notes loaded"));
}

}  // namespace
}  // namespace vantro::program
