// Every kind of file the program saves (a setting, its mirror, a list file, a whole file) under
// the faults a real disk has: full, read-only, or the program killed in the middle of a write.
// Whatever happens, the file holds its old bytes or its new ones, never a part, and a save that
// failed is reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../support/FileSizeLimit.h"
#include "../support/TempFolder.h"
#include "../support/Unprivileged.h"
#include "core/Settings.h"
#include "platform/Files.h"

namespace vantro::core {
namespace {

using platform::testutil::FileSizeLimit;
using platform::testutil::TempFolder;

// A value that takes more than a disk block, so a torn write would show.
std::string bigValue(char fill) {
  return std::string(20000, fill);
}

struct SaveKind {
  const char* name;
  const char* file;
  // Saves `value` in its own form; false when the save failed.
  std::function<bool(const Settings&, const std::string& value)> save;
  // The whole file after a save of `value` into the starting file.
  std::function<std::string(const std::string& value)> contentAfter;
  const char* startingContent;
};

void PrintTo(const SaveKind& kind, std::ostream* out) {
  *out << kind.name;
}

std::vector<SaveKind> saveKinds() {
  return {
      {"setting", "dIr3.ini",
       [](const Settings& settings, const std::string& value) {
         return settings.IniWrite("font", "foo", value, settings.iniFile());
       },
       [](const std::string& value) { return "[font]\r\nFOO=" + value + "\r\n"; },
       "[font]\r\nFOO=Arial\r\n"},
      {"mirror", "dIr3.dat",
       [](const Settings& settings, const std::string& value) {
         return settings.IniWrite("f", "k", value, settings.mirrorFile());
       },
       [](const std::string& value) { return "[f]\r\nK=" + value + "\r\n"; }, "[f]\r\nK=old\r\n"},
      {"list", "Listy.txt",
       [](const Settings& settings, const std::string& value) {
         return settings.writeList("Listy.txt", {"first", value, "last"});
       },
       [](const std::string& value) { return "first\r\n" + value + "\r\nlast\r\n"; },
       "old\r\nwords\r\n"},
      {"whole file", "song.mp3",
       [](const Settings& settings, const std::string& value) {
         return platform::writeFileAtomically(settings.file("song.mp3"), value);
       },
       [](const std::string& value) { return value; }, "ID3 old bytes"},
  };
}

std::vector<std::string> entriesOf(const TempFolder& folder) {
  std::vector<std::string> names = folder.allEntries();
  std::sort(names.begin(), names.end());
  return names;
}

class SavingFaultsTest : public ::testing::TestWithParam<SaveKind> {
 protected:
  SavingFaultsTest() {
    settings.onWriteFailed = [this](const std::filesystem::path& file) {
      failures.push_back(file.filename().string());
    };
    home.put(GetParam().file, GetParam().startingContent);
  }

  TempFolder home;
  Settings settings{home.path()};
  std::vector<std::string> failures;
};

TEST_P(SavingFaultsTest, ADiskThatFillsUpKeepsTheOldFileWhole) {
  const SaveKind& kind = GetParam();
  const std::vector<std::string> before = entriesOf(home);
  bool saved = true;
  {
    FileSizeLimit full(4096);
    ASSERT_TRUE(full.set());
    saved = kind.save(settings, bigValue('n'));
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(home.get(kind.file), kind.startingContent);
  EXPECT_EQ(entriesOf(home), before) << "a temporary file was left behind";
  if (kind.name != std::string("whole file")) {
    EXPECT_EQ(failures, std::vector<std::string>{kind.file});
  }
  // Once there is room again the same save goes through.
  EXPECT_TRUE(kind.save(settings, "fits"));
  EXPECT_EQ(home.get(kind.file), kind.contentAfter("fits"));
}

// Runs `check` in a child without root's rights (or here, when not root); its result.
bool checkedWithoutRoot(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child == 0) ::_exit(platform::testutil::becomeNobody() && check() ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_P(SavingFaultsTest, AReadOnlyProgramDirectoryKeepsTheOldFileAndSaysSo) {
  const SaveKind& kind = GetParam();
  ASSERT_TRUE(platform::setReadOnly(home.path(), true));
  // Readable by anyone, so that the unprivileged child can see the old file.
  std::filesystem::permissions(
      home.path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
      std::filesystem::perm_options::add);
  std::filesystem::permissions(home / kind.file, std::filesystem::perms::others_read,
                               std::filesystem::perm_options::add);
  EXPECT_TRUE(checkedWithoutRoot([&] {
    std::vector<std::string> reported;
    settings.onWriteFailed = [&](const std::filesystem::path& file) {
      reported.push_back(file.filename().string());
    };
    const bool saved = kind.save(settings, "new");
    const bool reportedIfSettings =
        kind.name == std::string("whole file") || reported == std::vector<std::string>{kind.file};
    return !saved && reportedIfSettings && home.get(kind.file) == kind.startingContent;
  }));
  EXPECT_EQ(home.get(kind.file), kind.startingContent);
}

TEST_P(SavingFaultsTest, KilledInTheMiddleOfWritesEveryFileIsOldOrNew) {
  const SaveKind& kind = GetParam();
  // Two new contents of different lengths, so a mix of them or a cut one would show.
  const std::string first = bigValue('a');
  const std::string second = bigValue('b') + bigValue('c');
  const std::vector<std::string> wholeFiles = {kind.startingContent, kind.contentAfter(first),
                                               kind.contentAfter(second)};
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> microseconds(0, 4000);
  constexpr int kKills = 80;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int write = 0; write < 1000; ++write) kind.save(settings, write % 2 ? second : first);
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string content = home.get(kind.file);
    ASSERT_NE(std::find(wholeFiles.begin(), wholeFiles.end(), content), wholeFiles.end())
        << "after kill " << kill << " the file holds " << content.size() << " bytes of neither";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfSave, SavingFaultsTest, ::testing::ValuesIn(saveKinds()),
                         [](const ::testing::TestParamInfo<SaveKind>& row) {
                           std::string name = row.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
}  // namespace vantro::core
