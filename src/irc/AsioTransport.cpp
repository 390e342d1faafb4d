#include "irc/AsioTransport.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <array>
#include <asio.hpp>
#include <asio/ssl.hpp>
#include <cctype>
#include <chrono>
#include <deque>
#include <optional>

namespace vantro::irc {

namespace {

using asio::ip::tcp;
using LoopTask = std::function<void()>;

constexpr std::size_t kReadChunk = 4096;
constexpr std::chrono::seconds kFlushOnClose{1};

// SHA-256 of the certificate as lower-case hex, high half of each byte first: 0xAB becomes "ab",
// and 32 bytes become 64 characters. Empty when there is no certificate or the digest fails.
std::string certificateFingerprint(X509* certificate) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (certificate == nullptr ||
      X509_digest(certificate, EVP_sha256(), digest.data(), &length) != 1) {
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0F];
  }
  return hex;
}

bool isAddress(const std::string& host) {
  asio::error_code error;
  asio::ip::make_address(host, error);
  return !error;
}

}  // namespace

std::string normaliseFingerprint(std::string_view text) {
  std::string out;
  for (char c : text) {
    // The cast matters: the character functions are undefined for negative values, which a plain
    // char can hold.
    if (std::isxdigit(static_cast<unsigned char>(c))) {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

// The work guard keeps run() from returning while no operation is pending, such as before the
// first open. The destructor releases it to let the thread end.
struct AsioTransport::Io {
  asio::io_context context;
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(context);
};

// One connection, living on the I/O thread.
class AsioTransport::Connection : public std::enable_shared_from_this<Connection> {
 public:
  using ToLoop = std::function<void(LoopTask)>;

  Connection(asio::io_context& io, Endpoint endpoint, Handlers handlers, ToLoop toLoop)
      : endpoint_(std::move(endpoint)),
        handlers_(std::move(handlers)),
        toLoop_(std::move(toLoop)),
        resolver_(io),
        socket_(io) {}

  void start() {
    // Every pending operation holds a shared pointer to the connection, which keeps it alive after
    // the transport has dropped its own.
    auto self = shared_from_this();
    resolver_.async_resolve(
        endpoint_.host, std::to_string(endpoint_.port),
        [self](const asio::error_code& error, tcp::resolver::results_type found) {
          if (error)
            return self->fail("cannot find " + self->endpoint_.host + ": " + error.message());
          self->connect(found);
        });
  }

  void send(std::string line) {
    if (ended_ || closing_) return;
    queue_.push_back(std::move(line) + "\r\n");
    // A line is queued until the connection is open. After that, a size of 1 means no write was
    // under way, so one must be started; otherwise the running write goes on to this line.
    if (queue_.size() == 1 && ready_) writeNext();
  }

  // Lines already handed in (a QUIT) go out before the connection ends.
  void close() {
    closing_ = true;
    // With nothing being written the connection ends at once, and lines queued before it opened
    // are dropped. Otherwise writeNext ends it after the last line. Neither way calls the closed
    // handler.
    if (!ready_ || queue_.empty()) {
      ended_ = true;
      shut();
    }
  }

 private:
  void connect(const tcp::resolver::results_type& found) {
    auto self = shared_from_this();
    asio::async_connect(socket_, found,
                        [self](const asio::error_code& error, const tcp::endpoint&) {
                          // A completion can still arrive after close() has ended the connection;
                          // it must not carry on to a handshake or report anything.
                          if (self->ended_) return;
                          if (error) return self->fail("cannot connect: " + error.message());
                          if (self->endpoint_.tls) {
                            self->handshake();
                          } else {
                            self->opened();
                          }
                        });
  }

  void handshake() {
    tls_.emplace(asio::ssl::context::tls_client);
    tls_->set_default_verify_paths();
    // The socket moves into the TLS stream, so from here on reads, writes and closing must go
    // through stream_.
    stream_.emplace(std::move(socket_), *tls_);
    // The server name extension carries host names only, not literal IP addresses.
    if (!isAddress(endpoint_.host)) {
      SSL_set_tlsext_host_name(stream_->native_handle(), endpoint_.host.c_str());
    }
    stream_->set_verify_mode(asio::ssl::verify_peer);
    stream_->set_verify_callback([this](bool preverified, asio::ssl::verify_context& context) {
      return verify(preverified, context);
    });
    auto self = shared_from_this();
    stream_->async_handshake(asio::ssl::stream_base::client, [self](const asio::error_code& error) {
      if (self->ended_) return;
      if (error) {
        return self->fail(self->refusal_.empty() ? "TLS handshake failed: " + error.message()
                                                 : self->refusal_);
      }
      self->opened();
    });
  }

  // Called during the handshake for certificates of the chain, the server's own being at depth 0.
  // A pin decides alone, by fingerprint, without regard to the store's verdict or the name.
  // Without a pin the chain must verify, or fail only for being self-signed where the endpoint
  // allows that, and the name must match. A refusal leaves its reason in refusal_, which the
  // handshake handler prefers to the general TLS error.
  bool verify(bool preverified, asio::ssl::verify_context& context) {
    X509_STORE_CTX* store = context.native_handle();
    const int depth = X509_STORE_CTX_get_error_depth(store);
    if (!endpoint_.tlsFingerprint.empty()) {
      // A pinned certificate is trusted for itself; the chain above it does not matter.
      if (depth > 0) return true;
      const bool same = certificateFingerprint(X509_STORE_CTX_get_current_cert(store)) ==
                        normaliseFingerprint(endpoint_.tlsFingerprint);
      if (!same) refusal_ = "the server's certificate does not have the pinned fingerprint";
      return same;
    }
    if (!preverified) {
      const int error = X509_STORE_CTX_get_error(store);
      // Only these two errors can be waived; an expired certificate, for one, is still refused.
      const bool selfSigned = error == X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT ||
                              error == X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN;
      if (!(selfSigned && endpoint_.tlsAllowSelfSigned)) {
        refusal_ = std::string("the server's certificate does not verify: ") +
                   X509_verify_cert_error_string(error);
        return false;
      }
    }
    // Passing true makes the name check run for an allowed self-signed certificate too, which
    // would otherwise be turned down for its failed verification.
    if (depth == 0 && !asio::ssl::host_name_verification(endpoint_.host)(true, context)) {
      refusal_ = "the server's certificate is not for " + endpoint_.host;
      return false;
    }
    return true;
  }

  void opened() {
    ready_ = true;
    // Posted before the first read starts, so the loop hears of the connection before any line
    // from it.
    toLoop_(handlers_.connected);
    read();
    if (!queue_.empty()) writeNext();
  }

  template <typename Work>
  void withStream(Work work) {
    // The plain socket and the TLS stream are different types, so the work is a generic callable
    // compiled for both.
    if (stream_) {
      work(*stream_);
    } else {
      work(socket_);
    }
  }

  // One read is outstanding at a time; the next starts only after received() has used up buffer_,
  // which it overwrites.
  void read() {
    auto self = shared_from_this();
    withStream([&](auto& stream) {
      stream.async_read_some(
          asio::buffer(buffer_), [self](const asio::error_code& error, std::size_t count) {
            if (self->ended_) return;
            if (error) {
              return self->fail(error == asio::error::eof ? "the server closed the connection"
                                                          : "connection lost: " + error.message());
            }
            self->received(count);
            self->read();
          });
    });
  }

  // Chunks do not respect line ends, so an unfinished line waits in pending_: "PING a\r\nPI" hands
  // over "PING a" and keeps "PI". With a cap of 512, the 513th byte before a newline discards the
  // line, and the rest is skipped up to that newline. A carriage return counts towards the cap.
  void received(std::size_t count) {
    const auto cap = static_cast<std::size_t>(endpoint_.lineCapBytes);
    for (std::size_t i = 0; i < count; ++i) {
      const char c = buffer_[i];
      if (c == '\n') {
        if (!dropping_) {
          if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
          toLoop_([line = std::move(pending_), handler = handlers_.line] { handler(line); });
        }
        // Also needed after the move above, which leaves the string in an unspecified state.
        pending_.clear();
        dropping_ = false;
        continue;
      }
      if (dropping_) continue;
      pending_ += c;
      if (pending_.size() > cap) {
        // Kept whole, a line without end would grow without bound.
        dropping_ = true;
        pending_.clear();
        toLoop_([handler = handlers_.warning, cap] {
          handler("dropped a line from the server longer than " + std::to_string(cap) + " bytes");
        });
      }
    }
  }

  void writeNext() {
    if (queue_.empty() || ended_) return;
    auto self = shared_from_this();
    withStream([&](auto& stream) {
      // The write refers to the queued string's own memory, so the line stays at the front until
      // it is done. Lines added meanwhile do not move it, as a deque keeps its elements in place
      // when it grows at the back.
      asio::async_write(stream, asio::buffer(queue_.front()),
                        [self](const asio::error_code& error, std::size_t) {
                          if (self->ended_) return;
                          if (error) return self->fail("cannot send: " + error.message());
                          self->queue_.pop_front();
                          if (self->closing_ && self->queue_.empty()) {
                            self->ended_ = true;
                            return self->shut();
                          }
                          self->writeNext();
                        });
    });
  }

  void fail(const std::string& reason) {
    if (ended_) return;
    // Set before anything else, so that one connection reports its end at most once.
    ended_ = true;
    shut();
    toLoop_([handler = handlers_.closed, reason] { handler(reason); });
  }

  // Closing makes pending operations complete with an error; their handlers then find ended_ set
  // and stop.
  void shut() {
    asio::error_code ignored;
    resolver_.cancel();
    if (stream_) {
      stream_->lowest_layer().close(ignored);
    } else {
      socket_.close(ignored);
    }
  }

  Endpoint endpoint_;
  Handlers handlers_;
  ToLoop toLoop_;
  tcp::resolver resolver_;
  tcp::socket socket_;
  std::optional<asio::ssl::context> tls_;
  std::optional<asio::ssl::stream<tcp::socket>> stream_;
  std::string refusal_;
  std::array<char, kReadChunk> buffer_{};
  std::string pending_;
  bool dropping_ = false;
  std::deque<std::string> queue_;
  bool ready_ = false;
  bool closing_ = false;
  bool ended_ = false;
};

AsioTransport::AsioTransport(platform::EventLoop& loop) : io_(std::make_unique<Io>()), work_(loop) {
  std::promise<void> finished;
  finished_ = finished.get_future();
  thread_ = std::thread([io = io_.get(), finished = std::move(finished)]() mutable {
    io->context.run();
    finished.set_value();
  });
}

AsioTransport::~AsioTransport() {
  work_.cancel();
  close();
  // The I/O thread ends by itself once the last lines are out; a server that takes nothing is
  // not waited for long.
  io_->work.reset();
  if (finished_.wait_for(kFlushOnClose) != std::future_status::ready) io_->context.stop();
  thread_.join();
}

void AsioTransport::open(const Endpoint& endpoint, Handlers handlers) {
  close();
  const std::uint64_t generation = ++generation_;
  // Handlers run on the loop, and only while this connection is the current one.
  auto toLoop = [poster = work_.poster(), generation, this](LoopTask task) {
    poster.post([generation, this, task = std::move(task)] {
      if (generation == generation_ && task) task();
    });
  };
  connection_ = std::make_shared<Connection>(io_->context, endpoint, std::move(handlers), toLoop);
  asio::post(io_->context, [connection = connection_] { connection->start(); });
}

void AsioTransport::send(const std::string& line) {
  // Without a connection the line is dropped silently.
  if (!connection_) return;
  asio::post(io_->context, [connection = connection_, line] { connection->send(line); });
}

void AsioTransport::close() {
  if (!connection_) return;
  // Raised first, so nothing the old connection still hands over reaches its handlers.
  ++generation_;
  asio::post(io_->context, [connection = std::move(connection_)] { connection->close(); });
  connection_.reset();
}

}  // namespace vantro::irc
