// The network world on a real connection, in this process: TLS against a local server with a
// self-signed certificate, and servers that misbehave.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../platform/TempFolder.h"
#include "LocalIrc.h"
#include "irc/AsioTransport.h"
#include "irc/IrcWorld.h"

namespace vantro::irc {
namespace {

using testutil::LocalServer;

// A world on its own real-clock loop, recording what it reports.
class LiveWorld : private sim::WorldListener {
 public:
  // The status handler and the listener are set before signOn, so nothing reported from the first
  // connection attempt onwards is missed.
  LiveWorld(IrcConfig config, IrcBounds bounds) {
    world_ = std::make_unique<IrcWorld>(loop_, std::move(config), bounds,
                                        std::make_unique<AsioTransport>(loop_));
    world_->onStatus = [this](const std::string& text) { status.push_back(text); };
    world_->setListener(this);
    world_->signOn();
  }
  // Members are destroyed right after this body, world_ before the loop it was made on, and by
  // then it must have no listener to call. The status handler stays set; the vector it fills is
  // declared earlier and so outlives world_.
  ~LiveWorld() { world_->setListener(nullptr); }

  // Waits (at most `seconds`) for a status line holding `text`.
  bool waitForStatus(const std::string& text, double seconds) {
    // The search covers every status line recorded so far, so a report that came before the call
    // ends the wait as well.
    return loop_.waitUntil(loop_.now() + seconds, [&] { return hasStatus(text); });
  }
  bool hasStatus(const std::string& text) const {
    for (const std::string& line : status) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Lines are stored as "name: text", so a search such as "alice: still here" checks the sender
  // together with the words.
  bool waitForLine(const std::string& text, double seconds) {
    return loop_.waitUntil(loop_.now() + seconds, [&] {
      for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) return true;
      }
      return false;
    });
  }
  double now() const { return loop_.now(); }
  bool waitUntil(const std::function<bool()>& done, double seconds) {
    return loop_.waitUntil(loop_.now() + seconds, done);
  }
  IrcWorld& world() { return *world_; }

  std::vector<std::string> status;
  std::vector<std::string> lines;

 private:
  void lineSaid(const std::string&, const std::string& name, const std::string& text) override {
    lines.push_back(name + ": " + text);
  }
  void personJoined(const std::string&, const std::string&) override {}
  void personLeft(const std::string&, const std::string&) override {}
  // Recorded among the status lines so that a test can wait for "entered #music" in the same way
  // as for an error.
  void userEntered(const std::string& room) override { status.push_back("entered " + room); }
  void roomRefused(const std::string&) override {}
  void transferChanged(sim::TransferKind) override {}

  // Declared before world_ so that it is destroyed after it: the world and its transport are both
  // made on this loop.
  platform::EventLoop loop_{platform::ClockKind::Real};
  std::unique_ptr<IrcWorld> world_;
};

// The password is a marker: tests search the status lines for it to show that it is never
// reported.
IrcConfig localConfig(int port, bool tls) {
  IrcConfig config;
  config.server.host = "127.0.0.1";
  config.server.port = port;
  config.server.tls = tls;
  config.nick = "DJ";
  config.channel = "#music";
  config.password = "not-to-be-shown";
  return config;
}

// A server that says what the test wants and never reads: one connection at a time.
class ScriptedServer {
 public:
  explicit ScriptedServer(std::string script) : script_(std::move(script)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, and getsockname below finds out which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the listening socket and the script at once. The
    // socket already listens by then, so a client can connect as soon as the constructor returns.
    thread_ = std::thread([this] { serve(); });
  }
  // The order matters: done_ is set first so that every loop of the thread can end, and the socket
  // is closed only after the join, since the thread may still be using its number until then.
  ~ScriptedServer() {
    done_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }

