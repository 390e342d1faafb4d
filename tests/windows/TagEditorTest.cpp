#include "windows/TagEditor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../support/TempFolder.h"
#include "../support/Unprivileged.h"
#include "platform/Files.h"
#include "sim/SilentMp3.h"
#include "sim/SimClient.h"
#include "windows/Id3v1.h"

namespace vantro::windows {
namespace {

namespace fs = std::filesystem;
using namespace platform;
using platform::testutil::TempFolder;
using Names = std::vector<std::string>;

// These texts are compared whole with what the editor shows, so a change of wording there has to
// be made here too.
constexpr const char* kNoTag = "Invalid Mp3 File or no TAG attached.";
constexpr const char* kWriteError = "Error Writing ID3 TAG. Make sure the file is NOT READ-ONLY.";
constexpr const char* kExists = "File Already exists!";
constexpr const char* kNoName = "The tag gives no usable file name.";
constexpr const char* kQuestion = "Auto rename all files? Things could go wrong...";

// A tag laid out by hand: each field padded with `pad`, then the genre byte.
std::string rawTag(const std::string& title, const std::string& artist, char pad = '\0',
                   char genre = '\x0C', const std::string& album = "", const std::string& year = "",
                   const std::string& comment = "") {
  // `resize` cuts as well as pads, so a text longer than its field can never push the later fields
  // out of place.
  auto field = [pad](std::string text, std::size_t width) {
    text.resize(width, pad);
    return text;
  };
  // The sum is 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes. Title starts at offset 3, artist at 33,
  // album at 63, year at 93, comment at 97 and the genre is byte 127; the tests below cut out
  // fields by these offsets.
  return "TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) +
         field(comment, 30) + genre;
}

// Music bytes that no tag reader could take for a tag.
std::string music(std::size_t size) {
  std::string bytes(size, '\0');
  // Only small letters occur, so the marker "TAG" cannot. The run of letters changes from byte to
  // byte, so a lost or moved byte shows up when the music is compared after a write.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

// Remembers every box; answers questions with `answer`.
class RecordingBoxes : public MessageBoxes {
 public:
  MessageBoxAnswer show(const std::string& text, const std::string& title,
                        MessageBoxButtons buttons, MessageBoxIcon) override {
    // Both lists grow together, but several tests clear `shown` alone between steps, so the two
    // match by index only where neither was cleared.
    shown.push_back(text);
    titles.push_back(title);
    // `answer` counts only for boxes that ask something; a plain Ok box can give nothing but Ok.
    return buttons == MessageBoxButtons::Ok ? MessageBoxAnswer::Ok : answer;
  }

  MessageBoxAnswer answer = MessageBoxAnswer::Yes;
  Names shown;
  Names titles;
};

class TagEditorTest : public ::testing::Test {
 protected:
  TagEditorTest() {
    // The folder has to be set before `show`, which fills the file list from it.
    editor.Dir1.Path = folder.path();
    editor.show();
  }

  void put(const std::string& name, const std::string& bytes) {
    folder.put(name, bytes);
    editor.File1.Refresh();
  }
  // Chooses a listed file as a click on it does.
  void choose(const std::string& name) {
    editor.File1.Refresh();
    const auto& names = editor.File1.names();
    const auto at = std::find(names.begin(), names.end(), name);
    ASSERT_NE(at, names.end()) << name;
    editor.File1.select(static_cast<int>(at - names.begin()));
    editor.File1_Click();
  }
  std::string tailOf(const std::string& name) const {
    const std::string bytes = folder.get(name);
    return bytes.size() < 128 ? std::string() : bytes.substr(bytes.size() - 128);
  }
  void typeFields(const std::string& title, const std::string& artist, const std::string& album,
                  const std::string& year, const std::string& comment) {
    editor.Text1.Text = title;
    editor.Text2.Text = artist;
    editor.Text3.Text = album;
    editor.Text4.Text = year;
    editor.Text5.Text = comment;
  }
  Names boxTexts() const {
    return {editor.Text1.Text, editor.Text2.Text, editor.Text3.Text, editor.Text4.Text,
            editor.Text5.Text};
  }
  Names listed() { return editor.File1.names(); }
  // Auto Rename goes on in steps on the loop: runs them all. The clock stands still meanwhile.
  void finishAutoRename() {
    const double before = loop.now();
    loop.waitUntil(before + 60, [this] { return editor.AutoRenaming == 0; });
    EXPECT_EQ(editor.AutoRenaming, 0);
    EXPECT_EQ(loop.now(), before);
  }
  void autoRename() {
    editor.AutoRename();
    finishAutoRename();
  }

  EventLoop loop{ClockKind::Virtual};
  WindowSystem windows{loop};
  Processes processes;
  sim::SimClient client{loop, windows, processes};
  client::ClientWindows clientWindows{loop, windows, processes};
  core::ChatOutput chat{loop, windows, clientWindows};
  RecordingBoxes boxes;
  std::vector<Names> launched;
  bool launcherStarts = true;
  TempFolder folder;
  TagEditor editor{loop, boxes, chat, [this](const std::vector<std::string>& argv) {
                     launched.push_back(argv);
                     return launcherStarts;
                   }};
};

// --- the byte layout ---

TEST(Id3v1Layout, DecodesFieldsUpToTheFirstNulKeepingBlanksAndConvertingFrom1252) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<id3v1::Fields> fields;
  };
  // "TextAfterANul" passes its length, as a plain literal would end at the NUL and lose "cd".
  // "ShortBytes" shows that a cut-off tag still decodes, with the absent fields empty, so "NoTag"
  // and "LowerCaseTag" are refused for their first three bytes and not for being 127 bytes long.
  const std::vector<Case> cases = {
      {"NulPadded", rawTag("Bar", "Foo"), id3v1::Fields{"Bar", "Foo", "", "", ""}},
      {"BlankPadded", rawTag("Bar", "Foo", ' '),
       id3v1::Fields{std::string("Bar") + std::string(27, ' '), "Foo" + std::string(27, ' '),
                     std::string(30, ' '), "    ", std::string(30, ' ')}},
      {"EveryField", rawTag("t", "a", '\0', '\0', "al", "1999", "c"),
       id3v1::Fields{"t", "a", "al", "1999", "c"}},
      {"Windows1252", rawTag("Caf\xE9 \x80", "\xC9"), id3v1::Fields{"Café €", "É", "", "", ""}},
      {"TextAfterANul", rawTag(std::string("ab\0cd", 5), "x"),
       id3v1::Fields{"ab", "x", "", "", ""}},
      {"FullWidthTitle", rawTag(std::string(30, 'T'), "x"),
       id3v1::Fields{std::string(30, 'T'), "x", "", "", ""}},
      {"ShortBytes", "TAGab", id3v1::Fields{"ab", "", "", "", ""}},
      {"NoTag", "TAB" + std::string(124, ' '), std::nullopt},
      {"LowerCaseTag", "tag" + std::string(124, ' '), std::nullopt},
      {"Empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    // An empty optional differs from five empty fields, so "no tag" and "a tag with nothing in it"
    // cannot be mixed up here.
    EXPECT_EQ(id3v1::decodeTag(c.bytes), c.fields) << c.name;
  }
}

TEST(Id3v1Layout, EncodesFieldsAsWindows1252CutAndPaddedWithBlanksInBytes) {
  struct Case {
    std::string utf8;
    std::size_t width;
    std::string bytes;
  };
  // Conversion has to come before cutting. The long case is 35 characters but 40 bytes of UTF-8;
  // converted first it is 35 bytes, cut to 15 + 5 + 10 = 30. Cutting the UTF-8 at 30 bytes would
  // keep only five of the "y".
  const std::vector<Case> cases = {
      {"Hi", 30, "Hi" + std::string(28, ' ')},
      {"", 4, "    "},
      {"19999", 4, "1999"},
      {"Café", 4, "Caf\xE9"},                                      // one byte per character on disk
      {std::string(15, 'x') + "ééééé" + std::string(15, 'y'), 30,  // 35 characters
       std::string(15, 'x') + "\xE9\xE9\xE9\xE9\xE9" + std::string(10, 'y')},
      {"日本", 4, "??  "},  // no Windows-1252 byte for them
  };
  for (const Case& c : cases) {
    EXPECT_EQ(id3v1::encodeField(c.utf8, c.width), c.bytes) << c.utf8;
  }
  const std::string fields = id3v1::encodeFields({"t", "a", "al", "2001", "c"});
  // 30 + 30 + 30 + 4 + 30 = 124: the encoded fields carry neither the "TAG" marker nor the genre
  // byte, which is why the comparison skips three bytes of the hand-made tag and leaves out its
  // last.
  ASSERT_EQ(fields.size(), 124u);
  EXPECT_EQ(fields, rawTag("t", "a", ' ', ' ', "al", "2001", "c").substr(3, 124));
}

// --- Read Id3 ---

TEST_F(TagEditorTest, ReadFillsTheBoxesFromTheLast128BytesButTheGenre) {
  put("song.mp3", music(500) + rawTag("Title ", "Artist", '\0', '\0', "Album", "2001", "Note"));
  // With auto read off, choosing the file leaves the boxes empty, so what appears later must come
  // from the explicit read.
  editor.Check7.Value = 0;
  choose("song.mp3");
  EXPECT_EQ(boxTexts(), Names(5, ""));
  EXPECT_TRUE(editor.ReadId3());
  // The blank at the end of "Title " stays, as a field ends at its first NUL and blanks are not
  // trimmed.
  EXPECT_EQ(boxTexts(), (Names{"Title ", "Artist", "Album", "2001", "Note"}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TagEditorTest, ReadOfAFileWithoutATagShowsTheMessageAndKeepsTheBoxes) {
  struct Case {
    const char* name;
    std::string file;   // "" selects nothing
    std::string bytes;  // put under `file` unless `file` is empty
  };
  // "ShortByOne" is a tag without its first byte, 127 bytes long. In "TagNotAtTheEnd" the last 128
  // bytes begin ten bytes into the tag, so the marker is not where the reader looks.
  const std::vector<Case> cases = {
      {"NothingSelected", "", ""},
      {"TenBytes", "ten.mp3", "TAG4567890"},
      {"ShortByOne", "short.mp3", rawTag("x", "y").substr(1)},
      {"NoTag", "plain.mp3", music(1000)},
      {"TagNotAtTheEnd", "early.mp3", rawTag("x", "y") + music(10)},
      {"AFolder", "dir.mp3", ""},
  };
  for (const Case& c : cases) {
    // While `AutoRenaming` is set the read fails just the same but shows no box, so a long run is
    // not stopped by one message per file.
    for (const int autoRenaming : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (autoRenaming ? " while auto renaming" : ""));
      // Clears what the last round selected; otherwise "NothingSelected" would not test an empty
      // selection on its second pass.
      editor.SelectedFile.clear();
      if (c.file == "dir.mp3") {
        // On the second pass the folder exists already; `create_directory` then returns false
        // without an error.
        fs::create_directory(folder / c.file);
        // Set by hand because the file list leaves folders out, so `choose` could not find it.
        editor.SelectedFile = (folder / c.file).string();
      } else if (!c.file.empty()) {
        put(c.file, c.bytes);
        editor.SelectedFile = (folder / c.file).string();
      }
      typeFields("keep", "these", "boxes", "as", "they are");
      boxes.shown.clear();
      editor.AutoRenaming = autoRenaming;

      EXPECT_FALSE(editor.ReadId3());

      EXPECT_EQ(boxTexts(), (Names{"keep", "these", "boxes", "as", "they are"}));
      EXPECT_EQ(boxes.shown, autoRenaming ? Names{} : Names{kNoTag});
    }
  }
}

TEST_F(TagEditorTest, ReadOfAFileRemovedAfterChoosingShowsTheMessage) {
  put("gone.mp3", rawTag("x", "y"));
  choose("gone.mp3");
  // The tag was still readable when the file was chosen, which gave no message, so the single box
  // below comes from the read after the removal.
  fs::remove(folder / "gone.mp3");
  EXPECT_FALSE(editor.ReadId3());
  EXPECT_EQ(boxes.shown, Names{kNoTag});
}

// --- Write Id3 ---

TEST_F(TagEditorTest, WritingAShorterTitleLeavesNothingOfTheOldOneAndKeepsTheMusic) {
  // The same length of silence without a tag, used as the expected bytes in front of the tag.
  const std::string audio = sim::makeSilentMp3(0.1);
  ASSERT_TRUE(sim::writeSilentMp3(folder / "hello.mp3", 0.1,
                                  sim::Id3v1Text{"Hello World", "Artist", "Album", "1999", "c"}));
  choose("hello.mp3");
  ASSERT_EQ(editor.Text1.Text, "Hello World");
  editor.Text1.Text = "Hi";

  editor.WriteId3();

  EXPECT_TRUE(boxes.shown.empty());
  const std::string bytes = folder.get("hello.mp3");
  ASSERT_EQ(bytes.size(), audio.size() + 128);
  EXPECT_EQ(bytes.substr(0, audio.size()), audio);
  // The artist, album and comment are blank-padded too, because a write replaces all five fields
  // and not only the edited one. The last byte is the genre the file had before.
  EXPECT_EQ(tailOf("hello.mp3"),
            "TAG" + ("Hi" + std::string(28, ' ')) + ("Artist" + std::string(24, ' ')) +
                ("Album" + std::string(25, ' ')) + "1999" + ("c" + std::string(29, ' ')) + '\xFF');
}

TEST_F(TagEditorTest, WritingAFileWithoutATagAppendsOneAndChangesNoOtherByte) {
  // A file shorter than a tag gets one appended too, never one written before its start.
  for (const std::size_t size :
       {std::size_t{1000}, std::size_t{10}, std::size_t{127}, std::size_t{128}, std::size_t{0}}) {
    SCOPED_TRACE(size);
    const std::string name = "plain" + std::to_string(size) + ".mp3";
    put(name, music(size));
    // Reading at the click would show the message about a lacking tag and spoil the check for no
    // boxes.
    editor.Check7.Value = 0;
    choose(name);
    typeFields("Title", "Artist", "Album", "2024", "Comment");

    editor.WriteId3();

    EXPECT_TRUE(boxes.shown.empty());
    const std::string bytes = folder.get(name);
    ASSERT_EQ(bytes.size(), size + 128);
    // At 128 bytes the file is as long as a tag but does not start with the marker, so it counts
    // as music and grows to 256.
    EXPECT_EQ(bytes.substr(0, size), music(size));
    EXPECT_EQ(bytes.substr(size, 3), "TAG");
    EXPECT_EQ(bytes.substr(size), rawTag("Title", "Artist", ' ', ' ', "Album", "2024", "Comment"));
    // An appended tag has no earlier genre to keep, so that byte is a blank.
    EXPECT_EQ(bytes[size + 127], ' ');
    EXPECT_TRUE(editor.ReadId3());
  }
}

TEST_F(TagEditorTest, TheGenreByteIsNeverTouched) {
  for (const char genre : {'\xFF', '\0', '\x11', ' ', 'T'}) {
    // Goes through `unsigned char` because plain `char` may be signed, and '\xFF' would then be
    // printed as -1.
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(genre)));
    put("genre.mp3", music(300) + rawTag("a", "b", '\0', genre));
    choose("genre.mp3");
    editor.Text5.Text = std::string(40, 'z');  // longer than the field: cut, never spilling over
    editor.WriteId3();
    const std::string bytes = folder.get("genre.mp3");
    ASSERT_EQ(bytes.size(), 428u);
    EXPECT_EQ(bytes.back(), genre);
    // The comment fills bytes 97 to 126 of the tag, so the ten surplus letters would land on the
    // genre at 127 if they were not cut.
    EXPECT_EQ(bytes.substr(300 + 97, 30), std::string(30, 'z'));
  }
}

TEST_F(TagEditorTest, WritingAReadOnlyFileClearsTheBitAndWrites) {
  put("locked.mp3", music(200) + rawTag("Old", "Band"));
  choose("locked.mp3");
  ASSERT_TRUE(setReadOnly(folder / "locked.mp3", true));
  editor.Text1.Text = "New";

  editor.WriteId3();

  EXPECT_TRUE(boxes.shown.empty());
  // Root can write a read-only file anyway, so the cleared bit is checked for itself and not
  // inferred from the new title.
  EXPECT_FALSE(fileAttributes(folder / "locked.mp3").readOnly);
  EXPECT_EQ(tailOf("locked.mp3").substr(3, 30), "New" + std::string(27, ' '));
  EXPECT_EQ(tailOf("locked.mp3").substr(33, 30), "Band" + std::string(26, ' '));
}

// Someone may write a file without owning it; its mode cannot be changed then, and need not be.
TEST_F(TagEditorTest, WritingAWritableFileOfAnotherOwnerShowsNoError) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to make a file of another owner";
  // Opens the temporary folder to other users, so the child process below can still reach the file
  // after giving up root.
  ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
  put("shared.mp3", music(200) + rawTag("Old", "Band"));
  const fs::path file = folder / "shared.mp3";
  ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
  // Anyone may write the file now, but only its owner or root may change its mode. That splits the
  // step of clearing read-only from the writes themselves.
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  choose("shared.mp3");
  editor.Text1.Text = "New";

