// The scripted world of the scenarios: rooms and their people as the script sets them up, people
// talking, joining and leaving when the script says so. Asked for a room (in any spelling of a
// known room's name, or a new name, which makes that room), the world refuses at once while the
// room is set to refuse attempts, and otherwise moves the user in after a settable delay. Asking
// for the room the user is in changes nothing. Things said, joins and leaves happen in the room
// the user is in. Transfers go as the script moves them: one upload and one download at most.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "sim/ClientWorld.h"

namespace vantro::sim {

class ScenarioWorld : public ClientWorld {
 public:
  static constexpr double kDefaultEnterDelay = 0.2;
  static constexpr const char* kDefaultRoom = "Lobby";

  explicit ScenarioWorld(platform::EventLoop& loop);
  ScenarioWorld(const ScenarioWorld&) = delete;
  ScenarioWorld& operator=(const ScenarioWorld&) = delete;

  // --- setting up ---
  void setScreenName(std::string screenName) { screenName_ = std::move(screenName); }
  // The first room named here or by addMember is the one the user signs on into.
  void addRoom(const std::string& room);
  void addMember(const std::string& name, const std::string& room);
  // The room refuses the next `attempts` attempts to enter it.
  void setRefusals(const std::string& room, int attempts);
  void setEnterDelay(double seconds) { enterDelay_ = seconds; }
  double enterDelay() const { return enterDelay_; }
  // The room the user signs on into: the first one named, else "Lobby".
  std::string startingRoom() const;

  // --- what happens in the user's room ---
  void memberSays(const std::string& name, const std::string& text);
  void memberJoins(const std::string& name);
  void memberLeaves(const std::string& name);
  // The user is moved into a room at once: no delay, no refusal.
  void moveUserTo(const std::string& room);

  // --- transfers ---
  // Starts a transfer of `file`, percent unknown and time being calculated; one of the same
  // kind under way ends first.
  void startTransfer(TransferKind kind, const std::string& file);
  // Move a running transfer on; nothing without one.
  void setTransferPercent(TransferKind kind, int percent);
  void setTransferTime(TransferKind kind, const std::string& timeLine);
  void endTransfer(TransferKind kind);

  // --- ClientWorld ---
  std::string screenName() const override { return screenName_; }
  std::optional<std::string> userRoom() const override;
  std::vector<std::string> peopleIn(const std::string& room) const override;
  bool isIgnored(const std::string& name) const override { return ignored_.contains(name); }
  std::optional<Transfer> transfer(TransferKind kind) const override;
  void signOn() override;
  void askToEnter(const std::string& room) override;
  void leaveRoom() override;
  void say(const std::string& text) override;
  void setIgnored(const std::string& name, bool ignored) override;

 private:
  struct Room {
    std::string name;  // as first named
    std::vector<std::string> people;
    int refusals = 0;
  };

  // The room of that name in any spelling, made when there is none.
  Room& roomNamed(const std::string& name);
  const Room* findRoom(const std::string& name) const;
  Room* currentRoom();
  std::optional<Transfer>& transferOf(TransferKind kind);
  void tellTransfer(TransferKind kind);

  std::string screenName_;
  std::map<std::string, Room> rooms_;  // by roomKey
  std::string firstRoom_;
  std::optional<std::string> userRoomKey_;
  std::set<std::string> ignored_;
  std::optional<Transfer> upload_;
  std::optional<Transfer> download_;
  double enterDelay_ = kDefaultEnterDelay;
  // Answers still on their way when the world goes do nothing.
  platform::OwnedWork work_;
};

}  // namespace vantro::sim
