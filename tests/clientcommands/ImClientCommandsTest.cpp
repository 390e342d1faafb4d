// How `aim` cuts its line into a screen name and a message, and where the IM client is looked for.
#include "clientcommands/ImClientCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "core/Settings.h"
#include "platform/IniProfile.h"

namespace vantro::clientcommands {
namespace {

struct SplitCase {
  const char* text;
  const char* screenName;
  const char* message;
};

TEST(SplitImMessageLine, CutsAtTheFirstCommaAndBlankAfterFourCharacters) {
  const std::vector<SplitCase> cases = {
      // The blank after the word stays in front of the name, as the line is cut by position.
      {".aim Bob, hi there", " Bob", "hi there"},
      {".aim Bob Smith, a, b", " Bob Smith", "a, b"},
      {".aim , hi", " ", "hi"},
      {".aim Bob,hi", "", "ob,hi"},
      // Without ", " the name stays empty and the message loses two characters.
      {".aim Bob hi", "", "ob hi"},
      {".aim", "", ""},
      // Characters, not bytes: a two-byte prefix is one character.
      {"\xC2\xB7"
       "aim Bob, hi",
       " Bob", "hi"},
  };
  for (const SplitCase& c : cases) {
    const ImMessageLine line = splitImMessageLine(c.text);
    EXPECT_EQ(line.screenName, c.screenName) << c.text;
    EXPECT_EQ(line.message, c.message) << c.text;
  }
}

TEST(ImProgramLocations, TheSettingReplacesTheBuiltInList) {
  platform::testutil::TempFolder home;
  const core::Settings settings(home.path());
  const std::vector<std::string> builtIn = clientcommands::defaultImProgramLocations();
  ASSERT_EQ(builtIn.size(), 8u);
  EXPECT_EQ(builtIn.front(), "c:\\program files\\aim95\\aim.exe");
  EXPECT_EQ(builtIn.back(), "c:\\program files\\aim98\\aim.exe");

  struct Case {
    const char* setting;
    std::vector<std::string> locations;
  };
  const std::vector<Case> cases = {
      {"", builtIn},
      {" | |", builtIn},
      {"/opt/im/im", {"/opt/im/im"}},
      {"/opt/im/im | /usr/bin/im client|", {"/opt/im/im", "/usr/bin/im client"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(
        platform::WritePrivateProfileString("aim", "PROGRAMS", c.setting, settings.iniFile()));
    EXPECT_EQ(clientcommands::imProgramLocations(settings), c.locations) << c.setting;
  }
}

}  // namespace
}  // namespace vantro::clientcommands
