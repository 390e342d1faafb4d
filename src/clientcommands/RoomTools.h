// The room tools: look into another private room and come back with its people (exrm), report
// what was seen (sxrm, cxrm), go to a private room and greet it (pr), and get into a full one by
// trying until the client lets the user in (bust). Rooms are reached by their private-room
// address typed into the client's keyword box.
#pragma once

#include <optional>
#include <string>

#include "core/Bot.h"

namespace vantro::clientcommands {

// Tries to enter `room` until the client shows a chat room: each attempt types its address,
// presses away a refusal dialog and waits a moment. The number of attempts it took; nullopt when
// the [limits] bound on attempts ran out first.
std::optional<int> EnterRoomRetry(core::Bot& bot, const std::string& room);

void bindRoomTools(core::Bot& bot);

}  // namespace vantro::clientcommands
