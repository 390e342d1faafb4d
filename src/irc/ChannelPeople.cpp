#include "irc/ChannelPeople.h"

#include <algorithm>

namespace vantro::irc {

// The two strings are parallel: the symbol of the mode letter at index i stands at index i. Empty
// or unequal strings are ignored and the former pair stays, so a rank found in one can index the
// other.
void ChannelPeople::setPrefixes(std::string modes, std::string symbols) {
  if (modes.size() != symbols.size() || modes.empty()) return;
  prefixModes_ = std::move(modes);
  prefixSymbols_ = std::move(symbols);
}

void ChannelPeople::namesLine(std::string_view names) {
  while (!names.empty()) {
    const std::size_t blank = names.find(' ');
    std::string_view name = names.substr(0, blank);
    names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
    Person person;
    // With multi-prefix every status comes first, highest first.
    while (!name.empty() && prefixSymbols_.find(name.front()) != std::string::npos) {
      person.modes += name.front();
      name.remove_prefix(1);
    }
    if (name.empty()) continue;
    person.nick = std::string(name);
    const std::string key = nickKey(person.nick);
    const bool known =
        std::any_of(incoming_.begin(), incoming_.end(),
                    [this, &key](const Person& p) { return nickKey(p.nick) == key; });
    if (!known) incoming_.push_back(std::move(person));
  }
}

void ChannelPeople::namesEnded() {
  people_ = std::move(incoming_);
  // A moved-from vector has no guaranteed contents, so it is emptied for the next NAMES reply.
  incoming_.clear();
}

std::vector<ChannelPeople::Person>::iterator ChannelPeople::find(const std::string& nick) {
  const std::string key = nickKey(nick);
  return std::find_if(people_.begin(), people_.end(),
                      [this, &key](const Person& p) { return nickKey(p.nick) == key; });
}

std::vector<ChannelPeople::Person>::const_iterator ChannelPeople::find(
    const std::string& nick) const {
  const std::string key = nickKey(nick);
  return std::find_if(people_.begin(), people_.end(),
                      [this, &key](const Person& p) { return nickKey(p.nick) == key; });
}

bool ChannelPeople::joined(const std::string& nick) {
  if (nick.empty() || find(nick) != people_.end()) return false;
  people_.push_back(Person{nick, {}});
  return true;
}

bool ChannelPeople::left(const std::string& nick) {
  const auto it = find(nick);
  if (it == people_.end()) return false;
  people_.erase(it);
  return true;
}

bool ChannelPeople::renamed(const std::string& from, const std::string& to) {
  const auto it = find(from);
  if (it == people_.end() || to.empty()) return false;
  it->nick = to;
  return true;
}

// Walks letters and arguments side by side, so a letter that takes an argument must advance the
// index even when its change is not used here. "+bo" with "mask" and "bot" passes over "mask" for
// b and gives bot the symbol of o.
void ChannelPeople::modeChanged(std::string_view modes, const std::vector<std::string>& arguments) {
  bool adding = true;
  std::size_t argument = 0;
  for (char mode : modes) {
    if (mode == '+' || mode == '-') {
      adding = mode == '+';
      continue;
    }
    const std::size_t rank = prefixModes_.find(mode);
    if (rank == std::string::npos) {
      // Other modes that take an argument use one up too.
      if (std::string_view("beIk").find(mode) != std::string_view::npos ||
          (mode == 'l' && adding)) {
        ++argument;
      }
      continue;
    }
    if (argument >= arguments.size()) return;
    const auto it = find(arguments[argument++]);
    if (it == people_.end()) continue;
    const char symbol = prefixSymbols_[rank];
    // Removing the symbol first keeps a repeated +o from listing it twice.
    std::erase(it->modes, symbol);
    if (adding) {
      it->modes += symbol;
      // Highest first, as the server lists them.
      std::sort(it->modes.begin(), it->modes.end(),
                [this](char a, char b) { return prefixSymbols_.find(a) < prefixSymbols_.find(b); });
    }
  }
}

bool ChannelPeople::contains(const std::string& nick) const {
  return find(nick) != people_.end();
}

std::optional<ChannelPeople::Person> ChannelPeople::person(const std::string& nick) const {
  const auto it = find(nick);
  if (it == people_.end()) return std::nullopt;
  return *it;
}

std::vector<std::string> ChannelPeople::nicks() const {
  std::vector<std::string> all;
  all.reserve(people_.size());
  for (const Person& p : people_) all.push_back(p.nick);
  return all;
}

void ChannelPeople::clear() {
  people_.clear();
  incoming_.clear();
}

}  // namespace vantro::irc
