// Starting other programs (volume control, the IM client, a browser) with an argument vector.
// A program is never started through a shell, so no argument is ever split or interpreted; the
// launcher does not wait for the program, and it never leaves a finished child as a zombie.
#pragma once

#include <string>
#include <vector>

namespace vantro::platform {

// Starts argv[0] (searched on PATH when it holds no '/') with exactly these arguments and the
// program's environment, its standard streams on /dev/null (a window program has nothing to say
// to the room's terminal, and must not read its keys). Returns false when it cannot be started
// (empty argv, not found, not executable). Does not wait: a detached thread reaps the child when it
// ends.
bool launchProgram(const std::vector<std::string>& argv);

}  // namespace vantro::platform
