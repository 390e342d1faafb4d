#include "scenario/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/ProgramExit.h"
#include "platform/WinTypes.h"
#include "sim/QuotedText.h"

namespace vantro::scenario {
namespace {

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

Outcome run(const std::string& text, const ScenarioOptions& options = {}) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = scenario::runScenarioText(text, "test.scn", options, out, err);
  return {code, out.str(), err.str()};
}

TEST(ScenarioRunner, PrintsRoomLinesAndEventsWithTheirVirtualTime) {
  const Outcome outcome = run(R"(
member Bob
latency 0.25
start
at 1.5 say Bob "hi"
at 2 send hello
at 3 keyword "aol://2719:2-2-Den"
run 4
expect "Bob: hi"
expect "Me: hello"
expect-event "room \"Den\" entered"
)");
  EXPECT_EQ(outcome.code, scenario::kScenarioPassed) << outcome.err;
  EXPECT_EQ(outcome.out,
            "1.500 Bob: hi\n"
            "2.250 Me: hello\n"
            "3.000 # keyword \"aol://2719:2-2-Den\"\n"
            "3.200 # room \"Den\" entered\n");
}

TEST(ScenarioRunner, AnExpectMatchesOnlyLinesAfterThePreviousMatch) {
  const std::string base = R"(
start
at 1 say Bob one
at 2 say Bob two
run 3
)";
  EXPECT_EQ(run(base + "expect \"Bob: one\"\nexpect \"Bob: two\"\n").code,
            scenario::kScenarioPassed);
  const Outcome backwards = run(base + "expect \"Bob: two\"\nexpect \"Bob: one\"\n");
  EXPECT_EQ(backwards.code, scenario::kScenarioFailed);
  EXPECT_NE(backwards.err.find("test.scn:7: expect failed"), std::string::npos) << backwards.err;
  EXPECT_NE(backwards.err.find("Bob: one"), std::string::npos);
}

TEST(ScenarioRunner, AFailedExpectStopsTheRunThere) {
  const Outcome outcome = run(R"(
start
at 1 say Bob one
expect "Bob: never"
at 2 say Bob two
run 3
)");
  EXPECT_EQ(outcome.code, scenario::kScenarioFailed);
  EXPECT_EQ(outcome.out.find("Bob: two"), std::string::npos);
}

TEST(ScenarioRunner, BadFilesExitWithTwoNamingTheLine) {
  const Outcome outcome = run("start\nat 1 say Bob \"unclosed\n");
  EXPECT_EQ(outcome.code, scenario::kScenarioBadFile);
  EXPECT_NE(outcome.err.find("test.scn:2:"), std::string::npos) << outcome.err;
  EXPECT_EQ(run("bogus\nstart\n").code, scenario::kScenarioBadFile);
}

TEST(ScenarioRunner, FilesOfTheProgramDirectoryAreWrittenAndCheckedExactly) {
  const Outcome outcome = run(R"(
file notes.txt "one\r\ntwo\r\n"
ini dIr3.ini trig tig "."
start
expect-file notes.txt "one\r\ntwo\r\n"
expect-file dIr3.ini "[trig]\r\ntig=.\r\n"
)");
  EXPECT_EQ(outcome.code, scenario::kScenarioPassed) << outcome.err;
  EXPECT_EQ(run("start\nexpect-file missing.txt \"\"\n").code, scenario::kScenarioFailed);
}

// A stand-in program: what it sees of the world, and how the world goes on when it ends.
class ProbeProgram : public RunningProgram {
 public:
  explicit ProbeProgram(ScenarioContext& context) : context_(context) {
    const auto answer =
        context.messageBoxes.show("Are you Online???", "probe", platform::MessageBoxButtons::YesNo,
                                  platform::MessageBoxIcon::Question);
    const bool signedOn = context.windows.FindWindowA("AOL Frame25", nullptr) != 0;
    context.transcript.event(std::string("probe answer=") + std::string(answerName(answer)) +
                             " frame=" + (signedOn ? "yes" : "no") +
                             " home=" + context.home.string() +
                             " music-exists=" + (exists(context.music) ? "yes" : "no"));
    context.loop.postDelayed(2.0, [] { throw platform::ProgramExit{}; });
    ticks_ = std::make_unique<platform::Timer>(
        context.loop, 1.0, [this] { context_.transcript.event("probe tick"); }, true);
  }

