// Room names as the client matches them: without regard to case and to blanks, so " den", "DEN"
// and "De n" name one room.
#pragma once

#include <string>
#include <string_view>

namespace vantro::sim {

// The form two names of one room share.
std::string roomKey(std::string_view name);

inline bool sameRoom(std::string_view a, std::string_view b) {
  return roomKey(a) == roomKey(b);
}

}  // namespace vantro::sim
