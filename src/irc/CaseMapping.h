// How a server compares nicks and channel names, as its ISUPPORT CASEMAPPING says. Two names are
// one when their folded forms are equal. Until the server says, RFC 1459 holds (the protocol's
// default); a server that says "ascii" treats "[" and "{" as different letters, so "dj{" is
// another person than "DJ[".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantro::irc {

enum class CaseMapping {
  Ascii,          // A-Z fold to a-z
  Rfc1459,        // and []\~ to {}|^
  StrictRfc1459,  // and []\ to {}| (not ~)
};

// The mapping a CASEMAPPING token names; nullopt for one this program does not know.
std::optional<CaseMapping> caseMappingNamed(std::string_view name);

// The name folded by `mapping`: names that the server takes for one fold alike.
std::string foldName(std::string_view name, CaseMapping mapping);

}  // namespace vantro::irc
