#include "platform/IniProfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "../support/TempFolder.h"

namespace vantro::platform {
namespace {

using testutil::TempFolder;

constexpr std::size_t kBuffer = 750;  // the size the program's IniRead asks for

struct ReadCase {
  const char* name;
  std::string file;  // the file's bytes
  const char* section;
  const char* key;
  // "DEF" here means the default came back, since the test passes that text as the default in each
  // call.
  std::string expected;
  // Counts the closing terminator as the Windows call does, so n leaves room for n - 1 characters,
  // and both 0 and 1 give an empty text. Rows that leave it out get kBuffer.
  std::size_t bufferSize = kBuffer;
};

TEST(IniProfileTest, ReadsAsTheWindowsServiceDoes) {
  const std::string longValue(1000, 'x');
  // Text that is not valid UTF-8 is taken as Windows-1252 and returned as UTF-8: the single byte
  // E9 becomes C3 A9. Blanks are trimmed first and then one matching pair of quotes, so quotes can
  // protect the blanks in " padded ". "[broken" has no closing bracket, so it does not end section
  // a and k is still found. The bound counts characters, not bytes: with 3, two of the three
  // accented letters remain, four bytes in all.
  const std::vector<ReadCase> cases = {
      {"exact names", "[style]\r\nkaa=ff0000\r\n", "style", "kaa", "ff0000"},
      {"case of section and key", "[Dir3dir]\r\nDIR=/music\r\n", "dIr3dir", "dir", "/music"},
      {"blanks around names and value", "[ fcolor ]\r\n  KAA \t=  ff0000 \t\r\n", "fcolor", "kaa",
       "ff0000"},
      {"blanks in the names asked for", "[fcolor]\r\nkaa=1\r\n", " fcolor ", "\tkaa ", "1"},
      {"blanks inside the value kept", "[a]\r\nk=  two  words \r\n", "a", "k", "two  words"},
      {"LF line ends", "[a]\nb=c\n", "a", "b", "c"},
      {"no line end at the end", "[a]\r\nb=c", "a", "b", "c"},
      {"empty value is not the default", "[a]\r\nk=\r\n", "a", "k", ""},
      {"equals sign inside the value", "[a]\r\nk = v = w\r\n", "a", "k", "v = w"},
      {"missing section", "[a]\r\nk=v\r\n", "b", "k", "DEF"},
      {"missing key", "[a]\r\nk=v\r\n", "a", "j", "DEF"},
      {"key only in another section", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n", "a", "k", "DEF"},
      {"key before any section", "k=v\r\n[a]\r\nx=1\r\n", "a", "k", "DEF"},
      {"empty file", "", "a", "k", "DEF"},
      {"first matching key wins", "[a]\r\nk=1\r\nK=2\r\n", "a", "k", "1"},
      {"first matching section wins", "[a]\r\nk=1\r\n[A]\r\nk=2\r\n", "a", "k", "1"},
      {"a later duplicate section is not searched", "[a]\r\nx=1\r\n[a]\r\nk=2\r\n", "a", "k",
       "DEF"},
      {"comment is not a key", "[a]\r\n;k=comment\r\nk=real\r\n", "a", "k", "real"},
      {"commented key only", "[a]\r\n; k=comment\r\n", "a", "k", "DEF"},
      {"garbage lines skipped", "[a]\r\nthis line is garbage\r\n[broken\r\n\x01\x02\x7F\r\nk=v\r\n",
       "a", "k", "v"},
      {"only garbage", "]]]\r\n===\r\n[", "a", "k", "DEF"},
      {"Windows-1252 byte", "[a]\r\nk=caf\xE9\r\n", "a", "k", "caf\xC3\xA9"},
      {"Windows-1252 euro", "[a]\r\nk=\x80 5\r\n", "a", "k", "\xE2\x82\xAC 5"},
      {"UTF-8 kept", "[a]\r\nk=caf\xC3\xA9\r\n", "a", "k", "caf\xC3\xA9"},
      {"byte order mark", "\xEF\xBB\xBF[a]\r\nk=v\r\n", "a", "k", "v"},
      {"double quotes removed", "[a]\r\nk=\" padded \"\r\n", "a", "k", " padded "},
      {"single quotes removed", "[a]\r\nk='x'\r\n", "a", "k", "x"},
      {"unmatched quotes kept", "[a]\r\nk=\"x'\r\n", "a", "k", "\"x'"},
      {"lone quote kept", "[a]\r\nk=\"\r\n", "a", "k", "\""},
      {"inner quotes kept", "[a]\r\nk=say \"hi\"\r\n", "a", "k", "say \"hi\""},
      {"bound: 750 gives 749", "[a]\r\nk=" + longValue + "\r\n", "a", "k",
       longValue.substr(0, 749)},
      {"bound counts characters", "[a]\r\nk=\xC3\xA9\xC3\xA9\xC3\xA9\r\n", "a", "k",
       "\xC3\xA9\xC3\xA9", 3},
      {"bound applies to the default", "[a]\r\n", "a", "k", "DE", 3},
      {"buffer of one holds nothing", "[a]\r\nk=v\r\n", "a", "k", "", 1},
      {"buffer of zero", "[a]\r\nk=v\r\n", "a", "k", "", 0},
  };
  for (const ReadCase& c : cases) {
    TempFolder folder;
    folder.put("t.ini", c.file);
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "DEF", c.bufferSize, folder / "t.ini"),
              c.expected)
        << c.name;
  }
}

TEST(IniProfileTest, MissingFileGivesTheDefault) {
  TempFolder folder;
  EXPECT_EQ(GetPrivateProfileString("a", "k", "fallback", kBuffer, folder / "none.ini"),
            "fallback");
  EXPECT_EQ(GetPrivateProfileString("a", "k", "", kBuffer, folder / "none.ini"), "");
  EXPECT_EQ(GetPrivateProfileString("a", "k", "x", kBuffer, folder.path()), "x");  // a folder
}

TEST(IniProfileTest, EveryCallReadsTheFile) {
  TempFolder folder;
  folder.put("t.ini", "[a]\r\nk=1\r\n");
  EXPECT_EQ(GetPrivateProfileString("a", "k", "", kBuffer, folder / "t.ini"), "1");
  folder.put("t.ini", "[a]\r\nk=2\r\n");  // edited by hand between two reads
  // A value kept from the first read would still give 1 here.
  EXPECT_EQ(GetPrivateProfileString("a", "k", "", kBuffer, folder / "t.ini"), "2");
}

struct WriteCase {
  const char* name;
  std::string before;  // the file's bytes; "<none>" for no file
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

TEST(IniProfileTest, WritesOneLineAndKeepsTheRest) {
  // In the first section that matches, a key already there is replaced in place with the caller's
  // spelling, so kaa=old turns into KAA=ff0000 while the header stays [fcolor]. A new key goes
  // right after the section's last key line, so Z=3 lands before "; note", not just before [b].
  // Each CR or LF in a name or value becomes one blank, so a CR LF pair leaves two. A Windows-1252
  // file comes back wholly in UTF-8, so the untouched name line changes its bytes as well.
  const std::vector<WriteCase> cases = {
      {"new file", "<none>", "Dir3dir", "DIR", "/music", "[Dir3dir]\r\nDIR=/music\r\n"},
      {"empty file", "", "a", "K", "v", "[a]\r\nK=v\r\n"},
      {"existing key replaced, key as given, rest byte for byte",
       "; settings\r\n[fcolor]\r\nx = 1\r\nkaa=old\r\n  y=2 \r\n\r\n[b]\r\nKAA=other\r\n", "FColor",
       "KAA", "ff0000",
       "; settings\r\n[fcolor]\r\nx = 1\r\nKAA=ff0000\r\n  y=2 \r\n\r\n[b]\r\nKAA=other\r\n"},
      {"LF lines keep LF, the written line ends in CR LF", "[a]\nk=old\nz=1\n", "a", "k", "new",
       "[a]\nk=new\r\nz=1\n"},
      {"new key after the section's last key line", "[a]\r\nx=1\r\n; note\r\n\r\n[b]\r\ny=2\r\n",
       "A", "Z", "3", "[a]\r\nx=1\r\nZ=3\r\n; note\r\n\r\n[b]\r\ny=2\r\n"},
      {"new key in an empty section", "[a]\r\n[b]\r\n", "a", "k", "v", "[a]\r\nk=v\r\n[b]\r\n"},
      {"new key in the last section without a final line end", "[a]\r\nx=1", "a", "k", "v",
       "[a]\r\nx=1\r\nk=v\r\n"},
      {"new section at the end", "[a]\r\nx=1\r\n", "c", "k", "v", "[a]\r\nx=1\r\n[c]\r\nk=v\r\n"},
      {"new section after a last line without a line end", "[a]\r\nx=1", "c", "k", "v",
       "[a]\r\nx=1\r\n[c]\r\nk=v\r\n"},
      {"only the first matching section is written", "[a]\r\nx=1\r\n[a]\r\nk=2\r\n", "a", "k", "3",
       "[a]\r\nx=1\r\nk=3\r\n[a]\r\nk=2\r\n"},
      {"garbage lines kept", "[a]\r\n???\r\n[broken\r\nk=1\r\n", "a", "k", "2",
       "[a]\r\n???\r\n[broken\r\nk=2\r\n"},
      {"CR and LF in a value become blanks", "[a]\r\nk=1\r\n", "a", "k", "v\r\n[evil]\nkey2=x",
       "[a]\r\nk=v  [evil] key2=x\r\n"},
      {"CR and LF in the names become blanks", "", "s\r\n[t]", "k\ny", "v",
       "[s  [t]]\r\nk y=v\r\n"},
      {"Windows-1252 file written back as UTF-8", "[a]\r\nname=caf\xE9\r\n", "a", "k", "\xC3\xBC",
       "[a]\r\nname=caf\xC3\xA9\r\nk=\xC3\xBC\r\n"},
  };
  for (const WriteCase& c : cases) {
    TempFolder folder;
    if (c.before != "<none>") folder.put("t.ini", c.before);
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, folder / "t.ini")) << c.name;
    EXPECT_EQ(folder.get("t.ini"), c.after) << c.name;
    EXPECT_EQ(folder.allEntries(), std::vector<std::string>{"t.ini"}) << c.name << ": temp left";
  }
}

