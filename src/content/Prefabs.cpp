/*
 * Maps the prefab names of level files to their reader functions and supplies the placement code
 * those readers share. A reader calls Placement::Read while the level is parsed and keeps the
 * result by value in its step; the step calls Create each time a scene is built.
 */
#include "content/Prefabs.h"

#include "content/prefabs/BusinessEntrancePrefab.h"
#include "content/prefabs/CameraPrefab.h"
#include "content/prefabs/InteractiveEnemyPrefab.h"
#include "content/prefabs/CellPrefab.h"
#include "content/prefabs/CourierPrefab.h"
#include "content/prefabs/MarkerPrefabs.h"
#include "content/prefabs/PlayerPrefab.h"
#include "content/prefabs/ProductionLinePrefab.h"
#include "content/prefabs/SafePrefab.h"
#include "content/prefabs/ShopPrefab.h"
#include "content/prefabs/ZoneUnlockPrefab.h"
#include "content/prefabs/UpgradePointPrefab.h"
#include "platform/SceneNode.h"

namespace content {

const std::map<std::string, PrefabReader>& Prefabs() {
    // Built on the first call and kept, so iterators into it stay valid between calls. A new
    // prefab needs an entry here, or Level::Load rejects its name.
    static const std::map<std::string, PrefabReader> prefabs = {
        {"camera", &ReadCamera},
        {"player", &ReadPlayer},
        {"spawnPoint", &ReadSpawnPoint},
        {"npcPoint", &ReadNpcPoint},
        {"interactiveEnemy", &ReadInteractiveEnemy},
        {"zoneUnlock", &ReadZoneUnlock},
        {"safe", &ReadSafe},
        {"shop", &ReadShop},
        {"playerUpgradePoint", &ReadPlayerUpgradePoint},
        {"productionUpgradePoint", &ReadProductionUpgradePoint},
        {"cell", &ReadCell},
        {"businessEntrance", &ReadBusinessEntrance},
        {"courier", &ReadCourier},
        {"productionLines", &ReadProductionLines},
    };
    return prefabs;
}

Placement Placement::Read(const JsonReader& r) {
    Placement p;
    p.name = r.String("name");
    // Without "at" the object stands at the origin.
    p.at = r.Vec3("at", glm::vec3(0.0f));
    p.yaw = r.Number("yaw", 0.0f, -360.0f, 360.0f);
    return p;
}

platform::SceneObject& Placement::Create(LevelBuild& build) const {
    platform::SceneObject& o = build.scene->CreateObject(name, build.world);
    o.Node().Position(at);
    o.Node().EulerAngles({0.0f, yaw, 0.0f});
    // Registers the object for Named, which links use to find it; one created without this cannot
    // be referred to.
    build.named[name] = &o;
    return o;
}

}  // namespace content
