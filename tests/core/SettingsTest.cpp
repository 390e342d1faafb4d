#include "core/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "core/Form1.h"
#include "platform/Files.h"

namespace vantro::core {
namespace {

using platform::testutil::TempFolder;

class SettingsTest : public ::testing::Test {
 protected:
  // Declared before the settings, which take its path when they are constructed.
  TempFolder home;
  Settings settings{home.path()};
};

TEST_F(SettingsTest, NamesItsFilesInTheProgramDirectory) {
  EXPECT_EQ(settings.iniFile(), home / "dIr3.ini");
  EXPECT_EQ(settings.mirrorFile(), home / "dIr3.dat");
  EXPECT_EQ(settings.file("imm.txt"), home / "imm.txt");
}

TEST_F(SettingsTest, WritesKeysUpperCasedAndReadsThemWhateverTheirCase) {
  ASSERT_TRUE(settings.IniWrite("trig", "tig", "!", settings.iniFile()));
  EXPECT_EQ(home.get("dIr3.ini"), "[trig]\r\nTIG=!\r\n");
  for (const char* key : {"tig", "TIG", "Tig"}) {
    EXPECT_EQ(settings.IniRead("trig", key, settings.iniFile()), "!") << key;
  }

  // A key another program wrote in its own case is found, and replaced rather than repeated.
  home.put("dIr3.ini", "[font]\r\nFoo=Arial\r\n");
  EXPECT_EQ(settings.IniRead("font", "FOO", settings.iniFile()), "Arial");
  // The key is matched without regard to case but written in capitals, so the line with "Foo"
  // turns into "FOO" and no second line appears.
  ASSERT_TRUE(settings.IniWrite("font", "foo", "Tahoma", settings.iniFile()));
  EXPECT_EQ(home.get("dIr3.ini"), "[font]\r\nFOO=Tahoma\r\n");
}

TEST_F(SettingsTest, ReadsEmptyForAMissingFileSectionOrKey) {
  EXPECT_EQ(settings.IniRead("trig", "tig", settings.iniFile()), "");
  home.put("dIr3.ini", "[trig]\r\ntig=.\r\n");
  EXPECT_EQ(settings.IniRead("font", "tig", settings.iniFile()), "");
  EXPECT_EQ(settings.IniRead("trig", "foo", settings.iniFile()), "");
}

TEST_F(SettingsTest, CutsAValueTo749Characters) {
  struct Case {
    std::string value;
    std::string read;
  };
  // Two-byte characters tell a limit in characters from one in bytes: 800 of them must come back
  // as 749 characters, which is 1498 bytes. A cut at 749 bytes would also split a character in
  // half.
  const std::string e = "\xC3\xA9";  // one character, two bytes
  std::string e749;
  std::string e800;
  for (int i = 0; i < 749; ++i) e749 += e;
  for (int i = 0; i < 800; ++i) e800 += e;
  const std::vector<Case> cases = {
      {std::string(748, 'a'), std::string(748, 'a')},
      {std::string(749, 'a'), std::string(749, 'a')},
      {std::string(750, 'a'), std::string(749, 'a')},
      {std::string(5000, 'a'), std::string(749, 'a')},
      {e800, e749},
  };
  // The cases write to the same key, so each value replaces the one before. The write succeeds
  // even for an overlong value; the cut shows when it is read back.
  for (const Case& c : cases) {
    ASSERT_TRUE(settings.IniWrite("handle", "set", c.value, settings.iniFile()));
    EXPECT_EQ(settings.IniRead("handle", "set", settings.iniFile()), c.read)
        << "value of " << c.value.size() << " bytes";
  }
}

TEST_F(SettingsTest, StoreWritesTheValueAndItsMirror) {
  // The arguments are section and key in the ini file, then section and key in the mirror, then
  // the value that both receive.
  settings.store("fcolor", "kaa", "fcol", "dat1", "ff0000");
  EXPECT_EQ(home.get("dIr3.ini"), "[fcolor]\r\nKAA=ff0000\r\n");
  EXPECT_EQ(home.get("dIr3.dat"), "[fcol]\r\nDAT1=ff0000\r\n");

  settings.store("fcolor", "kaa", "fcol", "dat1", "00ff00");
  EXPECT_EQ(settings.IniRead("fcolor", "kaa", settings.iniFile()), "00ff00");
  EXPECT_EQ(settings.IniRead("fcol", "dat1", settings.mirrorFile()), "00ff00");
}

TEST_F(SettingsTest, RefreshColoursReadsBothColoursWithoutSurroundingBlanks) {
  // Spaces and tabs are mixed at both ends of the values, so both kinds must be trimmed before the
  // captions are set.
  home.put("dIr3.ini", "[fcolor]\r\nkaa=  00ff00 \t\r\n[acolor]\r\nkoo=\t0000ff  \r\n");
  Form1 form;
  RefreshColours(form, settings);
  EXPECT_EQ(form.Label10.Caption, "00ff00");
  EXPECT_EQ(form.Label9.Caption, "0000ff");
  // Nothing else of the window changes.
  EXPECT_EQ(form.Label4.Caption, "");
  EXPECT_EQ(form.Label7.Caption, "");
  EXPECT_EQ(form.Label12.Caption, "");
}

TEST_F(SettingsTest, RefreshColoursReadsTheIniFileNotTheMirror) {
  // The mirror is given the very sections and keys that the refresh looks up, so reading the wrong
  // file would show ff0000.
  home.put("dIr3.dat", "[fcolor]\r\nkaa=ff0000\r\n[acolor]\r\nkoo=ff0000\r\n");
  Form1 form;
  // The old captions prove that a missing colour clears the label instead of leaving it untouched.
  form.Label10.Caption = "old";
  form.Label9.Caption = "old";
  RefreshColours(form, settings);
  EXPECT_EQ(form.Label10.Caption, "");
  EXPECT_EQ(form.Label9.Caption, "");

  settings.store("fcolor", "kaa", "x", "y", "123456");
  settings.store("acolor", "koo", "x", "z", "abcdef");
  RefreshColours(form, settings);
  EXPECT_EQ(form.Label10.Caption, "123456");
  EXPECT_EQ(form.Label9.Caption, "abcdef");
}

TEST_F(SettingsTest, AFolderNamedLikeTheIniFileReadsEmptyAndRefusesWrites) {
  // A directory in the file's place can be neither read as a file nor replaced by one, and it must
  // still be there afterwards.
  std::filesystem::create_directory(settings.iniFile());
  EXPECT_EQ(settings.IniRead("trig", "tig", settings.iniFile()), "");
  // Starts as true so that the false expected below can only come from the call.
  bool written = true;
  EXPECT_NO_THROW(written = settings.IniWrite("trig", "tig", ".", settings.iniFile()));
  EXPECT_FALSE(written);
  EXPECT_NO_THROW(settings.store("trig", "tig", "t", "t", "."));
  EXPECT_TRUE(std::filesystem::is_directory(settings.iniFile()));
  // The mirror is a separate file and still receives its copy.
  EXPECT_EQ(settings.IniRead("t", "t", settings.mirrorFile()), ".");
}

TEST_F(SettingsTest, AnUnreadableIniFileReadsEmpty) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop reads as root";
  home.put("dIr3.ini", "[trig]\r\ntig=.\r\n");
  std::filesystem::permissions(settings.iniFile(), std::filesystem::perms::none);
  EXPECT_EQ(settings.IniRead("trig", "tig", settings.iniFile()), "");
  bool written = true;
  EXPECT_NO_THROW(written = settings.IniWrite("trig", "tig", "!", settings.iniFile()));
  EXPECT_FALSE(written);
}

TEST_F(SettingsTest, AReadOnlyIniFileKeepsItsValue) {
  home.put("dIr3.ini", "[trig]\r\ntig=.\r\n");
  // The write must be refused because the file itself is read-only, although its directory still
  // allows changes. Reading goes on working and gives the old value.
  ASSERT_TRUE(platform::setReadOnly(settings.iniFile(), true));
  bool written = true;
  EXPECT_NO_THROW(written = settings.IniWrite("trig", "tig", "!", settings.iniFile()));
  EXPECT_FALSE(written);
  EXPECT_EQ(settings.IniRead("trig", "tig", settings.iniFile()), ".");
}

TEST_F(SettingsTest, WritingWhereNothingCanBeWrittenReturnsFalse) {
  // A program directory below a regular file: no permission bits involved, so it holds for root.
  home.put("plain", "not a folder");
  const Settings nowhere(home / "plain");
  bool written = true;
  EXPECT_NO_THROW(written = nowhere.IniWrite("trig", "tig", ".", nowhere.iniFile()));
  EXPECT_FALSE(written);
  EXPECT_NO_THROW(nowhere.store("trig", "tig", "t", "t", "."));
  EXPECT_EQ(nowhere.IniRead("trig", "tig", nowhere.iniFile()), "");

  const Settings missing(home / "no" / "such" / "folder");
  EXPECT_FALSE(missing.IniWrite("trig", "tig", ".", missing.iniFile()));
  // A failed write must not create the missing parent folders on its way.
  EXPECT_FALSE(std::filesystem::exists(home / "no"));
}

// A file that holds a password is closed to group and others whenever the program writes it,
// whatever setting is written; other files keep the mode they have.
TEST_F(SettingsTest, AFileHoldingASecretIsWrittenForItsOwnerOnly) {
  namespace fs = std::filesystem;
  // Mode 0644, the starting point of each case. A file with a secret must end at 0600, and the
  // others must keep 0644.
  constexpr auto kOpen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                         fs::perms::others_read;
  constexpr auto kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
  auto modeOf = [](const fs::path& file) {
    return fs::status(file).permissions() & fs::perms::mask;
  };
  // Marking comes before the writes, since they are what tightens the mode. The mark names a
  // section and a key together, so a password key under another section does not count.
  settings.markSecret("aim", "password");

  struct Case {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    fs::perms after;
  };
  // The first two cases show that it matters what the file holds after the write, not which key
  // was written. An empty value under the marked key leaves the file open to others.
  const std::vector<Case> cases = {
      {"secret already there, another key written", "[aim]\r\npassword=s3cret\r\n", "font", "foo",
       "Arial", kOwnerOnly},
      {"the secret itself written", "[font]\r\nfoo=Arial\r\n", "aim", "password", "s3cret",
       kOwnerOnly},
      {"no secret", "[font]\r\nfoo=Arial\r\n", "font", "foo", "Tahoma", kOpen},
      {"an empty secret is none", "[aim]\r\npassword=\r\n", "font", "foo", "Tahoma", kOpen},
      {"the secret in another section is none", "[mail]\r\npassword=x\r\n", "font", "foo", "Tahoma",
       kOpen},
  };
  for (const Case& c : cases) {
    home.put("dIr3.ini", c.before);
    // Replacing the whole mode undoes the 0600 that an earlier case may have left on the file.
    fs::permissions(settings.iniFile(), kOpen, fs::perm_options::replace);
    ASSERT_TRUE(settings.IniWrite(c.section, c.key, c.value, settings.iniFile())) << c.name;
    EXPECT_EQ(modeOf(settings.iniFile()), c.after) << c.name;
    EXPECT_EQ(settings.IniRead(c.section, c.key, settings.iniFile()), c.value) << c.name;
  }

  // A read-only file stays read-only, and so unwritten.
  home.put("dIr3.ini", "[aim]\r\npassword=s3cret\r\n");
  fs::permissions(settings.iniFile(), fs::perms::owner_read | fs::perms::group_read,
                  fs::perm_options::replace);
  EXPECT_FALSE(settings.IniWrite("font", "foo", "Arial", settings.iniFile()));
  // The file started at 0440. The write is refused, yet the group's read bit is gone, because the
  // file already holds the secret; the owner's write bit is not added.
  EXPECT_EQ(modeOf(settings.iniFile()), fs::perms::owner_read);
}

}  // namespace
}  // namespace vantro::core
