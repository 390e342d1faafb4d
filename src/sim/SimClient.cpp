#include "sim/SimClient.h"

#include "sim/QuotedText.h"

namespace vantro::sim {

SimClient::SimClient(platform::EventLoop& loop, platform::WindowSystem& windows,
                     platform::Processes& processes)
    : world_(loop), windows_(windows, processes, world_) {
  forwardWindows();
}

// network_ is declared before windows_, so shown() can already read it here. A null network leaves
// the scripted world showing, with no IM client.
SimClient::SimClient(platform::EventLoop& loop, platform::WindowSystem& windows,
                     platform::Processes& processes, std::unique_ptr<ClientWorld> network)
    : world_(loop), network_(std::move(network)), windows_(windows, processes, shown()) {
  forwardWindows();
  if (network_) {
    imClient_ = std::make_unique<SimImClient>(loop, windows, processes);
    connectImClient();
  }
}

void SimClient::connectImClient() {
  AccountWorld& account = network_->account();
  account.onInstantMessageReceived = [this](const std::string& from, const std::string& text) {
    imClient_->messageFrom(from, text);
    if (onEvent) onEvent("im-from " + quotedWord(from) + " " + quotedWord(text));
  };
  imClient_->onSent = [&account](const std::string& to, const std::string& text) {
    account.sendInstantMessage(to, text);
  };
  imClient_->onEvent = [this](const std::string& event) {
    if (onEvent) onEvent(event);
  };
}

void SimClient::start() {
  windows_.start();
  if (imClient_) {
    // The account goes first, because the buddy list is made with its screen name.
    imClient_->setAccount(network_->screenName(), "");
    imClient_->startSignedOn();
  }
}

void SimClient::forwardWindows() {
  windows_.onRoomLine = [this](const std::string& room, const std::string& name,
                               const std::string& text) {
    if (onRoomLine) onRoomLine(room, name, text);
  };
  windows_.onEvent = [this](const std::string& event) {
    if (onEvent) onEvent(event);
  };
  windows_.onPeopleChanged = [this] {
    if (onPeopleChanged) onPeopleChanged();
  };
  windows_.onLineNotSent = [this](const std::string& room, const std::string& text) {
    if (onLineNotSent) onLineNotSent(room, text);
  };
}

SimClient::~SimClient() {
  // The handler uses imClient_, which is destroyed before network_.
  if (network_) network_->account().onInstantMessageReceived = nullptr;
}

}  // namespace vantro::sim
