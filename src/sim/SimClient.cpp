#include "sim/SimClient.h"

namespace vantro::sim {

SimClient::SimClient(platform::EventLoop& loop, platform::WindowSystem& windows,
                     platform::Processes& processes)
    : world_(loop), windows_(windows, processes, world_) {
  forwardWindows();
}

SimClient::SimClient(platform::EventLoop& loop, platform::WindowSystem& windows,
                     platform::Processes& processes, std::unique_ptr<ClientWorld> network)
    : world_(loop), network_(std::move(network)), windows_(windows, processes, shown()) {
  forwardWindows();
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
}

SimClient::~SimClient() = default;

}  // namespace vantro::sim
