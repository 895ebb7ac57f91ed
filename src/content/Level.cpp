/*
 * Turns level.json into an ordered list of build steps by passing over its objects more than once:
 * names are collected first, then each prefab reader checks its references against them and
 * returns a step. The game frame and the geometry lead the list, and the objects follow in file
 * order. Build replays the list on a fresh LevelBuild, so nothing carries over from one scene to
 * the next, and runs the links last.
 */
#include "content/Level.h"

#include "platform/Log.h"

namespace content {

namespace {
const char* kLevelFile = "level.json";
}

void LevelParse::RequireName(const JsonReader& reader, const std::string& field,
                             const std::string& name) const {
    if (!names.count(name)) reader.Fail(field, "names '" + name + "', which the level does not have");
}

Level Level::Load(const std::filesystem::path& assetsDir) {
    Level level;
    level.tables_ = ConfigTables::Load(assetsDir);
    level.tutorial_ = TutorialNodes::Load(assetsDir);
    const std::string shown = "assets/" + std::string(kLevelFile);
    // Readers point into this value instead of copying it, so it must outlive them. Build steps
    // outlive this function and have to capture plain values, not readers.
    const nlohmann::json file = JsonReader::ParseFile(assetsDir / kLevelFile, shown);
    const JsonReader root(file, shown);
    root.OnlyFields({"floors", "walls", "blockers", "objects"});

    LevelParse parse;
    parse.tables = level.tables_.get();
    const std::vector<JsonReader> objects = root.Items("objects", true);
    // Names first, so objects may refer to ones placed after them.
    for (const JsonReader& o : objects) {
        const std::string name = o.String("name");
        if (name.empty()) o.Fail("name", "must not be empty");
        // Built objects are looked up by name, so a second one would replace the first in the map
        // and take over its references.
        if (!parse.names.insert(name).second) o.Fail("name", "'" + name + "' is used twice");
    }

    level.steps_.push_back(ReadGameFrame(parse));
    level.steps_.push_back(ReadGeometry(root, parse));
    int players = 0;
    // An object without a prefab counts as no player here; the loop below reports the missing
    // field.
    for (const JsonReader& o : objects) players += o.String("prefab", "") == "player" ? 1 : 0;
    if (players != 1) root.Fail("objects", "needs exactly one player, has " + std::to_string(players));
    for (const JsonReader& o : objects) {
        const JsonReader named = o.Named("'" + o.String("name") + "'");
        const std::string prefab = named.String("prefab");
        const auto it = Prefabs().find(prefab);
        if (it == Prefabs().end()) named.Fail("prefab", "'" + prefab + "' is not a prefab of the game");
        level.steps_.push_back(it->second(named, parse));
    }
    platform::DebugLog().Write("LEVEL", "read " + shown + ": " + std::to_string(objects.size()) + " objects");
    return level;
}

void Level::Build(platform::Scene& scene) const {
    LevelBuild build;
    build.scene = &scene;
    build.tables = tables_.get();
    build.tutorial = tutorial_.get();
    for (const BuildStep& step : steps_) step(build);
    // A link must not add further links: growing the vector would invalidate this loop.
    for (const auto& link : build.links) link(build);
}

}  // namespace content