 private:
  void serve() {
    while (!done_) {
      pollfd watched{listener_, POLLIN, 0};
      // The wait is cut into steps of 100 ms so that done_ is looked at again even when nobody
      // connects.
      if (::poll(&watched, 1, 100) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      // One write may take only part of a long script, so `at` moves on by what was really written
      // until everything is out.
      for (std::size_t at = 0; at < script_.size() && !done_;) {
        const ssize_t written = ::write(client, script_.data() + at, script_.size() - at);
        if (written <= 0) break;
        at += static_cast<std::size_t>(written);
      }
      // Stays connected, silent, until the test ends.
      while (!done_) {
        pollfd open{client, POLLIN, 0};
        // Whatever the client sends is read and thrown away. A read of 0 or less means that it has
        // gone; the server then accepts the next connection and plays the script from the start
        // again.
        if (::poll(&open, 1, 100) > 0) {
          char buffer[4096];
          if (::read(client, buffer, sizeof buffer) <= 0) break;
        }
      }
      ::close(client);
    }
  }

  std::string script_;
  int listener_ = -1;
  int port_ = 0;
  // Atomic because the test's thread sets it while the server's thread reads it.
  std::atomic<bool> done_ = false;
  std::thread thread_;
};

TEST(Connection, GarbageAndAnOverlongLineAreDroppedAndTheConnectionGoesOn) {
  std::string script = ":srv 001 DJ :Welcome\r\n";
  script += "\x01\x02\xff\xfe garbage with no command\r\n:\r\n@\r\n\r\n::: :::\r\n";
  // The text alone is 100,000 bytes, well past the limit of 16384 named in the expected status.
  script += ":alice!a@h PRIVMSG #music :" + std::string(100'000, 'x') + "\r\n";
  // The bot's own JOIN and the end of the name list put it in the room before the line the test
  // waits for.
  script += ":DJ!dj@h JOIN #music\r\n:srv 366 DJ #music :End\r\n";
  script += ":alice!a@h PRIVMSG #music :still here\r\n";
  ScriptedServer server(script);
  LiveWorld live(localConfig(server.port(), false), IrcBounds{});
  // This is the script's last line, so once it has arrived everything before it has been handled,
  // and the checks below need no waiting of their own.
  EXPECT_TRUE(live.waitForLine("alice: still here", 10));
  EXPECT_TRUE(live.hasStatus("dropped a line from the server longer than 16384 bytes"));
  EXPECT_FALSE(live.hasStatus("disconnected"));
  for (const std::string& line : live.status)
    EXPECT_EQ(line.find("not-to-be-shown"), std::string::npos);
}

TEST(Connection, AServerThatNeverAnswersIsGivenUpInBoundedTime) {
  // With an empty script the connection is accepted but nothing is ever sent, so only the client's
  // own time limit can end the attempt.
  ScriptedServer server("");
  IrcBounds bounds;
  bounds.connectSeconds = 1;
  LiveWorld live(localConfig(server.port(), false), bounds);
  const double begin = live.now();
  EXPECT_TRUE(live.waitForStatus("no answer from the server within 1 s", 5));
  // The limit is 1 s; the rest of the 4 s is slack for a slow machine.
  EXPECT_LT(live.now() - begin, 4.0);
  EXPECT_TRUE(live.hasStatus("connecting again in 2 s"));
}

TEST(Connection, NobodyListeningMeansRetryingNotHanging) {
  const int port = testutil::freePort();
  LiveWorld live(localConfig(port, false), IrcBounds{});
  EXPECT_TRUE(live.waitForStatus("disconnected: cannot connect", 5));
  EXPECT_TRUE(live.hasStatus("connecting again in 2 s"));
}

// ngircd with TLS on a certificate made for the test.
class TlsConnection : public ::testing::Test {
 protected:
  // Each step needs the one before: the server's configuration names the certificate files, and
  // the pin is read from the certificate itself, not from a connection. A failed assertion here
  // keeps the test body from running.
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
    // A SHA-256 digest has 32 bytes, which makes 64 hex digits once the separators are gone.
    ASSERT_EQ(pin.size(), 64u);
  }

  // The certificate's SHA-256 fingerprint as `openssl x509 -fingerprint` prints it.
  std::string readFingerprint(const std::string& cert) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t reader = testutil::spawn(
        {"openssl", "x509", "-in", cert, "-noout", "-fingerprint", "-sha256"}, -1, out[1]);
    ::close(out[1]);
    // This process has closed its copy of the pipe's write end by now, so the end of openssl shows
    // as the end of the data instead of an endless wait.
    testutil::LineSource source(out[0]);
    const std::string line = source.waitFor("=", 5);
    int status = 0;
    ::waitpid(reader, &status, 0);
    // The digest follows the equals sign. On a line without one, npos + 1 wraps to 0 and the whole
    // line is passed on; SetUp's check of the length then has to catch it.
    return normaliseFingerprint(line.substr(line.find('=') + 1));
  }

  // Declared before the server, so the folder with the certificate and key is removed only after
  // the server object is gone.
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
  // The wrong pin has the right length and valid hex digits, so it is refused for not matching,
  // not for its form. The first status stops at "self" so that it matches whether a hyphen or a
  // blank follows.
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
    // Made anew for each case, so no connection or status line of one case can satisfy the next.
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
  // Numeric 366 ends the name list of a join, so carol is surely in #jazz before anyone asks about
  // her.
  ASSERT_NE(carol.waitFor(" 366 "), "");
  IrcConfig config = localConfig(server.port(), false);
  config.password.clear();
  LiveWorld live(config, IrcBounds{});
  ASSERT_TRUE(live.waitForStatus("entered #music", 10));

  struct Answers {
    // Counts the answers themselves: an answer of nullopt looks the same as one that has not come
    // yet.
    int count = 0;
    std::optional<std::string> profile;
    std::optional<std::string> locate;
  };
  // Both callbacks refer to the local `answers`, which is why the function waits for the two of
  // them before it returns.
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
  // Asked with a capital C, while the profile below shows the nick as carol spells it herself.
  const Answers known = ask("Carol");
  ASSERT_TRUE(known.profile);
  EXPECT_NE(known.profile->find("Screen Name: carol\nMember Name: carol\nChat Rooms: #jazz\n"
                                "Server: irc.test.local (test)\nIdle: "),
            std::string::npos)
      << *known.profile;
  // Locating goes by the bot's own room: the profile lists #jazz, but carol is not in #music and
  // so counts as in no chat room.
  EXPECT_EQ(known.locate, "carol is online, but not in a chat room.");
  // An unknown nick still has to be answered, with nullopt for both questions; silence would fail
  // the wait inside `ask`.
  const Answers unknown = ask("nobody");
  EXPECT_EQ(unknown.profile, std::nullopt);
  EXPECT_EQ(unknown.locate, std::nullopt);
}

}  // namespace
}  // namespace vantro::irc
