// The data inspector's content (F1 in the window): the live player record and game record,
// read through the bootstrap, as sections of named values for the backend to show.
#pragma once

#include <vector>

#include "backend/DesktopBackend.h"

namespace app {

// Empty sections say "not created yet" while the game is still starting.
std::vector<backend::InspectorSection> InspectGameRecords();

}  // namespace app
