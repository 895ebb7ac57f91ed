#include "content/ConfigTables.h"

#include <set>

#include "content/JsonReader.h"

namespace content {

namespace {

using Source::Scripts::Configs::EnemySettings;

// Levels the enemy roll can ask for.
constexpr int kRolledSettingsLevels = 3;

void ReadEnemySettings(const std::filesystem::path& dir, ConfigTables& t) {
    const std::string shown = "assets/config/enemy_settings.json";
    const nlohmann::json file = JsonReader::ParseFile(dir / "enemy_settings.json", shown);
    const JsonReader root(file, shown);
    root.OnlyFields({"settings"});
    std::set<int> levels;
    for (const JsonReader& row : root.Items("settings")) {
        row.OnlyFields({"level", "health", "attackRate", "damage", "dollars"});
        EnemySettings s;
        s.level = row.Integer("level", 0, 0, 1000);
        s.health = row.Integer("health", 1, 1, 1000000);
        s.attackRate = row.Number("attackRate", 1.0f, 0.05f, 600.0f);
        s.damage = row.Integer("damage", 0, 0, 1000000);
        s.dollars = row.Integer("dollars", 0, 0, 1000000);
        if (!levels.insert(s.level).second) row.Fail("level", std::to_string(s.level) + " has a row already");
        t.enemySettings.settings.push_back(s);
    }
    for (int level = 0; level < kRolledSettingsLevels; ++level)
        if (!levels.count(level))
            root.Fail("settings", "needs a row for level " + std::to_string(level) + " (levels 0, 1 and 2 are rolled)");
}

void ReadEconomy(const std::filesystem::path& dir, ConfigTables& t) {
    const std::string shown = "assets/config/economy.json";
    const nlohmann::json file = JsonReader::ParseFile(dir / "economy.json", shown);
    const JsonReader root(file, shown);
    root.OnlyFields({"spawnCellTime", "lootPoolSize", "popUpPoolSize", "cellStartPrice"});
    EconomyValues& e = t.economy;
    e.spawnCellTime = root.Number("spawnCellTime", e.spawnCellTime, 0.1f, 3600.0f);
    e.lootPoolSize = root.Integer("lootPoolSize", e.lootPoolSize, 1, 5000);
    e.popUpPoolSize = root.Integer("popUpPoolSize", e.popUpPoolSize, 1, 200);
    e.cellStartPrice = root.Integer("cellStartPrice", e.cellStartPrice, 1, 1000000);
}

}  // namespace

std::vector<Corvane::IInjectable*> ConfigTables::Injections() { return {&enemySettings}; }

std::shared_ptr<ConfigTables> ConfigTables::Load(const std::filesystem::path& assetsDir) {
    auto tables = std::make_shared<ConfigTables>();
    const std::filesystem::path dir = assetsDir / "config";
    ReadEnemySettings(dir, *tables);
    ReadEconomy(dir, *tables);
    return tables;
}

}  // namespace content
