#pragma once

#include "content/Prefabs.h"

namespace content {

// "productionLines": the knife workshop's lines side by side under one parent. Fields: name,
// workDelay (seconds per knife), lines (each: name, at, yaw). The first line listed is line 0,
// which works from the start; each Employee level brings in the next.
BuildStep ReadProductionLines(const JsonReader& placement, LevelParse& parse);

}  // namespace content
