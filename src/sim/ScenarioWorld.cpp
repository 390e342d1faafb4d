#include "sim/ScenarioWorld.h"

#include <algorithm>

#include "platform/Text.h"
#include "sim/RoomNames.h"

namespace vantro::sim {

ScenarioWorld::ScenarioWorld(platform::EventLoop& loop) : work_(loop) {}

// Makes the room on first mention. The first spelling, trimmed, stays its name; a later spelling
// with the same key reaches the same room.
ScenarioWorld::Room& ScenarioWorld::roomNamed(const std::string& name) {
  auto [it, made] = rooms_.try_emplace(roomKey(name));
  if (made) it->second.name = platform::trimBlanks(name);
  return it->second;
}

const ScenarioWorld::Room* ScenarioWorld::findRoom(const std::string& name) const {
  auto it = rooms_.find(roomKey(name));
  return it == rooms_.end() ? nullptr : &it->second;
}

ScenarioWorld::Room* ScenarioWorld::currentRoom() {
  if (!userRoomKey_) return nullptr;
  auto it = rooms_.find(*userRoomKey_);
  return it == rooms_.end() ? nullptr : &it->second;
}

void ScenarioWorld::addRoom(const std::string& room) {
  const Room& named = roomNamed(room);
  // The first room added becomes the starting room, also when it comes in through addMember.
  if (firstRoom_.empty()) firstRoom_ = named.name;
}

void ScenarioWorld::addMember(const std::string& name, const std::string& room) {
  addRoom(room);
  Room& target = roomNamed(room);
  target.people.push_back(name);
  // The listener hears of a newcomer only when it is the user's own room that changed.
  if (&target == currentRoom() && listener()) listener()->personJoined(target.name, name);
}

void ScenarioWorld::setRefusals(const std::string& room, int attempts) {
  // Makes the room if needed but, not going through addRoom, leaves the starting room as it was.
  roomNamed(room).refusals = attempts;
}

std::string ScenarioWorld::startingRoom() const {
  return firstRoom_.empty() ? std::string(kDefaultRoom) : firstRoom_;
}

std::optional<std::string> ScenarioWorld::userRoom() const {
  if (!userRoomKey_) return std::nullopt;
  // at() throws on an unknown key, so a room must stay in rooms_ while userRoomKey_ names it.
  return rooms_.at(*userRoomKey_).name;
}

std::vector<std::string> ScenarioWorld::peopleIn(const std::string& room) const {
  const Room* found = findRoom(room);
  return found == nullptr ? std::vector<std::string>() : found->people;
}

// Does nothing without a screen name or when the user is already in a room. Unlike moveUserTo, it
// does not tell the listener.
void ScenarioWorld::signOn() {
  if (screenName_.empty() || userRoomKey_) return;
  Room& room = roomNamed(startingRoom());
  std::erase(room.people, screenName_);
  room.people.push_back(screenName_);
  userRoomKey_ = roomKey(room.name);
}

void ScenarioWorld::moveUserTo(const std::string& name) {
  if (screenName_.empty()) return;
  Room& target = roomNamed(name);
  if (&target == currentRoom()) return;
  // Must run before userRoomKey_ changes, because it finds the old room through that key.
  leaveRoom();
  // Someone listed under the user's name in the script is the user.
  std::erase(target.people, screenName_);
  target.people.push_back(screenName_);
  userRoomKey_ = roomKey(target.name);
  if (listener()) listener()->userEntered(target.name);
}

void ScenarioWorld::askToEnter(const std::string& room) {
  if (screenName_.empty()) return;
  Room& target = roomNamed(room);
  if (&target == currentRoom()) return;
  // A full room says so at once; getting in takes the network's time.
  if (target.refusals > 0) {
    --target.refusals;
    if (listener()) listener()->roomRefused(target.name);
    return;
  }
  work_.postDelayed(enterDelay_, [this, name = target.name] { moveUserTo(name); });
}

void ScenarioWorld::leaveRoom() {
  if (Room* room = currentRoom()) std::erase(room->people, screenName_);
  userRoomKey_.reset();
}

void ScenarioWorld::say(const std::string& text) {
  memberSays(screenName_, text);
}

void ScenarioWorld::memberSays(const std::string& name, const std::string& text) {
  const Room* room = currentRoom();
  if (room != nullptr && listener()) listener()->lineSaid(room->name, name, text);
}

void ScenarioWorld::memberJoins(const std::string& name) {
  if (Room* room = currentRoom()) addMember(name, room->name);
}

void ScenarioWorld::memberLeaves(const std::string& name) {
  Room* room = currentRoom();
  if (room == nullptr) return;
  // Takes out one entry of that name; for a name that is not in the room nobody is told.
  auto it = std::find(room->people.begin(), room->people.end(), name);
  if (it == room->people.end()) return;
  room->people.erase(it);
  if (listener()) listener()->personLeft(room->name, name);
}

void ScenarioWorld::setIgnored(const std::string& name, bool ignored) {
  if (ignored) {
    ignored_.insert(name);
  } else {
    ignored_.erase(name);
  }
}

// --- transfers ---

std::optional<Transfer> ScenarioWorld::transfer(TransferKind kind) const {
  return kind == TransferKind::Upload ? upload_ : download_;
}

std::optional<Transfer>& ScenarioWorld::transferOf(TransferKind kind) {
  return kind == TransferKind::Upload ? upload_ : download_;
}

void ScenarioWorld::tellTransfer(TransferKind kind) {
  if (listener()) listener()->transferChanged(kind);
}

// Starting over a running transfer tells the listener twice: first with the slot empty, then with
// the new file in it.
void ScenarioWorld::startTransfer(TransferKind kind, const std::string& file) {
  // A new transfer comes in a window of its own.
  endTransfer(kind);
  transferOf(kind) = Transfer{file, std::nullopt};
  tellTransfer(kind);
}

void ScenarioWorld::setTransferPercent(TransferKind kind, int percent) {
  std::optional<Transfer>& running = transferOf(kind);
  if (!running) return;
  running->percent = percent;
  tellTransfer(kind);
}

void ScenarioWorld::setTransferTime(TransferKind kind, const std::string& timeLine) {
  std::optional<Transfer>& running = transferOf(kind);
  if (!running) return;
  running->timeLine = timeLine;
  tellTransfer(kind);
}

void ScenarioWorld::endTransfer(TransferKind kind) {
  std::optional<Transfer>& running = transferOf(kind);
  if (!running) return;
  // Emptied before the listener is told, so that a call to transfer() from there gives nullopt.
  running.reset();
  tellTransfer(kind);
}

}  // namespace vantro::sim
