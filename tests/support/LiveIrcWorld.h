// The network world on a real connection in this process: an IrcWorld on its own real-clock loop
// and the Asio transport, signed on to a server on loopback, recording what it reports.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "irc/AsioTransport.h"
#include "irc/IrcWorld.h"
#include "platform/EventLoop.h"

namespace vantro::irc::testutil {

// A world on its own real-clock loop, recording what it reports.
class LiveWorld : private sim::WorldListener {
 public:
  LiveWorld(IrcConfig config, IrcBounds bounds) {
    world_ = std::make_unique<IrcWorld>(loop_, std::move(config), bounds,
                                        std::make_unique<AsioTransport>(loop_));
    world_->onStatus = [this](const std::string& text) { status.push_back(text); };
    world_->setListener(this);
    world_->signOn();
  }
  ~LiveWorld() { world_->setListener(nullptr); }

  // Waits (at most `seconds`) for a status line holding `text`.
  bool waitForStatus(const std::string& text, double seconds) {
    return loop_.waitUntil(loop_.now() + seconds, [&] { return hasStatus(text); });
  }
  bool hasStatus(const std::string& text) const {
    for (const std::string& line : status) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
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
  void userEntered(const std::string& room) override { status.push_back("entered " + room); }
  void roomRefused(const std::string&) override {}
  void transferChanged(sim::TransferKind) override {}

  platform::EventLoop loop_{platform::ClockKind::Real};
  std::unique_ptr<IrcWorld> world_;
};

inline IrcConfig localConfig(int port, bool tls) {
  IrcConfig config;
  config.server.host = "127.0.0.1";
  config.server.port = port;
  config.server.tls = tls;
  config.nick = "DJ";
  config.channel = "#music";
  config.password = "not-to-be-shown";
  return config;
}

}  // namespace vantro::irc::testutil