 private:
  ScenarioContext& context_;
  std::unique_ptr<platform::Timer> ticks_;
};

TEST(ScenarioRunner, APluggedProgramSeesTheWorldAndTheWorldOutlivesItsExit) {
  scenario::ScenarioOptions options;
  options.startProgram = [](ScenarioContext& context) {
    return std::make_unique<ProbeProgram>(context);
  };
  const Outcome outcome = run(R"(
online no
start
at 3 say Bob "still here"
run 5
expect-event "msgbox \"Are you Online???\" yes-no -> no"
expect-event "probe answer=no frame=yes home=$HOME music-exists=yes"
expect-event "probe tick"
expect-event "exit"
expect "Bob: still here"
)",
                              options);
  EXPECT_EQ(outcome.code, scenario::kScenarioPassed) << outcome.out << outcome.err;
  // One tick before the exit at 2.0, none after: the program's timers ended with it.
  EXPECT_EQ(outcome.out.find("probe tick"), outcome.out.rfind("probe tick"));
  EXPECT_NE(outcome.out.find("2.000 # exit"), std::string::npos) << outcome.out;
}

TEST(ScenarioRunner, MessageBoxAnswersFollowTheLongestMatchingRule) {
  struct Case {
    std::string rules;
    std::string text;
    platform::MessageBoxButtons buttons;
    std::string expected;
  };
  using platform::MessageBoxButtons;
  const std::vector<Case> cases = {
      {"", "Anything?", MessageBoxButtons::YesNo, "yes"},
      {"", "Note", MessageBoxButtons::Ok, "ok"},
      {"answer Delete no\n", "Delete all?", MessageBoxButtons::YesNo, "no"},
      {"answer Delete no\nanswer \"Delete all\" yes\n", "Delete all?", MessageBoxButtons::YesNo,
       "yes"},
      {"answer \"Delete all\" yes\nanswer Delete no\n", "Delete all?", MessageBoxButtons::YesNo,
       "yes"},
      {"answer Delete no\nanswer Delete cancel\n", "Delete?", MessageBoxButtons::YesNoCancel,
       "cancel"},
      // A rule naming a button the box does not have is passed over.
      {"answer Note no\n", "Note", MessageBoxButtons::Ok, "ok"},
  };
  for (const Case& c : cases) {
    std::string answer;
    scenario::ScenarioOptions options;
    options.startProgram =
        [&](ScenarioContext& context) -> std::unique_ptr<scenario::RunningProgram> {
      answer = platform::answerName(
          context.messageBoxes.show(c.text, "t", c.buttons, platform::MessageBoxIcon::None));
      return nullptr;
    };
    const Outcome outcome = run(c.rules + "start\nrun 1\n", options);
    EXPECT_EQ(outcome.code, scenario::kScenarioPassed) << outcome.err;
    EXPECT_EQ(answer, c.expected) << c.rules << c.text;
  }
}

TEST(ScenarioRunner, FoldersAreRemovedUnlessKept) {
  std::filesystem::path home;
  scenario::ScenarioOptions options;
  options.startProgram =
      [&](ScenarioContext& context) -> std::unique_ptr<scenario::RunningProgram> {
    home = context.home;
    return nullptr;
  };
  EXPECT_EQ(run("start\n", options).code, scenario::kScenarioPassed);
  ASSERT_FALSE(home.empty());
  EXPECT_FALSE(std::filesystem::exists(home));

  options.keep = true;
  const Outcome kept = run("start\n", options);
  EXPECT_TRUE(std::filesystem::exists(home));
  EXPECT_NE(kept.err.find(home.string()), std::string::npos);
  std::filesystem::remove_all(home.parent_path());
}

TEST(ScenarioRunner, SongsAreWrittenUnderTheMusicFolderWithTheirTags) {
  std::filesystem::path music;
  scenario::ScenarioOptions options;
  options.startProgram =
      [&](ScenarioContext& context) -> std::unique_ptr<scenario::RunningProgram> {
    music = context.music;
    EXPECT_TRUE(exists(context.music / "Band - Tune.mp3"));
    EXPECT_TRUE(exists(context.music / "sub" / "Other.mp3"));
    std::ifstream tagged(context.music / "Band - Tune.mp3", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(tagged)), {});
    EXPECT_EQ(bytes.substr(bytes.size() - 128, 3), "TAG");
    EXPECT_EQ(bytes.substr(bytes.size() - 125, 4), "Tune");
    return nullptr;
  };
  const Outcome outcome = run(R"(
mp3 "Band - Tune.mp3" 3 Band Tune
mp3 "$MUSIC/sub/Other.mp3" 1.5
start
)",
                              options);
  EXPECT_EQ(outcome.code, scenario::kScenarioPassed) << outcome.err;
  EXPECT_FALSE(music.empty());
}

