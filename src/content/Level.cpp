/*
 * Turns the level file into a list of build steps, then replays that list into a scene. Load reads
 * the tables and the tutorial, then collects the object names, and lets the geometry and prefab
 * readers see tables and names through one LevelParse while each returns a step. Build runs the
 * steps in order and the links after them. Faults are gathered along the way, so one run reports
 * more than the first.
 */
#include "content/Level.h"

#include <algorithm>

#include "content/ContentErrors.h"
#include "platform/Log.h"

namespace content {

namespace {
const char* kLevelFile = "level.json";
}

void LevelParse::RequireName(const JsonReader& reader, const std::string& field,
                             const std::string& name) const {
    if (!names.count(name)) reader.Fail(field, "names '" + name + "', which the level does not have");
}

// Reads everything before throwing, so the exception's text can cover several faults; a Level
// returned from here had none.
Level Level::Load(const std::filesystem::path& assetsDir) {
    ContentErrors errors;
    Level level = Load(assetsDir, errors);
    errors.ThrowIfAny();
    return level;
}

// Load uses this list only to recognise a wrong folder, the reads themselves name their files
// separately. A new data file has to be added in both places.
const std::vector<std::string>& Level::DataFiles() {
    // In the order they are read.
    static const std::vector<std::string> files = {
        "config/enemy_settings.json", "config/zones.json",    "config/exchange.json",
        "config/player_upgrades.json", "config/production_upgrades.json", "config/economy.json",
        "config/rank.json",           "tutorial/nodes.json",  "level.json"};
    return files;
}

Level Level::Load(const std::filesystem::path& assetsDir, ContentErrors& errors) {
    Level level;
    // A folder holding none of the files is the wrong folder: its first missing file says so, once.
    if (std::none_of(DataFiles().begin(), DataFiles().end(),
                     [&](const std::string& f) { return std::filesystem::exists(assetsDir / f); })) {
        // Parsing the absent file is what produces the message, one line instead of one for each
        // file. The level returned has no tables, so Tables must not be called on it.
        errors.Collect([&] { JsonReader::ParseFile(assetsDir / DataFiles().front(), "assets/" + DataFiles().front()); });
        return level;
    }
    level.tables_ = ConfigTables::Load(assetsDir, errors);
    errors.Collect([&] { level.tutorial_ = TutorialNodes::Load(assetsDir); });
    const std::string shown = "assets/" + std::string(kLevelFile);
    nlohmann::json file;
    // Without a parsed level file there is nothing further to check, but faults of the tables and
    // the tutorial are already in errors.
    if (!errors.Collect([&] { file = JsonReader::ParseFile(assetsDir / kLevelFile, shown); })) return level;
    const JsonReader root(file, shown);
    errors.Collect([&] { root.OnlyFields({"floors", "walls", "blockers", "objects"}); });

    LevelParse parse;
    parse.tables = level.tables_.get();
    std::vector<JsonReader> objects;
    if (!errors.Collect([&] { objects = root.Items("objects", true); })) return level;
    // Names first, so objects may refer to ones placed after them. An object whose name is
    // at fault is not read further: its fault is its name.
    std::vector<bool> named(objects.size(), false);
    for (std::size_t i = 0; i < objects.size(); ++i)
        named[i] = errors.Collect([&] {
            const std::string name = objects[i].String("name");
            if (name.empty()) objects[i].Fail("name", "must not be empty");
            if (!parse.names.insert(name).second) objects[i].Fail("name", "'" + name + "' is used twice");
        });

    // The game frame comes first because Build runs the steps in this order, so later steps find
    // what it has set up in LevelBuild.
    level.steps_.push_back(ReadGameFrame(parse));
    level.steps_.push_back(ReadGeometry(root, parse, errors, level.objectCount_));
    errors.Collect([&] {
        int players = 0;
        for (const JsonReader& o : objects) players += o.String("prefab", "") == "player" ? 1 : 0;
        if (players != 1) root.Fail("objects", "needs exactly one player, has " + std::to_string(players));
    });
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ++level.objectCount_;
        if (!named[i]) continue;
        errors.Collect([&] {
            const JsonReader o = objects[i].Named("'" + objects[i].String("name") + "'");
            const std::string prefab = o.String("prefab");
            const auto it = Prefabs().find(prefab);
            if (it == Prefabs().end()) o.Fail("prefab", "'" + prefab + "' is not a prefab of the game");
            // The step outlives this call, while the reader and the parsed file end with it: a
            // step must keep copies of what it read, not the reader.
            level.steps_.push_back(it->second(o, parse));
        });
    }
    platform::DebugLog().Write("LEVEL", "read " + shown + ": " + std::to_string(objects.size()) + " objects");
    return level;
}

void Level::Build(platform::Scene& scene) const {
    // A fresh LevelBuild for each call keeps pointers into an earlier scene from leaking into the
    // next one.
    LevelBuild build;
    build.scene = &scene;
    build.tables = tables_.get();
    build.tutorial = tutorial_.get();
    for (const BuildStep& step : steps_) step(build);
    // Runs after the last step, so a link can look up objects placed later in the file. A link
    // must not add to links, as that could invalidate this loop.
    for (const auto& link : build.links) link(build);
}

}  // namespace content
