/*
 * Holds the pretend network's members in memory: who is signed on, their profiles, locate texts
 * and directory counts. Setters and lookups pass names and queries through the same roomKey, so
 * both sides must keep using it; unanswered keywords go through foldCase instead.
 */
#include "sim/AccountWorld.h"

#include "platform/CaseFolding.h"
#include "sim/RoomNames.h"

namespace vantro::sim {

void AccountWorld::setDirectoryResults(const std::string& query, int count) {
  directory_[roomKey(query)] = count;
}

std::vector<std::string> AccountWorld::searchDirectory(const std::string& query) const {
  std::vector<std::string> found;
  const auto it = directory_.find(roomKey(query));
  if (it == directory_.end()) return found;
  // A count of 3 gives "Member 1", "Member 2", "Member 3"; an unset query or a count of 0 gives an
  // empty list.
  for (int i = 1; i <= it->second; ++i) found.push_back("Member " + std::to_string(i));
  return found;
}

void AccountWorld::signOnMember(const std::string& name, const std::string& room) {
  // Both maps must gain and lose keys together, because locateAnswer reads onlineNames_ with at(),
  // which throws on a missing key. The second keeps the spelling to show.
  online_[roomKey(name)] = room;
  onlineNames_[roomKey(name)] = name;
}

void AccountWorld::signOffMember(const std::string& name) {
  online_.erase(roomKey(name));
  onlineNames_.erase(roomKey(name));
}

std::optional<std::string> AccountWorld::locateAnswer(const std::string& name) const {
  const std::string key = roomKey(name);
  // A text set through setLocateText wins over the sign-on state, so it answers even for someone
  // who is not online.
  if (const auto text = locateTexts_.find(key); text != locateTexts_.end()) return text->second;
  const auto where = online_.find(key);
  if (where == online_.end()) return std::nullopt;
  return locateText(onlineNames_.at(key), where->second);
}

std::string AccountWorld::locateText(const std::string& name, const std::string& room) {
  if (room.empty()) return name + " is online, but not in a chat room.";
  return name + " is online and in the chat room \"" + room + "\".";
}

void AccountWorld::setLocateText(const std::string& name, const std::string& text) {
  locateTexts_[roomKey(name)] = text;
}

void AccountWorld::setProfile(const std::string& name, const std::string& text) {
  profiles_[roomKey(name)] = text;
}

std::optional<std::string> AccountWorld::profile(const std::string& name) const {
  const auto it = profiles_.find(roomKey(name));
  if (it == profiles_.end()) return std::nullopt;
  return it->second;
}

void AccountWorld::setUnanswered(const std::string& keyword) {
  unanswered_.insert(platform::foldCase(keyword));
}

bool AccountWorld::unanswered(const std::string& keyword) const {
  return unanswered_.contains(platform::foldCase(keyword));
}

}  // namespace vantro::sim
