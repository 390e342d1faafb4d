// The world behind the client's windows: who is signed on, the rooms and their people, who is
// ignored, the files on their way up or down. The windows read everything they show from here and
// tell it what the user does; the world tells its listener (the windows) what happens in it. A
// scripted world and a live network are both worlds: the windows, and so the bot, cannot tell
// them apart.
//
// Rooms are named by the world: a room asked for in any spelling is reported under the one name
// the world gives it, so the client compares room names exactly.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/AccountWorld.h"

namespace vantro::sim {

enum class TransferKind { Upload, Download };

// A file on its way up or down, as the client's transfer window shows it.
struct Transfer {
  std::string file;
  // Percent done; unknown until the client has measured the speed.
  std::optional<int> percent;
  std::string timeLine = "Calculating Transfer Time";
};

// What the world pushes to the client.
class WorldListener {
 public:
  // `name` said `text` in `room`.
  virtual void lineSaid(const std::string& room, const std::string& name,
                        const std::string& text) = 0;
  // Someone came into or left `room`; they are listed last on joining.
  virtual void personJoined(const std::string& room, const std::string& name) = 0;
  virtual void personLeft(const std::string& room, const std::string& name) = 0;
  // The user is now in `room` (and in no other).
  virtual void userEntered(const std::string& room) = 0;
  // The room the user asked for would not let him in (full).
  virtual void roomRefused(const std::string& room) = 0;
  // A transfer of that kind started, moved on or ended.
  virtual void transferChanged(TransferKind kind) = 0;
  // A line the user said in `room` did not go out (the network has him out of it): it is not
  // shown as said.
  virtual void lineNotSent(const std::string& /*room*/, const std::string& /*text*/) {}

 protected:
  ~WorldListener() = default;
};

class ClientWorld {
 public:
  virtual ~ClientWorld() = default;

  // The world reports to one listener at a time; nullptr for none.
  void setListener(WorldListener* listener) { listener_ = listener; }

  // --- what the windows read ---
  // The signed-on screen name; "" when nobody is signed on.
  virtual std::string screenName() const = 0;
  // The room the user is in, if any.
  virtual std::optional<std::string> userRoom() const = 0;
  // The people of a room in the order the room lists them (the user among them when there).
  virtual std::vector<std::string> peopleIn(const std::string& room) const = 0;
  virtual bool isIgnored(const std::string& name) const = 0;
  // The transfer of that kind under way, if any (at most one of each kind).
  virtual std::optional<Transfer> transfer(TransferKind kind) const = 0;
  // How the user stands where his room is, when that is news ("not in #music: banned"); "" when
  // there is nothing to tell (the scripted world always has him where it says).
  virtual std::string standing() const { return {}; }

  // --- what the user does ---
  // The client signs on: the user is then in his first room, if the world has one for him.
  virtual void signOn() = 0;
  // The user asks to enter a room (any spelling); the world answers later with userEntered or
  // roomRefused, or not at all.
  virtual void askToEnter(const std::string& room) = 0;
  // The user closed his room's window: he is in no room.
  virtual void leaveRoom() = 0;
  // The user says a line in his room.
  virtual void say(const std::string& text) = 0;
  virtual void setIgnored(const std::string& name, bool ignored) = 0;

  // --- what the client asks the network about a member ---
  // The text, or nullopt when there is none to show. A live network answers later, on the loop,
  // and always within its bound; the scripted world answers at once from its account.
  using Answer = std::function<void(const std::optional<std::string>& text)>;
  // The member's profile; nullopt: the member has none (or is unknown).
  virtual void askProfile(const std::string& name, Answer answer) {
    answer(account().profile(name));
  }
  // What the locate window says of the member; nullopt: not signed on.
  virtual void askLocate(const std::string& name, Answer answer) {
    answer(account().locateAnswer(name));
  }

  // The user's account and what the client knows of other members (mail, profiles, ...).
  AccountWorld& account() { return account_; }
  const AccountWorld& account() const { return account_; }

 protected:
  WorldListener* listener() const { return listener_; }

 private:
  WorldListener* listener_ = nullptr;
  AccountWorld account_;
};

}  // namespace vantro::sim
