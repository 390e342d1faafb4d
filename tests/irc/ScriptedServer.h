// A server scripted by the test for the network world, and a listener that notes what the world
// tells the client, for the world's tests in virtual time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "irc/IrcWorld.h"
#include "irc/Transport.h"
#include "platform/EventLoop.h"
#include "sim/ClientWorld.h"

namespace vantro::irc::testutil {

class FakeServer : public Transport {
 public:
  void open(const Endpoint& endpoint, Handlers handlers) override {
    ++opened;
    endpoint_ = endpoint;
    handlers_ = std::move(handlers);
  }
  void send(const std::string& line) override { sent.push_back(line); }
  void close() override { handlers_ = {}; }

  void accept() { handlers_.connected(); }
  // The world may close the connection while it handles the line: the handler is a copy.
  void says(const std::string& line) {
    const auto handler = handlers_.line;
    handler(line);
  }
  void drops(const std::string& reason) {
    Handlers gone = std::move(handlers_);
    handlers_ = {};
    gone.closed(reason);
  }
  bool open() const { return static_cast<bool>(handlers_.line); }
  std::vector<std::string> take() { return std::exchange(sent, {}); }

  int opened = 0;
  std::vector<std::string> sent;

 private:
  Endpoint endpoint_;
  Handlers handlers_;
};

class Recorder : public sim::WorldListener {
 public:
  void lineSaid(const std::string& room, const std::string& name,
                const std::string& text) override {
    events.push_back("line " + room + " " + name + ": " + text);
  }
  void personJoined(const std::string& room, const std::string& name) override {
    events.push_back("joined " + room + " " + name);
  }
  void personLeft(const std::string& room, const std::string& name) override {
    events.push_back("left " + room + " " + name);
  }
  void userEntered(const std::string& room) override { events.push_back("entered " + room); }
  void roomRefused(const std::string& room) override { events.push_back("refused " + room); }
  void transferChanged(sim::TransferKind) override {}
  std::vector<std::string> take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
};

// The world on a scripted server in virtual time, as DJ in #music at irc.example.net; start()
// makes it and signs on.
class ScriptedWorldTest : public ::testing::Test {
 protected:
  ScriptedWorldTest() {
    config.server.host = "irc.example.net";
    config.nick = "DJ";
    config.channel = "#music";
  }

  void start() {
    auto transport = std::make_unique<FakeServer>();
    server = transport.get();
    world = std::make_unique<IrcWorld>(loop, config, bounds, std::move(transport));
    world->onStatus = [this](const std::string& text) { status.push_back(text); };
    world->setListener(&recorder);
    world->signOn();
  }

  platform::EventLoop loop{platform::ClockKind::Virtual};
  IrcConfig config;
  IrcBounds bounds;
  FakeServer* server = nullptr;
  std::unique_ptr<IrcWorld> world;
  Recorder recorder;
  std::vector<std::string> status;
};

}  // namespace vantro::irc::testutil
