// The network connection on standalone Asio: TCP, or TLS verified against the system's
// certificate store with the server's name checked (or a pinned fingerprint, or a self-signed
// certificate for a local server). The I/O runs on a thread of its own; complete lines, the start
// and the end of a connection are handed to the loop.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <thread>

#include "irc/Transport.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"

namespace vantro::irc {

class AsioTransport : public Transport {
 public:
  explicit AsioTransport(platform::EventLoop& loop);
  ~AsioTransport() override;
  AsioTransport(const AsioTransport&) = delete;
  AsioTransport& operator=(const AsioTransport&) = delete;

  void open(const Endpoint& endpoint, Handlers handlers) override;
  void send(const std::string& line) override;
  void close() override;

  class Connection;

 private:
  struct Io;

  std::unique_ptr<Io> io_;
  std::thread thread_;
  std::future<void> finished_;  // ready when the I/O thread has run out of work
  std::shared_ptr<Connection> connection_;
  // Counts connections, so what an old one hands in after it was replaced is dropped.
  std::uint64_t generation_ = 0;
  // What the I/O thread hands to the loop; cancelled before the connection is taken down.
  platform::OwnedWork work_;
};

// A fingerprint as written by people ("AB:CD:..." or "abcd...") in the form compared: lower-case
// hex without separators.
std::string normaliseFingerprint(std::string_view text);

}  // namespace vantro::irc
