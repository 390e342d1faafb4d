// The simulated IM client on its own: only its registered file starts it, a sign-on needs the
// account's screen name (blanks and case aside) and its exact password, and a message window
// sends only with a person and a message.
#include "sim/SimImClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"

namespace vantro::sim {
namespace {

using namespace platform;

// Gives each test a client with a known file and account that has not been started. Input goes in
// through window messages, and runFor moves the loop on so that delayed windows can open.
class SimImClientTest : public ::testing::Test {
 protected:
  SimImClientTest() {
    im.setLocation("/opt/im");
    im.setAccount("Zed Two", "s3cret");
    im.onEvent = [this](const std::string& text) { events.push_back(text); };
  }

  void setText(HWND window, const std::string& text) {
    windows.SendMessageA(window, WM_SETTEXT, 0, textParam(text));
  }
  // Sends the key going down and up but no WM_CHAR, so the client has to react to the key itself.
  void pressEnter(HWND window) {
    windows.SendMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
    windows.SendMessageA(window, WM_KEYUP, VK_RETURN, 0);
  }
  void click(HWND window) {
    windows.SendMessageA(window, WM_LBUTTONDOWN, 0, 0);
    windows.SendMessageA(window, WM_LBUTTONUP, 0, 0);
  }
  void runFor(double seconds) { loop.waitFor(seconds); }

  // Must stay first: members are built in the order they are declared, and both the window system
  // and the client are given this loop.
  EventLoop loop{ClockKind::Virtual};
  WindowSystem windows{loop};
  Processes processes;
  SimImClient im{loop, windows, processes};
  std::vector<std::string> events;
};

TEST_F(SimImClientTest, StartsOnlyFromItsOwnFile) {
  // The registered path is a prefix of this one, so the whole path has to match.
  EXPECT_FALSE(im.isFile("/opt/im2"));
  EXPECT_FALSE(im.start({"/opt/im2"}));
  EXPECT_FALSE(im.start({}));
  EXPECT_FALSE(im.running());
  EXPECT_TRUE(im.isFile("/opt/im"));
  EXPECT_TRUE(im.start({"/opt/im"}));
  EXPECT_TRUE(im.running());
  // The client already runs, but its dialog opens after the window delay.
  EXPECT_EQ(im.signOnDialog(), 0u);
  runFor(SimImClient::kDefaultWindowDelay);
  EXPECT_NE(im.signOnDialog(), 0u);
}

TEST_F(SimImClientTest, SignsOnOnlyWithTheAccountsNameAndPassword) {
  struct Case {
    const char* name;
    const char* password;
    bool signsOn;
  };
  const std::vector<Case> cases = {
      {"", "", false},          {"Zed Two", "", false},     {"Zed Two", "S3cret", false},
      {"Zed", "s3cret", false}, {"zedtwo", "s3cret", true}, {" ZED two ", "s3cret", true},
  };
  for (const Case& c : cases) {
    // Each case gets a client of its own on the shared loop and windows, so a sign-on in one case
    // cannot carry over into the next.
    SimImClient client{loop, windows, processes};
    client.setLocation("/opt/im");
    client.setAccount("Zed Two", "s3cret");
    std::vector<std::string> told;
    client.onEvent = [&told](const std::string& text) { told.push_back(text); };
    ASSERT_TRUE(client.start({"/opt/im"}));
    runFor(SimImClient::kDefaultWindowDelay);
    const HWND dialog = client.signOnDialog();
    ASSERT_NE(dialog, 0u);
    const HWND combo = windows.FindWindowExA(dialog, 0, "ComboBox", nullptr);
    setText(windows.FindWindowExA(combo, 0, "Edit", nullptr), c.name);
    // The dialog has two edit boxes. The one for the name sits inside the combo box, and as the
    // lookup sees direct children only, this one finds the password box.
    const HWND password = windows.FindWindowExA(dialog, 0, "Edit", nullptr);
    setText(password, c.password);
    pressEnter(password);
    runFor(1);
    // The buddy list and the sign-on dialog change places: after success the list is there and the
    // dialog gone, after a failure it is the other way round.
    EXPECT_EQ(client.buddyList() != 0, c.signsOn) << c.name << " / " << c.password;
    EXPECT_EQ(client.signOnDialog() == 0, c.signsOn) << c.name << " / " << c.password;
    // The password must not appear in any reported event, whether the sign-on worked or not.
    for (const std::string& text : told) {
      EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
    }
  }
}

TEST_F(SimImClientTest, SendsOnlyWithAPersonAndAMessage) {
  // Goes straight to the buddy list, so no sign-on dialog is involved.
  im.startSignedOn();
  const HWND tabs = windows.FindWindowExA(im.buddyList(), 0, "_Oscar_TabGroup", nullptr);
  click(windows.FindWindowExA(tabs, 0, "_Oscar_IconBtn", nullptr));
  runFor(SimImClient::kDefaultWindowDelay);
  const HWND window = windows.FindWindowA("AIM_IMessage", nullptr);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(windows.text(window), "Instant Message");
  const HWND combo = windows.FindWindowExA(window, 0, "_Oscar_PersistantCombo", nullptr);
  const HWND person = windows.FindWindowExA(combo, 0, "Edit", nullptr);
  const HWND conversation = windows.FindWindowExA(window, 0, "WndAte32Class", nullptr);
  // Both text boxes have the same class. Searching on from the conversation box gives the second
  // one; were that handle 0, the search would start over and return the first.
  const HWND writing = windows.FindWindowExA(window, conversation, "WndAte32Class", nullptr);
  const HWND send = windows.FindWindowExA(window, 0, "_Oscar_IconBtn", nullptr);

  // Each of the first two clicks lacks exactly one thing, first the person and then the message,
  // so each condition is tested alone.
  setText(writing, "hi");
  click(send);  // nobody to send to
  setText(person, "Bob");
  setText(writing, "");
  click(send);  // nothing to send
  EXPECT_TRUE(im.sent().empty());

  setText(writing, "hi");
  click(send);
  ASSERT_EQ(im.sent().size(), 1u);
  EXPECT_EQ(im.sent()[0].to, "Bob");
  EXPECT_EQ(im.sent()[0].text, "hi");
  // Sending also updates the window: the title now names the person, the writing box is emptied,
  // and the conversation shows the line under the account's own name.
  EXPECT_EQ(windows.text(window), "Bob - Instant Message");
  EXPECT_EQ(windows.text(writing), "");
  EXPECT_EQ(windows.text(conversation), "Zed Two: hi");
}

}  // namespace
}  // namespace vantro::sim
