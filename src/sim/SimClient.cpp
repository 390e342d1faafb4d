#include "sim/SimClient.h"

#include <algorithm>

#include "platform/Text.h"
#include "sim/ClientDialog.h"
#include "sim/QuotedText.h"
#include "sim/TypedText.h"

namespace vantro::sim {

using namespace platform;

namespace {
constexpr int kToolbarIcons = 12;
constexpr const char* kDefaultRoom = "Lobby";
constexpr const char* kRoomFullText = "The room you requested is full.";
}  // namespace

SimClient::SimClient(EventLoop& loop, WindowSystem& windows, Processes& processes)
    : loop_(loop), windows_(windows), processes_(processes) {
  processId_ = processes_.createProcess("client");
}

SimClient::~SimClient() {
  *alive_ = false;
  room_.reset();
  windows_.DestroyWindow(frame_);
  processes_.endProcess(processId_);
}

SimClient::Room& SimClient::roomNamed(const std::string& room) {
  if (firstRoom_.empty()) firstRoom_ = room;
  return rooms_[room];
}

void SimClient::addRoom(const std::string& room) {
  roomNamed(room);
}

void SimClient::addMember(const std::string& name, const std::string& room) {
  roomNamed(room).people.push_back(name);
  if (room_ && room_->roomName() == room) room_->people().add(name);
}

void SimClient::setRefusals(const std::string& room, int attempts) {
  roomNamed(room).refusals = attempts;
}

void SimClient::start() {
  frame_ = windows_.createWindow("AOL Frame25", "Chat", 0, processId_);
  const HWND toolbarFrame = windows_.createWindow("AOL Toolbar", "", frame_, processId_);
  const HWND toolbar = windows_.createWindow("_AOL_Toolbar", "", toolbarFrame, processId_);
  for (int i = 0; i < kToolbarIcons; ++i) {
    windows_.createWindow("_AOL_Icon", "", toolbar, processId_);
  }
  const HWND combo = windows_.createWindow("_AOL_Combobox", "", toolbar, processId_);
  keywordBox_ = windows_.createWindow("Edit", "", combo, processId_,
                                      [this](HWND, UINT message, WPARAM wParam, LPARAM) {
                                        return handleKeywordBox(message, wParam);
                                      });
  mdiClient_ = windows_.createWindow("MDIClient", "", frame_, processId_);
  if (screenName_.empty()) return;
  welcome_ =
      windows_.createWindow("AOL Child", "Welcome, " + screenName_ + "!", mdiClient_, processId_);
  windows_.createWindow("_AOL_Static", "", welcome_, processId_);
  const std::string first = startingRoom();
  Room& room = roomNamed(first);
  std::erase(room.people, screenName_);
  room.people.push_back(screenName_);
  openRoomWindow(first);
}

std::string SimClient::startingRoom() const {
  return firstRoom_.empty() ? std::string(kDefaultRoom) : firstRoom_;
}

std::string SimClient::currentRoom() const {
  return room_ ? room_->roomName() : std::string();
}

std::vector<std::string> SimClient::peopleIn(const std::string& room) const {
  auto it = rooms_.find(room);
  return it == rooms_.end() ? std::vector<std::string>() : it->second.people;
}

void SimClient::openRoomWindow(const std::string& name) {
  room_.reset();
  room_ =
      std::make_unique<ChatRoomWindow>(windows_, *processes_.memory(processId_), mdiClient_,
                                       processId_, name, screenName_, [this] { return latency_; });
  for (const std::string& person : rooms_[name].people) room_->people().add(person);
  room_->onLine = [this, name](const std::string& who, const std::string& text) {
    if (onRoomLine) onRoomLine(name, who, text);
  };
}

void SimClient::memberSays(const std::string& name, const std::string& text) {
  if (room_) room_->showLine(name, text);
}

void SimClient::memberJoins(const std::string& name) {
  if (!room_) return;
  addMember(name, room_->roomName());
}

void SimClient::memberLeaves(const std::string& name) {
  if (!room_) return;
  std::vector<std::string>& people = rooms_[room_->roomName()].people;
  auto it = std::find(people.begin(), people.end(), name);
  if (it == people.end()) return;
  people.erase(it);
  room_->people().remove(name);
}

void SimClient::userTypes(const std::string& text) {
  if (room_) windows_.SendMessageA(room_->input(), WM_SETTEXT, 0, textParam(text));
}

void SimClient::userSends(const std::string& text) {
  if (!room_) return;
  userTypes(text);
  windows_.SendMessageA(room_->input(), WM_CHAR, VK_RETURN, 0);
}

void SimClient::userGoesToKeyword(const std::string& text) {
  windows_.SendMessageA(keywordBox_, WM_SETTEXT, 0, textParam(text));
  windows_.SendMessageA(keywordBox_, WM_CHAR, VK_RETURN, 0);
}

void SimClient::userDismissesDialog() {
  const HWND dialog = windows_.FindWindowA("#32770", "America Online");
  const HWND ok = windows_.FindWindowExA(dialog, 0, "Button", "OK");
  windows_.SendMessageA(ok, WM_LBUTTONDOWN, 0, 0);
  windows_.SendMessageA(ok, WM_LBUTTONUP, 0, 0);
}

std::optional<LRESULT> SimClient::handleKeywordBox(UINT message, WPARAM wParam) {
  if (message != WM_CHAR) return std::nullopt;
  if (wParam != VK_RETURN) {
    const std::string typed = applyTypedCharacter(windows_.text(keywordBox_), wParam);
    windows_.SendMessageA(keywordBox_, WM_SETTEXT, 0, textParam(typed));
    return 0;
  }
  const std::string keyword = trimBlanks(windows_.text(keywordBox_));
  windows_.SendMessageA(keywordBox_, WM_SETTEXT, 0, textParam(std::string()));
  if (!keyword.empty()) goToKeyword(keyword);
  return 0;
}

void SimClient::goToKeyword(const std::string& keyword) {
  event("keyword " + quotedWord(keyword));
  const std::string address = kRoomAddress;
  if (keyword.compare(0, address.size(), address) == 0) {
    const std::string room = trimBlanks(keyword.substr(address.size()));
    if (!room.empty()) enterRoom(room);
  }
}

void SimClient::enterRoom(const std::string& name) {
  if (screenName_.empty()) return;
  Room& target = roomNamed(name);
  if (target.refusals > 0) {
    --target.refusals;
    showRefusal();
    return;
  }
  if (room_) {
    std::erase(rooms_[room_->roomName()].people, screenName_);
  }
  Room& entered = rooms_[name];
  std::erase(entered.people, screenName_);
  entered.people.push_back(screenName_);
  openRoomWindow(name);
  event("room " + quotedWord(name) + " entered");
}

void SimClient::showRefusal() {
  showClientDialog(windows_, processId_, kRoomFullText);
  event("dialog " + quotedWord(kRoomFullText));
}

void SimClient::event(const std::string& text) {
  if (onEvent) onEvent(text);
}

}  // namespace vantro::sim
