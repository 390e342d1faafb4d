// Plugs the bot into the scenario runner: each run starts a fresh bot on the scenario's world.
#pragma once

#include "sim/ScenarioRunner.h"

namespace vantro::app {

sim::ProgramStarter scenarioBotStarter();

}  // namespace vantro::app
