// What prefabs see while a level is read (LevelParse: the tables and every object's name,
// to check references) and while it is built (LevelBuild: the scene and the objects built so
// far by name).
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/ConfigTables.h"
#include "model/ComponentsForward.h"
#include "platform/Scene.h"

namespace Source::Scripts::Systems {
class RespawnPlayerSystem;
}

namespace content {

class JsonReader;
struct TutorialNodes;

struct LevelParse {
    ConfigTables* tables = nullptr;
    std::set<std::string> names;  // every named object of the level file
    std::set<std::string> cellTypes;  // the cell records bought cells pay into, each once
    // A reference to another object by name; an unknown name is the reader's error.
    void RequireName(const JsonReader& reader, const std::string& field, const std::string& name) const;
};

struct LevelBuild {
    platform::Scene* scene = nullptr;
    ConfigTables* tables = nullptr;
    TutorialNodes* tutorial = nullptr;
    std::map<std::string, platform::SceneObject*> named;
    platform::SceneObject* gameState = nullptr;     // systems of the Game state go below it
    platform::SceneObject* loadingState = nullptr;  // the Loading state's object
    platform::SceneObject* canvas = nullptr;        // the screen-space canvas
    platform::SceneObject* world = nullptr;         // level geometry and placed objects
    platform::SceneObject* templates = nullptr;     // prefabs kept for Clone (never run)
    platform::SceneObject* enemies = nullptr;       // spawned enemies go below it
    Source::Scripts::Components::EnemyComponent* enemyTemplate = nullptr;
    Source::Scripts::Components::ItemComponent* itemTemplate = nullptr;
    Source::Scripts::Systems::RespawnPlayerSystem* respawn = nullptr;  // learns the player's start
    Source::Scripts::Components::PopUpComponent* popUpTemplate = nullptr;

    // Work that needs other objects by name, run once every object is built.
    std::vector<std::function<void(LevelBuild&)>> links;

    platform::SceneObject& Named(const std::string& name) const { return *named.at(name); }
};

}  // namespace content