  // The statement runs in a child process, so giving up root does not touch the tests that follow.
  // Its memory is lost with it, hence the exit codes: 0 for no boxes, 1 for some, 2 if the user
  // could not be changed. `_Exit` skips destructors, so the child does not run the fixture's
  // cleanup on the folder that the parent goes on to check.
  EXPECT_EXIT(
      {
        if (!testutil::becomeNobody()) std::_Exit(2);
        editor.WriteId3();
        for (const std::string& text : boxes.shown) std::fprintf(stderr, "box: %s\n", text.c_str());
        std::_Exit(boxes.shown.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");

  EXPECT_EQ(tailOf("shared.mp3").substr(3, 30), "New" + std::string(27, ' '));
  EXPECT_EQ(tailOf("shared.mp3").substr(33, 30), "Band" + std::string(26, ' '));
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // Mode and owner are as before, so the write went into the existing file and did not put a new
  // one in its place. The mask drops the bits for the file type.
  EXPECT_EQ(status.st_mode & 07777, 0666u);
  EXPECT_EQ(status.st_uid, 0u);
}

TEST_F(TagEditorTest, WritingConvertsTheBoxesToWindows1252) {
  put("accent.mp3", rawTag("x", "y"));
  choose("accent.mp3");
  editor.Text2.Text = "Beyoncé €";
  editor.WriteId3();
  // Six plain letters, \xE9, a blank and \x80 make 9 bytes, and 21 blanks fill the field to 30.
  EXPECT_EQ(tailOf("accent.mp3").substr(33, 30), "Beyonc\xE9 \x80" + std::string(21, ' '));
  // Emptied so that the text compared below can only have come from the file.
  editor.Text2.Text.clear();
  editor.ReadId3();
  EXPECT_EQ(editor.Text2.Text, "Beyoncé €" + std::string(21, ' '));
}

TEST_F(TagEditorTest, EachFailingWriteStepShowsTheMessageAndNoFileIsMade) {
  put("gone.mp3", rawTag("x", "y"));
  choose("gone.mp3");
  fs::remove(folder / "gone.mp3");

  editor.WriteId3();

  // Clearing read-only, reading, appending, writing "TAG", writing the fields.
  EXPECT_EQ(boxes.shown, Names(5, kWriteError));
  EXPECT_FALSE(fs::exists(folder / "gone.mp3"));

  boxes.shown.clear();
  editor.SelectedFile.clear();
  editor.WriteId3();
  // With no file selected there is just one message, as the separate steps are not gone through.
  EXPECT_EQ(boxes.shown, Names{kWriteError});
  EXPECT_TRUE(folder.allEntries().empty());
}

TEST_F(TagEditorTest, AFolderIsNeverWrittenAsAFile) {
  fs::create_directory(folder / "dir.mp3");
  editor.SelectedFile = (folder / "dir.mp3").string();
  editor.WriteId3();
  // The folder's mode can be set; every step after it fails.
  EXPECT_EQ(boxes.shown, Names(4, kWriteError));
  EXPECT_TRUE(fs::is_directory(folder / "dir.mp3"));
  EXPECT_TRUE(fs::is_empty(folder / "dir.mp3"));
}

// --- Rename File ---

TEST_F(TagEditorTest, RenameBuildsArtistSeparatorTitleCollapsedAndLowerCased) {
  struct Case {
    const char* name;
    std::string tag;
    std::string separator;
    std::string expected;
  };
  // In "BlankPadded" the 24 blanks after "Artist" and the one in the separator form a single run
  // and shrink to one; those after "Title" shrink to one too but are not trimmed, which gives
  // "artist -title .mp3". The last case covers capitals outside ASCII, while the multiplication
  // sign among them has no small form and stays.
  const std::vector<Case> cases = {
      {"NulPadded", rawTag("Bar", "Foo"), " -", "foo -bar.mp3"},
      {"BlankPadded", rawTag("Title", "Artist", ' '), " -", "artist -title .mp3"},
      {"InnerBlanks", rawTag("A    Song", "Some  Band"), " -", "some band -a song.mp3"},
      {"OtherSeparator", rawTag("Bar", "Foo"), "  _  ", "foo _ bar.mp3"},
      {"Windows1252Capitals", rawTag("\xC9T\xC9 \xD7 \x8A", "\x9F\x8C\x8E\xC0\xDE"), " -",
       "ÿœžàþ -été × š.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("track01.mp3", music(100) + c.tag);
    choose("track01.mp3");
    editor.Text6.Text = c.separator;

    editor.RenameFile();

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(listed(), Names{c.expected});
    EXPECT_EQ(folder.get(c.expected), music(100) + c.tag);
    // Clears the way for the next case, which starts from track01.mp3 again and must find only its
    // own file listed.
    fs::remove(folder / c.expected);
  }
}

TEST_F(TagEditorTest, RenameKeepsSelectionAndLabelButRefreshesTheList) {
  put("track01.mp3", rawTag("Bar", "Foo"));
  choose("track01.mp3");
  const std::string before = (folder / "track01.mp3").string();
  editor.Command2_Click();
  EXPECT_EQ(listed(), Names{"foo -bar.mp3"});
  // The selection goes on naming the old path, so a file has to be chosen again before it can be
  // read under its new name.
  EXPECT_EQ(editor.SelectedFile, before);
  EXPECT_EQ(editor.SelectedName, "track01.mp3");
  EXPECT_EQ(editor.Label1.Caption, before);
  EXPECT_EQ(editor.File1.ListIndex, -1);
}

TEST_F(TagEditorTest, RenameOntoAnExistingNameShowsTheMessageAndOverwritesNothing) {
  put("foo -bar.mp3", "the other file");
  put("track01.mp3", rawTag("Bar", "Foo"));
  choose("track01.mp3");
  editor.RenameFile();
  EXPECT_EQ(boxes.shown, Names{kExists});
  EXPECT_EQ(listed(), (Names{"foo -bar.mp3", "track01.mp3"}));
  EXPECT_EQ(folder.get("foo -bar.mp3"), "the other file");
  EXPECT_EQ(folder.get("track01.mp3"), rawTag("Bar", "Foo"));

  // A file already named after its tag is its own existing target.
  put("foo -bar.mp3", rawTag("Bar", "Foo"));
  choose("foo -bar.mp3");
  boxes.shown.clear();
  editor.RenameFile();
  EXPECT_EQ(boxes.shown, Names{kExists});
}

TEST_F(TagEditorTest, RenameWithoutATagUsesWhatTheBoxesHold) {
  put("untagged.mp3", music(50));
  editor.Check7.Value = 0;
  choose("untagged.mp3");
  // Typed boxes may hold what no tag can: their capitals are made small all the same.
  typeFields("Typed ΣΟΦΙΑ", "By Hand", "", "", "");
  editor.RenameFile();
  // The rename reads the tag first. When that fails it shows the message but goes on with the
  // texts in the boxes, here the typed ones.
  EXPECT_EQ(boxes.shown, Names{kNoTag});
  EXPECT_EQ(listed(), Names{"by hand -typed σοφια.mp3"});
}

// A name the file list would hide, one of blanks, or one that reaches into another folder is
// never given: Rename File says so, Auto Rename passes over the file in silence.
TEST_F(TagEditorTest, RenameRefusesNamesThatWouldHideOrMoveTheFile) {
  struct Case {
    const char* name;
    std::string artist, title, separator;
    std::optional<std::string> renamedTo;  // nothing: the file keeps its name
  };
  const std::vector<Case> cases = {
      {"Plain", "Foo", "Bar", " -", "foo -bar.mp3"},
      {"CollapsedBlanks", "Some  Band", "A    Song", " -", "some band -a song.mp3"},
      {"DotInside", "Mr. Big", "Wild World", " -", "mr. big -wild world.mp3"},
      {"BlankThenDot", " .38", "Go", " -", " .38 -go.mp3"},
      {"TitleOnly", "", "Intro", " -", " -intro.mp3"},
      {"ArtistOnly", "Foo", "", " -", "foo -.mp3"},
      {"LeadingDot", ".38 Special", "Hold On", " -", std::nullopt},
      {"DotsOnly", "..", "", "", std::nullopt},
      {"DotSeparatorFirst", "", "Song", ".", std::nullopt},
      {"EmptyBoxesNoSeparator", "", "", "", std::nullopt},
      {"EmptyBoxes", "", "", " -", std::nullopt},
      {"BlankBoxes", "   ", "  ", " -", std::nullopt},
      {"BlankStem", "   ", "  ", "", std::nullopt},
      {"BlankSeparatorOnly", "", "", "   ", std::nullopt},
      {"SlashInArtist", "AC/DC", "Song", " -", std::nullopt},
      {"SlashInSeparator", "Foo", "Bar", " / ", std::nullopt},
      {"ParentFolder", "..", "x", "/", std::nullopt},
  };
  fs::create_directory(folder / "ac");
  for (const Case& c : cases) {
    for (const bool automatic : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (automatic ? " by Auto Rename" : ""));
      // Short enough for Auto Rename's default.
      put("t.mp3", music(100) + rawTag(c.title, c.artist));
      boxes.shown.clear();
      editor.Text6.Text = c.separator;

      if (automatic) {
        autoRename();
      } else {
        choose("t.mp3");
        editor.RenameFile();
      }

      const std::string name = c.renamedTo.value_or("t.mp3");
      EXPECT_EQ(listed(), Names{name});
      EXPECT_EQ(folder.get(name), music(100) + rawTag(c.title, c.artist));
      Names expectedBoxes;
      if (automatic) expectedBoxes.push_back(kQuestion);
      if (!automatic && !c.renamedTo) expectedBoxes.push_back(kNoName);
      EXPECT_EQ(boxes.shown, expectedBoxes);
      EXPECT_TRUE(fs::is_empty(folder / "ac"));
      fs::remove(folder / name);
    }
  }
}

TEST_F(TagEditorTest, RenameWithoutATagAndEmptyBoxesSaysBoth) {
  put("untagged.mp3", music(50));
  editor.Check7.Value = 0;
  choose("untagged.mp3");
  editor.Text6.Text.clear();
  editor.RenameFile();
  // The order follows the work: the read fails first, then the name built from empty boxes is
  // refused.
  EXPECT_EQ(boxes.shown, (Names{kNoTag, kNoName}));
  EXPECT_EQ(listed(), Names{"untagged.mp3"});
}

TEST(FileNames, CollapseBlanks) {
  // Runs at either end also shrink to one blank and are not removed, and tabs are not treated as
  // blanks.
  const std::vector<std::tuple<std::string, std::string>> collapsed = {
      {"a  b   c", "a b c"},      {"  lead", " lead"}, {"trail  ", "trail "},
      {"no change", "no change"}, {"\t\t", "\t\t"},    {"", ""}};
  for (const auto& [text, expected] : collapsed) EXPECT_EQ(CollapseBlanks(text), expected) << text;
}

// --- Auto Rename ---

struct AutoCase {
  const char* name;
  int check8;
  Names after;
};

// The fixture is a plain one, so the parameter is mixed in here instead of making every other test
// take one.
class AutoRenameTest : public TagEditorTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoRenameTest, RenamesEveryListedFileOrOnlyShortNames) {
  put("track01.mp3", rawTag("First", "One"));
  put("foo -bar.mp3", rawTag("Second", "Two"));
  put("some band -a song.mp3", rawTag("Third", "Three"));
  editor.Check8.Value = GetParam().check8;
  std::vector<std::tuple<int, int, int, bool>> progress;  // min, max, value, shown
  std::vector<int> autoRenaming;
  editor.progressChanged = [&](const RenameProgress& window) {
    progress.emplace_back(window.PBar1.Min, window.PBar1.Max, window.PBar1.Value,
                          window.form.Visible());
    autoRenaming.push_back(editor.AutoRenaming);
  };

  editor.Command6_Click();
  finishAutoRename();

  EXPECT_EQ(boxes.shown, Names{kQuestion});
  EXPECT_EQ(boxes.titles, Names{"Auto Rename is not recommended"});
  EXPECT_EQ(listed(), GetParam().after);
  EXPECT_EQ(editor.AutoRenaming, 0);
  EXPECT_FALSE(editor.renamestat().has_value());
  EXPECT_EQ(editor.iconOf, "Form1");
  // Listed order: "foo -bar.mp3", "some band -a song.mp3", "track01.mp3".
  using P = std::tuple<int, int, int, bool>;
  const std::vector<P> expected =
      GetParam().check8
          ? std::vector<P>{{0, 2, 0, true}, {0, 2, 0, true}, {0, 2, 2, true}, {0, 2, 2, false}}
          : std::vector<P>{{0, 2, 0, true},
                           {0, 2, 0, true},
                           {0, 2, 1, true},
                           {0, 2, 2, true},
                           {0, 2, 2, false}};
  EXPECT_EQ(progress, expected);
  // The window is shown before the renaming starts and closed before it ends.
  std::vector<int> expectedFlags(expected.size(), 1);
  expectedFlags.front() = 0;
  EXPECT_EQ(autoRenaming, expectedFlags);
}

INSTANTIATE_TEST_SUITE_P(
    Check8, AutoRenameTest,
    ::testing::Values(
        AutoCase{"Ticked", 1, {"one -first.mp3", "some band -a song.mp3", "two -second.mp3"}},
        AutoCase{"Cleared", 0, {"one -first.mp3", "three -third.mp3", "two -second.mp3"}}),
    [](const ::testing::TestParamInfo<AutoCase>& p) { return std::string(p.param.name); });

TEST_F(TagEditorTest, AutoRenameAnsweredNoChangesNothing) {
  put("track01.mp3", rawTag("Bar", "Foo"));
  boxes.answer = MessageBoxAnswer::No;
  bool progressShown = false;
  editor.progressChanged = [&](const RenameProgress&) { progressShown = true; };
  autoRename();
  EXPECT_EQ(listed(), Names{"track01.mp3"});
  EXPECT_FALSE(progressShown);
  EXPECT_EQ(editor.iconOf, "Form2");
}

TEST_F(TagEditorTest, AutoRenameIsSilentAboutClashesAndLeavesFilesWithoutATagAlone) {
  put("a.mp3", rawTag("Song", "Same"));
  put("b.mp3", rawTag("Song", "Same"));
  put("c.mp3", music(300));  // no tag: the boxes still hold b's tag
  put("d.mp3", "short");     // shorter than a tag
  put("e.mp3", rawTag("Y", "X"));
  autoRename();
  EXPECT_EQ(boxes.shown, Names{kQuestion});
  EXPECT_EQ(listed(), (Names{"b.mp3", "c.mp3", "d.mp3", "same -song.mp3", "x -y.mp3"}));
  EXPECT_EQ(folder.get("b.mp3"), rawTag("Song", "Same"));
  EXPECT_EQ(folder.get("c.mp3"), music(300));
}

TEST_F(TagEditorTest, AutoRenameOverFewerThanTwoFilesKeepsTheBarAtZero) {
  for (const int files : {0, 1}) {
    SCOPED_TRACE(files);
    if (files == 1) put("one.mp3", rawTag("T", "A"));
    std::vector<std::pair<int, int>> seen;
    editor.progressChanged = [&](const RenameProgress& window) {
      seen.emplace_back(window.PBar1.Max, window.PBar1.Value);
    };
    autoRename();
    for (const auto& [max, value] : seen) {
      EXPECT_EQ(max, 0);
      EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(files + 2));
  }
  EXPECT_EQ(listed(), Names{"a -t.mp3"});
}

// A folder big enough for Auto Rename to take several steps, and what other work can do between
// them: the room and the windows go on while it runs.
class AutoRenameStepsTest : public TagEditorTest {
 protected:
  static constexpr int kFiles = 3 * TagEditor::kFilesPerStep + 5;

  AutoRenameStepsTest() {
    std::filesystem::create_directory(folder / "other");
    folder.put("other/keep.mp3", rawTag("Other", "Folder"));
    for (int i = 0; i < kFiles; ++i) {
      const std::string n = std::to_string(1000 + i);
      folder.put("t" + n + ".mp3", rawTag("S" + n, "A"));
    }
    editor.File1.Refresh();
  }
  // How many files of the folder have their new names.
  int renamed() {
    int count = 0;
    for (const std::string& name : platform::listFolderFiles(folder.path())) {
      if (name.starts_with("a -s")) ++count;
    }
    return count;
  }
};

TEST_F(AutoRenameStepsTest, OtherWorkRunsBetweenItsStepsAndEveryFileIsRenamedOnce) {
  std::vector<int> progressSeen;
  std::function<void()> look = [&] {
    if (editor.AutoRenaming == 0) return;
    progressSeen.push_back(editor.renamestat()->PBar1.Value);
    loop.post(look);
  };
  editor.AutoRename();
  loop.post(look);
  finishAutoRename();
  // Work posted meanwhile ran after each step: the bar had moved on by a step each time.
  const int step = TagEditor::kFilesPerStep;
  EXPECT_EQ(progressSeen, (std::vector<int>{step - 1, 2 * step - 1, 3 * step - 1}));
  EXPECT_EQ(renamed(), kFiles);
  EXPECT_EQ(listed().size(), static_cast<std::size_t>(kFiles));
  EXPECT_FALSE(editor.renamestat().has_value());
  EXPECT_EQ(boxes.shown, Names{kQuestion});
}

TEST_F(AutoRenameStepsTest, WhatThePersonDoesMeanwhile) {
  struct Case {
    const char* name;
    std::function<void(TagEditor&)> meanwhile;  // after the first step
    int renamed;                                // files renamed in the end
    Names questions;
  };
  const std::vector<Case> cases = {
      // Another folder chosen: the run goes on in its own, the list shows the new one.
      {"AnotherFolder",
       [this](TagEditor& e) {
         e.Dir1.Path = folder / "other";
         e.Dir1_Change();
       },
       kFiles,
       {kQuestion}},
      // Auto Rename again: nothing, not even the question.
      {"AutoRenameAgain", [](TagEditor& e) { e.Command6_Click(); }, kFiles, {kQuestion}},
      // A file chosen and renamed by hand: silent while Auto Rename runs.
      {"RenameFileByHand", [](TagEditor& e) { e.Command2_Click(); }, kFiles, {kQuestion}},
      // The window closed: the run ends with the files done so far.
      {"WindowClosed",
       [](TagEditor& e) { e.Label5_Click(); },
       TagEditor::kFilesPerStep,
       {kQuestion}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.shown.clear();
    editor.show();
    editor.Dir1.Path = folder.path();
    editor.Dir1_Change();
    editor.AutoRename();
    loop.post([&] { c.meanwhile(editor); });
    finishAutoRename();
    EXPECT_EQ(renamed(), c.renamed);
    EXPECT_EQ(folder.get("other/keep.mp3"), rawTag("Other", "Folder"));
    EXPECT_FALSE(editor.renamestat().has_value());
    EXPECT_EQ(boxes.shown, c.questions);
    // Put the renamed files back for the next case.
    for (const std::string& name : platform::listFolderFiles(folder.path())) {
      if (!name.starts_with("a -s")) continue;
      std::filesystem::rename(folder / name, folder / ("t" + name.substr(4, 4) + ".mp3"));
    }
  }
  // After a run its window ended, Auto Rename runs again.
  editor.show();
  editor.Dir1.Path = folder.path();
  editor.Dir1_Change();
  autoRename();
  EXPECT_EQ(renamed(), kFiles);
}

TEST(RenameProgressWindow, KeepsTheBarWithinItsBoundsAndGivesTheIconOnLoad) {
  int loads = 0;
  RenameProgress window([&] { ++loads; });
  EXPECT_EQ(window.Caption, "vantro player 2.0");
  EXPECT_EQ(window.form.name(), "renamestat");
  window.show();
  // The second call shows a window that is already loaded, so the load callback does not run
  // again.
  window.show();
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(window.form.Visible());
  window.setMax(-1);
  // A maximum below zero becomes 0. Counting files less one gives -1 for an empty list, so this
  // case does come up.
  EXPECT_EQ(window.PBar1.Max, 0);
  window.setMax(5);
  window.setValue(7);
  EXPECT_EQ(window.PBar1.Value, 5);
  window.setValue(-2);
  EXPECT_EQ(window.PBar1.Value, 0);
  window.setValue(3);
  window.setMax(2);
  // Lowering the maximum pulls the value down with it, from 3 to 2, so the bar never stands beyond
  // its end.
  EXPECT_EQ(window.PBar1.Value, 2);
  window.close();
  EXPECT_FALSE(window.form.loaded());
}

// --- choosing and opening files ---

TEST_F(TagEditorTest, TheFileListShowsNamesContainingMp3SortedWithoutCase) {
  // "c.mp3.part" is listed because ".mp3" may stand anywhere in the name, while the bare "mp3"
  // lacks the dot. The hidden file and the folder made below are left out although their names
  // would match.
  for (const char* name : {"b.MP3", "a.mp3", "c.mp3.part", "notes.txt", ".hidden.mp3", "mp3"}) {
    folder.put(name, "x");
  }
  fs::create_directory(folder / "d.mp3");
  editor.File1.Refresh();
  EXPECT_EQ(listed(), (Names{"a.mp3", "b.MP3", "c.mp3.part"}));
  EXPECT_EQ(editor.File1.Path(), folder.path());
}

TEST_F(TagEditorTest, ChoosingAFileReadsItsTagOnlyWithAutoReadTicked) {
  put("one.mp3", rawTag("Title", "Artist"));
  typeFields("old", "old", "old", "old", "old");

  editor.Check7.Value = 0;
  choose("one.mp3");
  EXPECT_EQ(editor.SelectedName, "one.mp3");
  EXPECT_EQ(editor.SelectedFile, (folder / "one.mp3").string());
  EXPECT_EQ(editor.Label1.Caption, editor.SelectedFile);
  EXPECT_EQ(boxTexts(), Names(5, "old"));

  editor.Check7.Value = 1;
  choose("one.mp3");
  // Album, year and comment turn from "old" to empty: a successful read replaces all five boxes,
  // even with nothing.
  EXPECT_EQ(boxTexts(), (Names{"Title", "Artist", "", "", ""}));
}

TEST_F(TagEditorTest, ClickingWithNothingSelectedKeepsTheLastFile) {
  put("one.mp3", rawTag("Title", "Artist"));
  choose("one.mp3");
  editor.File1.select(-1);
  editor.Text1.Text = "typed";
  editor.File1_Click();
  EXPECT_EQ(editor.SelectedFile, (folder / "one.mp3").string());
  EXPECT_EQ(editor.Text1.Text, "Title");  // read again from the same file
}

TEST_F(TagEditorTest, OpeningStartsThePlayerWithAnArgumentVector) {
  // Blanks and quotes in the name would break a command line put together as text; as one element
  // of an argument vector the path arrives unchanged.
  put("my song \"1\".mp3", rawTag("T", "A"));
  const std::string path = (folder / "my song \"1\".mp3").string();
  editor.File1.select(0);
  editor.File1_DblClick();
  editor.File1_KeyPress(TagEditor::kEnterKey);
  editor.File1_KeyPress(' ');
  EXPECT_EQ(launched, (std::vector<Names>{{"xdg-open", path}, {"xdg-open", path}}));

  // A launcher that fails is not reported to the user, and the selection stays.
  launcherStarts = false;
  editor.File1_DblClick();
  EXPECT_EQ(launched.size(), 3u);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(editor.SelectedFile, path);
}

TEST_F(TagEditorTest, OpeningWithNothingEverChosenStartsNothing) {
  put("x.mp3", "x");
  editor.Check7.Value = 0;
  editor.File1_DblClick();
  EXPECT_TRUE(launched.empty());
}

// --- send ---

TEST_F(TagEditorTest, SendPutsTheFiveFieldsIntoTheRoomWithItsPauses) {
  client.setScreenName("Me");
  client.addRoom("Lobby");
  client.setLatency(0.1);
  client.start();
  // Gives the simulated client time to start before anything is sent. The line callback is set
  // only afterwards, so earlier room lines are not recorded.
  loop.waitFor(1.0);
  Names lines;
  std::vector<double> times;
  client.onRoomLine = [&](const std::string&, const std::string& name, const std::string& text) {
    lines.push_back(name + ": " + text);
    times.push_back(loop.now());
  };
  typeFields("Song ", "Band", "Record", "1999", "<b>not styled</b>");
  const double start = loop.now();

  // Returns only when all five lines are out, with the pauses spent on the loop's clock, so the
  // results can be compared at once.
  editor.Command5_Click();

  EXPECT_EQ(lines, (Names{"Me: title: Song ", "Me: artist: Band", "Me: album: Record",
                          "Me: year: 1999", "Me: comment: <b>not styled</b>"}));
  // Each line takes the client's 0.1 s; 0.7 s pauses come before artist, year and comment.
  const std::vector<double> expected = {0.1, 0.9, 1.0, 1.8, 2.6};
  // Title arrives at 0.1, artist at 0.1 + 0.7 + 0.1 = 0.9, album right after at 1.0, year at 1.0 +
  // 0.7 + 0.1 = 1.8 and comment at 2.6.
  ASSERT_EQ(times.size(), expected.size());
  for (std::size_t i = 0; i < times.size(); ++i) {
    EXPECT_NEAR(times[i] - start, expected[i], 1e-9) << lines[i];
  }
}

// --- the banner and window events ---

TEST_F(TagEditorTest, TheBannerScrollsOneCharacterPerTickAndStartsOver) {
  const std::string& banner = TagEditor::bannerText();
  EXPECT_EQ(banner, std::string(54, ' ') +
                        " Welcome to the Ultimate MP3 ID3 TAG manager from the vantro team, "
                        "Springfield !!!       We wish you a good day! ");
  EXPECT_EQ(editor.Label3.Caption, "");
  editor.Timer1_Timer();
  // The position counts from 1 and a tick moves it on before drawing, so after the first tick it
  // is 2 and the caption starts at index 1.
  EXPECT_EQ(editor.bannerPosition(), 2);
  EXPECT_EQ(editor.Label3.Caption, banner.substr(1, 35));
  editor.Timer1_Timer();
  EXPECT_EQ(editor.Label3.Caption, banner.substr(2, 35));

  const int length = static_cast<int>(banner.size());
  while (editor.bannerPosition() < length - 1) editor.Timer1_Timer();
  // At position length - 1 the caption starts at index length - 2, which leaves two characters.
  // The next tick goes back to position 1, so a caption of one character is never drawn.
  EXPECT_EQ(editor.Label3.Caption, banner.substr(banner.size() - 2));  // near the end: fewer
  editor.Timer1_Timer();
  EXPECT_EQ(editor.bannerPosition(), 1);
  EXPECT_EQ(editor.Label3.Caption, banner.substr(0, 35));
}

TEST_F(TagEditorTest, TheBannerTimerRunsOnlyWhileTheWindowIsActive) {
  EXPECT_FALSE(editor.Timer1.Enabled);
  EXPECT_DOUBLE_EQ(editor.Timer1.Interval, 0.2);
  editor.Form_Activate();
  EXPECT_TRUE(editor.Timer1.Enabled);
  editor.Form_Deactivate();
  EXPECT_FALSE(editor.Timer1.Enabled);
  editor.Form_Activate();
  editor.Form_LostFocus();
  EXPECT_FALSE(editor.Timer1.Enabled);
}

TEST_F(TagEditorTest, LoadingMakesItTopmostAndListsTheFolder) {
  EXPECT_EQ(editor.form.name(), "Form2");
  EXPECT_TRUE(editor.form.loaded());
  EXPECT_TRUE(editor.form.Visible());
  EXPECT_TRUE(editor.form.topmost);
  EXPECT_EQ(editor.Label4.Caption, std::string(47, ' ') + "vantro player id3 tagger");
  EXPECT_EQ(editor.Label5.Caption, "X");
  EXPECT_EQ(editor.Label2.Caption, "selected file");
  EXPECT_EQ(editor.Text6.Text, " -");
  EXPECT_EQ(editor.Check7.Caption, "auto read tag ");
  EXPECT_EQ(editor.Check7.Value, 1);
  EXPECT_EQ(editor.Check8.Value, 1);
  editor.Label4_MouseDown();
  // Pressing the mouse on the title label asks for the window to be moved; the editor counts such
  // requests.
  EXPECT_EQ(editor.moveRequests, 1);
}

TEST_F(TagEditorTest, ClosingUnloadsAndTheNextOpeningStartsAfreshButKeepsTheSelectedFile) {
  put("one.mp3", rawTag("Title", "Artist"));
  choose("one.mp3");
  editor.Form_Activate();
  editor.Timer1_Timer();
  editor.Text6.Text = "_";

  editor.Label5_Click();

  EXPECT_FALSE(editor.form.loaded());
  EXPECT_FALSE(editor.Timer1.Enabled);
  EXPECT_EQ(boxTexts(), Names(5, ""));
  EXPECT_EQ(editor.Text6.Text, " -");
  // The selected file outlives the window, unlike the boxes, the separator and the banner
  // position, which go back to their starting values.
  EXPECT_EQ(editor.SelectedFile, (folder / "one.mp3").string());
  EXPECT_EQ(editor.SelectedName, "one.mp3");
  EXPECT_EQ(editor.bannerPosition(), 1);
  EXPECT_EQ(editor.Label3.Caption, "");

  // Set again before `show`, as the fixture does, so that the list is filled from this folder.
  editor.Dir1.Path = folder.path();
  editor.show();
  EXPECT_EQ(editor.File1.ListIndex, -1);
  EXPECT_EQ(listed(), Names{"one.mp3"});
}

TEST_F(TagEditorTest, DriveButtonsSwitchOnlyToConfiguredReadableFolders) {
  fs::create_directory(folder / "cdrom");
  folder.put("cdrom/disc.mp3", "x");
  folder.put("here.mp3", "x");
  TagEditor drives(loop, boxes, chat, {}, {{'d', folder / "cdrom/"}, {'e', folder / "missing"}});
  drives.Dir1.Path = folder.path();
  drives.show();

  for (const int index : {-1, 0, 2, 4, 8}) {  // a:, c: unconfigured; e: missing; outside a: - h:
    drives.Command4_Click(index);
    EXPECT_EQ(drives.Dir1.Path, folder.path()) << index;
    EXPECT_EQ(drives.File1.names(), Names{"here.mp3"}) << index;
  }
  drives.Command4_Click(3);
  EXPECT_EQ(drives.Dir1.Path, folder / "cdrom");
  EXPECT_EQ(drives.File1.Path(), folder / "cdrom");
  EXPECT_EQ(drives.File1.names(), Names{"disc.mp3"});
  EXPECT_EQ(drives.Command4[0].Caption, "a:");
  EXPECT_EQ(drives.Command4[6].Caption, "g:");
}

TEST_F(TagEditorTest, ChangingTheFolderListPointsTheFileListAtIt) {
  fs::create_directory(folder / "sub");
  folder.put("sub/in.mp3", "x");
  editor.Dir1.Path = folder / "sub";
  // The handler is called here by hand, as the toolkit would after a change, and it points the
  // file list at the new folder.
  editor.Dir1_Change();
  EXPECT_EQ(listed(), Names{"in.mp3"});
}

}  // namespace
}  // namespace vantro::windows
