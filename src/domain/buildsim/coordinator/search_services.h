// The coordinator's services over the game data: worker caches from the tables, summaries of the
// builds found, and the skills the extra-skill search checks. Making them also installs the
// start-up caches' template-decoration lookup in the found-build summaries and the saved-build
// record.
#pragma once

#include <memory>

#include "domain/buildsim/coordinator/build_simulator.h"

BuildSimulatorServices gameDataSearchServices(std::shared_ptr<MainLoopPoster> loop);
