/*
 * Builds the navigation mesh from the scene's objects, sorted by name prefix into floors,
 * obstacles and closable zones. SceneLoaded fills the map from blocker name to zone id, bakes, and
 * sets each zone to match its blocker. BlockerOpen later uses that map to switch a single zone.
 */
#include "content/LevelNavigation.h"

#include "content/ContentError.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/NavMeshSource.h"

namespace content {

namespace {
// Searching backwards from position 0 can match only at the start, so the rest of the name is not
// scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

platform::NavBox BoxOf(const platform::SceneObject& o) {
    return {o.Node().Position(), o.Node().LossyScale(), o.Node().Rotation()};
}

constexpr int kMaxZones = 62;
}  // namespace

void LevelNavigation::SceneLoaded() {
    platform::NavMeshSource source;
    // Ids follow from the map's size: with three old entries left in, the first new blocker would
    // get id 4 instead of 1.
    blockerZones_.clear();
    engine_->GetScene().ForEachObject(
        [&](platform::SceneObject& o) {
            const std::string& name = o.Name();
            if (StartsWith(name, "Floor.")) {
                source.floors.push_back(BoxOf(o));
            } else if (StartsWith(name, "Wall.")) {
                source.obstacles.push_back(BoxOf(o));
            } else if (StartsWith(name, "Blocker.") && static_cast<int>(blockerZones_.size()) < kMaxZones) {
                const int id = static_cast<int>(blockerZones_.size()) + 1;
                blockerZones_[name] = id;
                platform::NavBox zone = BoxOf(o);
                zone.size.x += 1.0f;  // reach a little past the bars on both sides
                source.zones.push_back({zone, id});
            }
        },
        true);
    const bool baked = cacheFile_.empty() ? navigation_->Bake(source) : navigation_->Bake(source, cacheFile_);
    if (!baked)
        throw ContentError("assets/level.json: floors: no navigation mesh could be baked from them (cellblock.log says why)");
    // Zones take their first state from the scene: open when the blocker is inactive or not found,
    // closed while it is active.
    for (const auto& [name, id] : blockerZones_) {
        const platform::SceneObject* blocker = engine_->GetScene().Find(name);
        navigation_->Mesh()->ZoneOpen(id, blocker == nullptr || !blocker->ActiveSelf());
    }
    platform::DebugLog().Write("NAV", "baked the level: " + std::to_string(source.floors.size()) + " floors, " +
                                          std::to_string(source.obstacles.size()) + " walls, " +
                                          std::to_string(blockerZones_.size()) + " blockers");
}

// Does nothing for a name without a zone or before a mesh exists, so callers need not check
// either.
void LevelNavigation::BlockerOpen(const std::string& blockerName, bool open) {
    const auto it = blockerZones_.find(blockerName);
    if (it != blockerZones_.end() && navigation_->Mesh()) navigation_->Mesh()->ZoneOpen(it->second, open);
}

}  // namespace content