TEST(IniProfileTest, WrittenValuesReadBack) {
  struct Case {
    const char* value;
    const char* readBack;
  };
  // Reading trims blanks and strips a pair of quotes, so a value with either at its ends does not
  // survive the round trip unchanged.
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {" leading blank", "leading blank"},  // the service trims, as the design says
      {"\"quoted\"", "quoted"},
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"", ""},
      {"a=b;c", "a=b;c"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    ASSERT_TRUE(WritePrivateProfileString("s", "KEY", c.value, folder / "t.ini"));
    EXPECT_EQ(GetPrivateProfileString("S", "key", "DEF", kBuffer, folder / "t.ini"), c.readBack)
        << c.value;
  }
}

TEST(IniProfileTest, ALineBreakInAValueCannotAddAKeyOrSection) {
  TempFolder folder;
  const auto file = folder / "t.ini";
  // Each CR LF gives two blanks and the lone CR one; the final LF becomes a trailing blank that
  // the read trims off. The whole text therefore comes back as the single value of k.
  ASSERT_TRUE(WritePrivateProfileString("a", "k", "v\r\n[evil]\r\nkey2=x\rk=hijack\n", file));
  EXPECT_EQ(GetPrivateProfileString("evil", "key2", "DEF", kBuffer, file), "DEF");
  EXPECT_EQ(GetPrivateProfileString("a", "key2", "DEF", kBuffer, file), "DEF");
  EXPECT_EQ(GetPrivateProfileString("a", "k", "DEF", kBuffer, file), "v  [evil]  key2=x k=hijack");
  // The section is written as "[a  [b]]", one header whose name is not b.
  ASSERT_TRUE(WritePrivateProfileString("a\r\n[b]", "k2", "v", file));
  EXPECT_EQ(GetPrivateProfileString("b", "k2", "DEF", kBuffer, file), "DEF");
}

