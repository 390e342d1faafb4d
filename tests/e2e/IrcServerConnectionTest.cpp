// The network world on a real connection in this process, against a local ngircd: TLS with a
// self-signed certificate, and profiles and locating people through the server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/LiveIrcWorld.h"
#include "../support/LocalIrc.h"
#include "../support/TempFolder.h"

namespace vantro::irc {
namespace {

using testutil::LiveWorld;
using testutil::localConfig;
using testutil::LocalServer;

// ngircd with TLS on a certificate made for the test.
class TlsConnection : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string cert = (folder / "cert.pem").string();
    const std::string key = (folder / "key.pem").string();
    const pid_t maker =
        testutil::spawn({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                         "-out", cert, "-days", "2", "-subj", "/CN=localhost", "-addext",
                         "subjectAltName=IP:127.0.0.1,DNS:localhost"},
                        -1, ::open("/dev/null", O_WRONLY));
    int status = 0;
    ::waitpid(maker, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "openssl could not make a certificate";
    server = std::make_unique<LocalServer>(folder.path(), port,
                                           "[SSL]\nCertFile = " + cert + "\nKeyFile = " + key +
                                               "\nPorts = " + std::to_string(port) + "\n");
    ASSERT_TRUE(server->start()) << "ngircd did not start with TLS";
    pin = readFingerprint(cert);
    ASSERT_EQ(pin.size(), 64u);
  }

  // The certificate's SHA-256 fingerprint as `openssl x509 -fingerprint` prints it.
  std::string readFingerprint(const std::string& cert) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t reader = testutil::spawn(
        {"openssl", "x509", "-in", cert, "-noout", "-fingerprint", "-sha256"}, -1, out[1]);
    ::close(out[1]);
    testutil::LineSource source(out[0]);
    const std::string line = source.waitFor("=", 5);
    int status = 0;
    ::waitpid(reader, &status, 0);
    return normaliseFingerprint(line.substr(line.find('=') + 1));
  }

  platform::testutil::TempFolder folder;
  int port = testutil::freePort();
  std::unique_ptr<LocalServer> server;
  std::string pin;
};

TEST_F(TlsConnection, TheCertificateIsVerifiedPinnedOrAllowedAsTheSettingsSay) {
  struct Case {
    const char* what;
    std::string fingerprint;
    bool allowSelfSigned;
    const char* host;
    const char* status;
  };
  const std::vector<Case> cases = {
      {"verified against the store", "", false, "127.0.0.1",
       "the server's certificate does not verify: self"},
      {"pinned", pin, false, "127.0.0.1", "entered #music"},
      {"pinned wrongly", std::string(64, 'a'), false, "127.0.0.1",
       "does not have the pinned fingerprint"},
      {"self-signed allowed, by address", "", true, "127.0.0.1", "entered #music"},
      {"self-signed allowed, by name", "", true, "localhost", "entered #music"},
  };
  int n = 0;
  for (const Case& c : cases) {
    IrcConfig config = localConfig(port, true);
    // A nick of its own: the last one may still be leaving.
    config.nick = "DJ" + std::to_string(++n);
    config.server.tlsFingerprint = c.fingerprint;
    config.server.tlsAllowSelfSigned = c.allowSelfSigned;
    config.server.host = c.host;
    // The local server takes no password; the refused ones still carry it, never to be shown.
    if (std::string(c.status) == "entered #music") config.password.clear();
    LiveWorld live(config, IrcBounds{});
    EXPECT_TRUE(live.waitForStatus(c.status, 10)) << c.what;
    for (const std::string& line : live.status)
      EXPECT_EQ(line.find("not-to-be-shown"), std::string::npos) << c.what;
  }
}

// Profiles and locating people through the server's WHOIS, against a plain local server.
TEST(Connection, ProfilesAndLocateAskTheServer) {
  platform::testutil::TempFolder folder;
  LocalServer server(folder.path(), testutil::freePort());
  ASSERT_TRUE(server.start()) << "ngircd did not start";
  testutil::RawClient carol(server.port(), "carol");
  ASSERT_NE(carol.waitFor(" 001 "), "");
  carol.send("JOIN #jazz");
  ASSERT_NE(carol.waitFor(" 366 "), "");
  IrcConfig config = localConfig(server.port(), false);
  config.password.clear();
  LiveWorld live(config, IrcBounds{});
  ASSERT_TRUE(live.waitForStatus("entered #music", 10));

  struct Answers {
    int count = 0;
    std::optional<std::string> profile;
    std::optional<std::string> locate;
  };
  auto ask = [&live](const std::string& nick) {
    Answers answers;
    live.world().askProfile(nick, [&answers](const std::optional<std::string>& text) {
      answers.profile = text;
      ++answers.count;
    });
    live.world().askLocate(nick, [&answers](const std::optional<std::string>& text) {
      answers.locate = text;
      ++answers.count;
    });
    EXPECT_TRUE(live.waitUntil([&answers] { return answers.count == 2; }, 10)) << nick;
    return answers;
  };
  const Answers known = ask("Carol");
  ASSERT_TRUE(known.profile);
  EXPECT_NE(known.profile->find("Screen Name: carol\nMember Name: carol\nChat Rooms: #jazz\n"
                                "Server: irc.test.local (test)\nIdle: "),
            std::string::npos)
      << *known.profile;
  EXPECT_EQ(known.locate, "carol is online, but not in a chat room.");
  const Answers unknown = ask("nobody");
  EXPECT_EQ(unknown.profile, std::nullopt);
  EXPECT_EQ(unknown.locate, std::nullopt);
}

}  // namespace
}  // namespace vantro::irc
