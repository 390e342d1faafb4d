#include "windows/Mp3ListWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/IniProfile.h"

namespace vantro::windows {
namespace {

namespace fs = std::filesystem;
using platform::Form;
using platform::testutil::TempFolder;
using Names = std::vector<std::string>;

class Mp3ListWindowTest : public ::testing::Test {
 protected:
  Mp3ListWindowTest() {
    fs::create_directory(programDir / "mp3");
    window.form.setListener(
        [this](const std::string& form, Form::Change change) { heard.emplace_back(form, change); });
  }

  // Changes the ini file alone; a window already loaded keeps its list. A failed ASSERT here
  // leaves just this helper, so the test is marked failed but runs on.
  void pointAt(const std::string& dir) {
    ASSERT_TRUE(
        platform::WritePrivateProfileString("dIr3dir", "dir", dir, programDir / "dIr3.ini"));
  }
  // The content is no real MP3, which is enough because the listing goes by file names.
  void putMp3(const std::string& name) const { programDir.put("mp3/" + name, "x"); }

  // Declared before window, which is built from its path, and so also destroyed after it.
  TempFolder programDir;
  fs::path mp3Dir = programDir / "mp3";
  Mp3ListWindow window{programDir.path()};
  std::vector<std::pair<std::string, Form::Change>> heard;
};

TEST_F(Mp3ListWindowTest, StartsWithItsCaptionsAndNothingListed) {
  EXPECT_EQ(window.Label1.Caption, "                    vantro Player Mp3z:");
  EXPECT_EQ(window.Label2.Caption, " X");
  EXPECT_EQ(window.Label3.Caption, "");
  EXPECT_EQ(window.List1.ListCount(), 0);
  EXPECT_EQ(window.form.name(), "Form3");
  EXPECT_FALSE(window.form.loaded());
}

TEST_F(Mp3ListWindowTest, LoadingListsTheFolderSortedWithoutCaseWithTheCount) {
  for (const char* name : {"b.mp3", "A.mp3", "c.MP3", "notes.txt", ".hidden.mp3"}) putMp3(name);
  fs::create_directory(mp3Dir / "sub");
  pointAt(mp3Dir.string() + "/");  // a trailing separator is normalised away

  // fs::path holds "mp3/" and "mp3" to be different, so this equality fails if the separator is
  // kept.
  EXPECT_EQ(window.ensureLoaded(), mp3Dir);

  EXPECT_TRUE(window.form.loaded());
  EXPECT_TRUE(window.form.topmost);
  EXPECT_EQ(window.File1.Path(), mp3Dir);
  // Of the six entries put there, the dot file and the subfolder are left out; notes.txt stays,
  // since the extension is not filtered.
  EXPECT_EQ(window.List1.items(), (Names{"A.mp3", "b.mp3", "c.MP3", "notes.txt"}));
  // Both lists hold the same names in the same order, so an index into one fits the other.
  EXPECT_EQ(window.File1.names(), window.List1.items());
  EXPECT_EQ(window.Label3.Caption, "4");
}

TEST_F(Mp3ListWindowTest, ListingIsNotRefreshedWhileLoadedButIsAfterClosing) {
  putMp3("one.mp3");
  pointAt(mp3Dir.string());
  window.ensureLoaded();
  putMp3("two.mp3");

  // two.mp3 is on disk by now, but neither show() nor ensureLoaded() reads the folder again while
  // the form is loaded.
  window.show();
  EXPECT_EQ(window.ensureLoaded(), mp3Dir);
  EXPECT_EQ(window.List1.items(), Names{"one.mp3"});
  EXPECT_EQ(window.Label3.Caption, "1");

  window.Label2_Click();
  EXPECT_FALSE(window.form.loaded());
  EXPECT_FALSE(window.form.Visible());
  EXPECT_EQ(window.List1.ListCount(), 0);

  window.ensureLoaded();
  EXPECT_EQ(window.List1.items(), (Names{"one.mp3", "two.mp3"}));
  EXPECT_EQ(window.Label3.Caption, "2");
}

TEST_F(Mp3ListWindowTest, ReloadAfterAnUnloadElsewhereDoesNotListNamesTwice) {
  putMp3("one.mp3");
  pointAt(mp3Dir.string());
  window.ensureLoaded();
  // This unload goes past Label2_Click(), so loading cannot count on the click having emptied
  // List1.
  window.form.Unload();
  window.ensureLoaded();
  EXPECT_EQ(window.List1.items(), Names{"one.mp3"});
}

TEST_F(Mp3ListWindowTest, ReadsTheFolderFromTheIniEachLoad) {
  fs::create_directory(programDir / "other");
  programDir.put("other/x.mp3", "x");
  pointAt(mp3Dir.string());
  window.ensureLoaded();
  // Written while the window is still loaded; it takes effect at the load after the close.
  pointAt((programDir / "other").string());
  window.Label2_Click();
  EXPECT_EQ(window.ensureLoaded(), programDir / "other");
  EXPECT_EQ(window.List1.items(), Names{"x.mp3"});
}

// The name becomes the suffix of the test's name, where GoogleTest accepts no blanks or
// punctuation.
struct NothingToList {
  const char* name;
  bool writeIni;
  std::string dir;  // relative to the program directory when not empty
};

class Mp3ListWindowEmptyTest : public Mp3ListWindowTest,
                               public ::testing::WithParamInterface<NothingToList> {};

TEST_P(Mp3ListWindowEmptyTest, ListsNothingWithCountZero) {
  // Lies in the usual mp3 folder, so falling back to that folder would show up as a count of 1.
  putMp3("ignored.mp3");
  if (GetParam().writeIni) {
    // The empty case is kept apart because joining an empty string to programDir would name the
    // program directory itself.
    pointAt(GetParam().dir.empty() ? "" : (programDir / GetParam().dir).string());
  }
  window.ensureLoaded();
  EXPECT_TRUE(window.form.loaded());
  EXPECT_EQ(window.List1.ListCount(), 0);
  // A load that finds nothing still writes "0"; before any load the caption is empty.
  EXPECT_EQ(window.Label3.Caption, "0");
}

INSTANTIATE_TEST_SUITE_P(Folders, Mp3ListWindowEmptyTest,
                         ::testing::Values(NothingToList{"NoIniFile", false, ""},
                                           NothingToList{"EmptyDir", true, ""},
                                           NothingToList{"MissingFolder", true, "gone"}),
                         [](const ::testing::TestParamInfo<NothingToList>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(Mp3ListWindowTest, EmptyFolderIsListedAsEmpty) {
  fs::create_directory(programDir / "empty");
  pointAt((programDir / "empty").string());
  EXPECT_EQ(window.ensureLoaded(), programDir / "empty");
  EXPECT_EQ(window.Label3.Caption, "0");
}

TEST_F(Mp3ListWindowTest, ListenerHearsLoadShowAndUnloadButLoadingAloneDoesNotShow) {
  putMp3("one.mp3");
  pointAt(mp3Dir.string());
  window.ensureLoaded();
  EXPECT_FALSE(window.form.Visible());
  window.ensureLoaded();
  window.show();
  EXPECT_TRUE(window.form.Visible());
  window.Label2_Click();

  using C = Form::Change;
  // The exact list also shows that the second ensureLoaded() reports nothing and that closing a
  // visible window gives a single Unloaded.
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, C>>{
                       {"Form3", C::Loaded}, {"Form3", C::Shown}, {"Form3", C::Unloaded}}));
}

TEST_F(Mp3ListWindowTest, ListenersSeeTheWindowFilledWhenItLoads) {
  putMp3("one.mp3");
  pointAt(mp3Dir.string());
  std::string countWhenLoaded;
  window.form.setListener([&](const std::string&, Form::Change change) {
    // The caption is read during the call itself, so the window must be filled before it tells its
    // listener.
    if (change == Form::Change::Loaded) countWhenLoaded = window.Label3.Caption;
  });
  window.show();
  EXPECT_EQ(countWhenLoaded, "1");
}

TEST_F(Mp3ListWindowTest, ShowingAfterCloseFromTheUnloadListenerKeepsTheNewList) {
  putMp3("one.mp3");
  pointAt(mp3Dir.string());
  window.show();
  window.form.setListener([&](const std::string&, Form::Change change) {
    // show() runs here while Label2_Click() is still under way. Any emptying of the list after the
    // Unloaded call would wipe the names this show() has just loaded.
    if (change == Form::Change::Unloaded) window.show();
  });
  window.Label2_Click();
  EXPECT_TRUE(window.form.Visible());
  EXPECT_EQ(window.List1.items(), Names{"one.mp3"});
}

TEST_F(Mp3ListWindowTest, PressingOnTitleOrCountRequestsAMove) {
  window.Label1_MouseDown();
  window.Label3_MouseDown();
  EXPECT_EQ(window.moveRequests, 2);
}

}  // namespace
}  // namespace vantro::windows