TEST(IniProfileTest, RepeatedWritesKeepOneLinePerKey) {
  TempFolder folder;
  const auto file = folder / "t.ini";
  // The second and third rounds must find the lines of the first. Writing trig again changes a
  // line in the middle of the file, with [handle] after it.
  for (const char* value : {"1", "2", "3"}) {
    ASSERT_TRUE(WritePrivateProfileString("trig", "TIG", value, file));
    ASSERT_TRUE(WritePrivateProfileString("handle", "SET", value, file));
  }
  EXPECT_EQ(folder.get("t.ini"), "[trig]\r\nTIG=3\r\n[handle]\r\nSET=3\r\n");
}

TEST(IniProfileTest, FailsWhenTheFileCannotBeWritten) {
  TempFolder folder;
  EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", folder / "missing-folder" / "t.ini"));
  EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", folder.path()));  // a folder

  // A read-only file is refused and left as it was.
  folder.put("ro.ini", "[a]\r\nk=1\r\n");
  ASSERT_EQ(::chmod((folder / "ro.ini").c_str(), 0444), 0);
  // Swapping in a new file needs write permission on the folder only, so the refusal has to come
  // from looking at the mode of the file itself.
  EXPECT_FALSE(WritePrivateProfileString("a", "k", "2", folder / "ro.ini"));
  EXPECT_EQ(folder.get("ro.ini"), "[a]\r\nk=1\r\n");
  EXPECT_EQ(folder.allEntries().size(), 1u);
}

}  // namespace
}  // namespace vantro::platform
