// A line-based connection to a server, as the network world uses it: it connects, hands in every
// complete line received, sends lines, and says once why the connection ended. The handlers run
// on the program's loop, never on the connection's own thread.
#pragma once

#include <functional>
#include <string>

namespace vantro::irc {

struct Endpoint {
  std::string host;
  int port = 6697;
  bool tls = true;
  // A SHA-256 fingerprint (hex, colons allowed) the server's certificate must have; it then
  // stands in for the check against the system's certificate authorities.
  std::string tlsFingerprint;
  // Accept a self-signed certificate (a local server); its name is still checked.
  bool tlsAllowSelfSigned = false;
  // Received lines longer than this many bytes are dropped (and reported).
  int lineCapBytes = 16384;
};

class Transport {
 public:
  struct Handlers {
    std::function<void()> connected;
    std::function<void(std::string line)> line;
    // Something worth telling the person that did not end the connection (a line dropped).
    std::function<void(std::string text)> warning;
    std::function<void(std::string reason)> closed;
  };

  virtual ~Transport() = default;
  // Starts a connection; one already open is closed first, and its handlers are not called again.
  virtual void open(const Endpoint& endpoint, Handlers handlers) = 0;
  // Sends one line (CR LF is added).
  virtual void send(const std::string& line) = 0;
  // Ends the connection; no handler is called for it any more.
  virtual void close() = 0;
};

}  // namespace vantro::irc
