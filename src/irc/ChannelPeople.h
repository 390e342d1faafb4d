// The people of one channel as the server reports them: the NAMES list (with every status prefix
// the server gives), then joins, parts, quits, kicks, nick changes and status modes. Nicks compare
// as the server compares them (its CASEMAPPING).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "irc/CaseMapping.h"

namespace vantro::irc {

class ChannelPeople {
 public:
  struct Person {
    std::string nick;
    std::string modes;  // status prefixes, highest first: "@+"
  };

  // The status prefixes the server uses, highest first ("@+" unless ISUPPORT PREFIX says).
  void setPrefixes(std::string modes, std::string symbols);
  void setCaseMapping(CaseMapping mapping) { caseMapping_ = mapping; }

  // A NAMES reply line: names are gathered until namesEnded, which replaces the list with them.
  void namesLine(std::string_view names);
  void namesEnded();

  // False when the change changed nothing (a join of someone there, a part of someone not).
  bool joined(const std::string& nick);
  bool left(const std::string& nick);
  // The person of that old nick, renamed; false when there is none.
  bool renamed(const std::string& from, const std::string& to);
  // A MODE change of channel `modes` ("+o-v") with its arguments.
  void modeChanged(std::string_view modes, const std::vector<std::string>& arguments);

  bool contains(const std::string& nick) const;
  std::optional<Person> person(const std::string& nick) const;
  std::vector<std::string> nicks() const;
  void clear();

 private:
  std::vector<Person>::iterator find(const std::string& nick);
  std::vector<Person>::const_iterator find(const std::string& nick) const;
  std::string nickKey(std::string_view nick) const { return foldName(nick, caseMapping_); }

  std::string prefixModes_ = "ov";
  std::string prefixSymbols_ = "@+";
  CaseMapping caseMapping_ = CaseMapping::Rfc1459;
  std::vector<Person> people_;
  std::vector<Person> incoming_;
};

}  // namespace vantro::irc
