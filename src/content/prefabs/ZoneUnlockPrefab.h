#pragma once

#include "content/Prefabs.h"

namespace content {

// "zoneUnlock": the point where a zone is paid for. Fields: name, at, yaw, zone, blocker (the
// name of the blocker it removes, e.g. "Blocker.MainZone").
BuildStep ReadZoneUnlock(const JsonReader& placement, LevelParse& parse);

}  // namespace content
