// The prefabs a level file can place, by name. A prefab reads its placement first (every
// value checked, errors thrown as ContentError) and returns the step that builds it, which
// cannot fail: the whole level is read before anything is built.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "content/JsonReader.h"
#include "content/LevelContext.h"

namespace content {

using BuildStep = std::function<void(LevelBuild&)>;
using PrefabReader = std::function<BuildStep(const JsonReader& placement, LevelParse& parse)>;

// Every prefab of the game, by the name level files use.
const std::map<std::string, PrefabReader>& Prefabs();

// The parts of a placement every prefab has: a name, a position and a turn about y.
struct Placement {
    std::string name;
    glm::vec3 at{0.0f};
    float yaw = 0.0f;  // [Units: degrees] clockwise seen from above, 0 faces +Z (north)

    static Placement Read(const JsonReader& r);
    // A root object of the world at the placement.
    platform::SceneObject& Create(LevelBuild& build) const;
};

// The frame every level has: bootstrap and installers, UI manager and screens, the states
// and their systems.
BuildStep ReadGameFrame(LevelParse& parse);

// Level geometry: the floors of the zones, walls and blockers; each box's fault goes to errors
// and count grows by the boxes listed.
class ContentErrors;
BuildStep ReadGeometry(const JsonReader& level, LevelParse& parse, ContentErrors& errors, int& count);

}  // namespace content