// A file that is not an MP3 can be put among the songs: `file` takes an absolute path.
TEST(ScenarioRunner, AFileWithAnAbsolutePathGoesWhereItSays) {
  std::string among;
  scenario::ScenarioOptions options;
  options.startProgram =
      [&](ScenarioContext& context) -> std::unique_ptr<scenario::RunningProgram> {
    std::ifstream in(context.music / "Broken - Song.mp3", std::ios::binary);
    among.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_FALSE(exists(context.home / "Broken - Song.mp3"));
    return nullptr;
  };
  const Outcome outcome = run(R"(
file "$MUSIC/Broken - Song.mp3" "not music"
start
)",
                              options);
  EXPECT_EQ(outcome.code, scenario::kScenarioPassed) << outcome.err;
  EXPECT_EQ(among, "not music");
}

// --- silence ------------------------------------------------------------------------------------

struct SilenceCase {
  std::string name;
  std::string script;  // after `start`
  int code;
  std::string error;     // a part of the failure message; "" when passing
  std::string notShown;  // a line the run stopped before; "" for none
};

class ExpectSilent : public ::testing::TestWithParam<SilenceCase> {};

TEST_P(ExpectSilent, FailsOnTheFirstLineOrEventInsideTheSilence) {
  const SilenceCase& c = GetParam();
  const Outcome outcome = run("member Bob\n" + c.script);
  EXPECT_EQ(outcome.code, c.code) << outcome.out << outcome.err;
  if (c.error.empty()) {
    EXPECT_EQ(outcome.err, "");
  } else {
    EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one failure: " << outcome.err;
  }
  if (!c.notShown.empty()) {
    EXPECT_EQ(outcome.out.find(c.notShown), std::string::npos) << "the run went on";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpectSilent,
    ::testing::Values(
        SilenceCase{
            "quiet_then_a_line_when_it_ends",
            "start\nrun 1\nexpect-silent 3\nat 4 say Bob late\nrun 5\nexpect \"Bob: late\"\n",
            scenario::kScenarioPassed, "", ""},
        SilenceCase{"a_line_said_before_it", "start\nat 1 say Bob hi\nexpect-silent 2\nrun 3\n",
                    scenario::kScenarioPassed, "", ""},
        SilenceCase{"a_line_inside_it",
                    "start\nrun 1\nexpect-silent 3\nat 3.5 say Bob soon\nat 3.75 say Bob after\n"
                    "run 5\n",
                    scenario::kScenarioFailed,
                    "test.scn:4: expect failed: room line \"Bob: soon\" at 3.500, before the "
                    "silence ended at 4.000",
                    "Bob: after"},
        SilenceCase{"an_event_inside_it", "start\nexpect-silent 3\nat 2 keyword news\nrun 4\n",
                    scenario::kScenarioFailed,
                    "expect failed: event \"keyword \\\"news\\\"\" at 2.000", ""},
        // A line already on its way when the silence begins breaks it.
        SilenceCase{"a_line_on_its_way", "start\nat 1 send hello\nexpect-silent 2\n",
                    scenario::kScenarioFailed, "room line \"Me: hello\" at 1.050", ""},
        // The run lasts until the silence ends, past the last directive.
        SilenceCase{"past_the_last_directive",
                    "enter-delay 4\nstart\nat 1 keyword \"aol://2719:2-2-Den\"\nexpect-silent 5\n",
                    scenario::kScenarioFailed, "event \"room \\\"Den\\\" entered\" at 5.000", ""},
        // Two silences hold until the later end.
        SilenceCase{"the_longer_of_two",
                    "start\nexpect-silent 5\nrun 1\nexpect-silent 1\nat 3 say Bob hi\nrun 6\n",
                    scenario::kScenarioFailed, "test.scn:3: expect failed: room line \"Bob: hi\"",
                    ""}),
    [](const auto& param) { return param.param.name; });

// --- the world's directives ---------------------------------------------------------------------

TEST(ScenarioRunner, AnIgnoredPersonsLinesAreLeftOutOfTheTranscript) {
  const Outcome outcome = run(R"(
member Bob
member Ann
ignored Bob
start
at 1 say Bob "not heard"
at 2 say Ann "heard"
at 3 say OnlineHost "Carol has entered the room."
run 4
expect "Ann: heard"
expect "OnlineHost: Carol has entered the room."
)");
  EXPECT_EQ(outcome.code, scenario::kScenarioPassed) << outcome.err;
  EXPECT_EQ(outcome.out,
            "2.000 Ann: heard\n"
            "3.000 OnlineHost: Carol has entered the room.\n");
}

TEST(ScenarioRunner, RoomsAreEnteredAfterTheEnterDelayWhateverTheSpelling) {
  const Outcome outcome = run(R"(
room Lobby
room "The Den"
enter-delay 1.5
start
at 1 keyword "aol://2719:2-2- the DEN "
run 3
expect-event "room \"The Den\" entered"
)");
  EXPECT_EQ(outcome.code, scenario::kScenarioPassed) << outcome.err;
  EXPECT_NE(outcome.out.find("2.500 # room \"The Den\" entered\n"), std::string::npos)
      << outcome.out;
}

// A stand-in for a bot's ignore command: at 1 s it works Bob's ignore switch through the windows.
class IgnoringProgram : public RunningProgram {
 public:
  explicit IgnoringProgram(ScenarioContext& context) {
    context.loop.postDelayed(1.0, [&context] { workSwitch(context, "Bob"); });
  }

 private:
  static void workSwitch(ScenarioContext& c, const std::string& name) {
    using namespace platform;
    auto& w = c.windows;
    const HWND frame = w.FindWindowA("AOL Frame25", nullptr);
    const HWND mdi = w.FindWindowExA(frame, 0, "MDIClient", nullptr);
    HWND room = 0;
    for (HWND child = w.FindWindowExA(mdi, 0, "AOL Child", nullptr); child != 0 && room == 0;
         child = w.FindWindowExA(mdi, child, "AOL Child", nullptr)) {
      if (w.FindWindowExA(child, 0, "_AOL_Listbox", nullptr) != 0) room = child;
    }
    const HWND list = w.FindWindowExA(room, 0, "_AOL_Listbox", nullptr);
    w.SendMessageA(list, LB_SETCURSEL, 0, 0);
    w.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
    const HWND member = w.FindWindowExA(mdi, 0, "AOL Child", name.c_str());
    const HWND box = w.FindWindowExA(member, 0, "_AOL_Checkbox", nullptr);
    for (int passes = 0; passes < 10; ++passes) {
      c.loop.pumpEvents();
      const LRESULT state = w.SendMessageA(box, BM_GETCHECK, 0, 0);
      w.SendMessageA(box, WM_LBUTTONDOWN, 0, 0);
      w.SendMessageA(box, WM_LBUTTONUP, 0, 0);
      c.loop.pumpEvents();
      if (state != BST_UNCHECKED) break;
    }
    w.PostMessageA(member, WM_CLOSE, 0, 0);
  }
};

TEST(ScenarioRunner, TheMemberWindowAndTheIgnoreStateShowAsEvents) {
  scenario::ScenarioOptions options;
  options.startProgram = [](ScenarioContext& context) {
    return std::make_unique<IgnoringProgram>(context);
  };
  struct Case {
    std::string world;
    std::string ignoreEvent;
    std::string heard;
  };
  for (const Case& c :
       std::vector<Case>{{"", "ignore \"Bob\" on", ""},
                         {"ignored Bob\n", "ignore \"Bob\" off", "2.000 Bob: hi\n"}}) {
    const Outcome outcome = run("member Bob\n" + c.world + R"(start
at 2 say Bob hi
run 3
expect-event "member-window \"Bob\" opened"
expect-event "member-window \"Bob\" closed"
)" + "expect-event " + sim::quotedWord(c.ignoreEvent) +
                                    "\n",
                                options);
    EXPECT_EQ(outcome.code, scenario::kScenarioPassed) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out,
              "1.000 # member-window \"Bob\" opened\n"
              "1.000 # member-window \"Bob\" closed\n"
              "1.000 # " +
                  c.ignoreEvent + "\n" + c.heard);
  }
}

}  // namespace
}  // namespace vantro::scenario
