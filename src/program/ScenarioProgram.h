// Plugs the bot into the scenario runner: each run starts a fresh bot on the scenario's world.
#pragma once

#include "scenario/ScenarioRunner.h"

namespace vantro::program {

scenario::ProgramStarter scenarioBotStarter();

}  // namespace vantro::program
