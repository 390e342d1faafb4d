// The network world on a real connection, in this process, against servers that misbehave. The
// same against a real IRC server (TLS, profiles) is in tests/e2e.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "../support/LiveIrcWorld.h"
#include "../support/LocalIrc.h"
#include "irc/IrcWorld.h"

namespace vantro::irc {
namespace {

using testutil::LiveWorld;
using testutil::localConfig;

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

}  // namespace
}  // namespace vantro::irc
