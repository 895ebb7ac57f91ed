/*
 * Fills one ConfigTables from seven JSON files under assets/config, one reader function per file.
 * Each reader names the fields it accepts, reads values with a range, rejects a second row for the
 * same key, and finally checks that the rows the game needs are present. Both Load overloads run
 * the same readers: one hands the faults to the caller, the other throws if there were any.
 * SaveLimits then derives from the loaded tables how far a saved game may have progressed.
 */
#include "content/ConfigTables.h"
#include "content/EnumFields.h"

#include <set>

#include "content/ContentErrors.h"
#include "content/JsonReader.h"

namespace content {

namespace {

using Source::Scripts::Configs::EnemySettings;

// Levels the enemy roll can ask for.
constexpr int kRolledSettingsLevels = 3;

// Rows may stand in any order and extra levels are accepted, as long as the rolled ones are there.
// The shown path is fixed text for messages; the file itself is opened under dir, and the other
// readers do the same.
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
        // A row without a level reads as level 0, so a second such row is caught here as a
        // duplicate.
        if (!levels.insert(s.level).second) row.Fail("level", std::to_string(s.level) + " has a row already");
        t.enemySettings.settings.push_back(s);
    }
    // Runs after the loop because a missing level can only be known once every row has been seen.
    for (int level = 0; level < kRolledSettingsLevels; ++level)
        if (!levels.count(level))
            root.Fail("settings", "needs a row for level " + std::to_string(level) + " (levels 0, 1 and 2 are rolled)");
}

void ReadZones(const std::filesystem::path& dir, ConfigTables& t) {
    const std::string shown = "assets/config/zones.json";
    const nlohmann::json file = JsonReader::ParseFile(dir / "zones.json", shown);
    const JsonReader root(file, shown);
    root.OnlyFields({"spendModifier", "countDollarsToCreate", "minimumDollarsCreated", "zones"});
    // Read before the rows, since each row's price is checked against this modifier. With the
    // default 0.05, a price of 20 gives a slice of 1 dollar and passes, while 19 gives 0.95, which
    // the cast cuts to 0, and is refused.
    t.zonePayment.spendModifier = root.Number("spendModifier", 0.05f, 0.0001f, 1.0f);
    t.zonePayment.countDollarsToCreate = root.Integer("countDollarsToCreate", 3, 0, 100);
    t.zonePayment.minimumDollarsCreated = root.Integer("minimumDollarsCreated", 5, 0, 1000);
    std::set<Source::Scripts::ZoneType> seen;
    for (const JsonReader& row : root.Items("zones")) {
        row.OnlyFields({"type", "price"});
        Source::Scripts::Configs::ZoneInfo z;
        z.type = ReadZone(row, "type");
        z.price = row.Integer("price", 1, 1, 100000000);
        // A slice of the price must be at least a dollar, or paying would never advance.
        if (static_cast<int>(static_cast<float>(z.price) * t.zonePayment.spendModifier) < 1)
            row.Fail("price", "times spendModifier must be at least 1 dollar");
        if (!seen.insert(z.type).second) row.Fail("type", Source::Scripts::ToString(z.type) + " has a row already");
        t.zones.zones.push_back(z);
    }
    // These three types must have a price. A type added to this list makes every zones.json
    // without a row for it fail.
    for (const auto type : {Source::Scripts::ZoneType::MainZone, Source::Scripts::ZoneType::Business,
                            Source::Scripts::ZoneType::Yard})
        if (!seen.count(type)) root.Fail("zones", "needs a price for " + Source::Scripts::ToString(type));
}

using Source::Scripts::PlayerUpgradeType;
using Source::Scripts::Configs::PlayerUpgrade;
using Source::Scripts::Configs::PlayerUpgradeConfig;

// A saved level beyond the widest table is one no table change explains: the save reader
// refuses it, so the two bounds are one.
constexpr int kMaxUpgradeLevels = Source::Scripts::SaveLimits::kWidestTable;
// Fits a 32-bit int with room for adding two such amounts (2,000,000,000 is below 2,147,483,647).
// It caps the upgrade prices and also the dollar reward for a rank.
constexpr int kMaxPrice = 1000000000;  // [Units: dollars]

// The range a level's modifier must lie in, which depends on the upgrade because the same field
// means something different for each.
struct ModifierLimits {
    float min;
    float max;
};

// Damage per hit must hurt, seconds between hits divide the attack animation's speed, and the
// full health divides the health bar.
ModifierLimits LimitsOf(PlayerUpgradeType type) {
    // Has no default case, so that compilers which check enum switches can point out an upgrade
    // type added without limits.
    switch (type) {
        case PlayerUpgradeType::Weapon: return {0.01f, 1000000.0f};
        case PlayerUpgradeType::Speed: return {0.05f, 600.0f};
        case PlayerUpgradeType::Health: return {1.0f, 1000000.0f};
    }
    // Reached only by a value outside the cases above; the range then leaves room for nothing but
    // 0.
    return {0.0f, 0.0f};
}

// Reads one level of an upgrade table. The type picks the modifier's range, and last tells whether
// the price may be absent; in a table with a single level, that level is the last one.
PlayerUpgrade ReadPlayerUpgrade(const JsonReader& level, PlayerUpgradeType type, bool last) {
    level.OnlyFields({"modifier", "nextUpgradePrice"});
    if (!level.Has("modifier")) level.Fail("modifier", "missing");
    // The last level's price is only shown, so it may be left out.
    if (!last && !level.Has("nextUpgradePrice")) level.Fail("nextUpgradePrice", "missing (only the last level may leave it out)");
    const ModifierLimits limits = LimitsOf(type);
    PlayerUpgrade u;
    // The default of 0 is only a filler: a missing modifier has been reported above, and 0 lies
    // below the minimum of all three upgrades.
    u.modifier = level.Number("modifier", 0.0f, limits.min, limits.max);
    // A last level without a price gets 0. Any other level may also cost 0, but only if the file
    // says so.
    u.nextUpgradePrice = level.Integer("nextUpgradePrice", 0, 0, kMaxPrice);
    return u;
}

void ReadPlayerUpgrades(const std::filesystem::path& dir, ConfigTables& t) {
    const std::string shown = "assets/config/player_upgrades.json";
    const nlohmann::json file = JsonReader::ParseFile(dir / "player_upgrades.json", shown);
    const JsonReader root(file, shown);
    root.OnlyFields({"upgradeConfigs"});
    std::set<PlayerUpgradeType> seen;
    for (const JsonReader& table : root.Items("upgradeConfigs")) {
        table.OnlyFields({"type", "upgrades"});
        PlayerUpgradeConfig config;
        const std::string name = table.String("type");
        // FromString both tests the name and writes config.type, so it must run before the
        // duplicate check and before the levels, whose limits depend on the type.
        if (!Source::Scripts::FromString(name, config.type))
            table.Fail("type", "'" + name + "' is not an upgrade (" + Source::Scripts::PlayerUpgradeNames() + ")");
        if (!seen.insert(config.type).second) table.Fail("type", name + " has a table already");
        const std::vector<JsonReader> levels = table.Items("upgrades");
        // An empty table would leave the upgrade without even a first level, and a longer one
        // would allow levels that the save reader refuses.
        if (levels.empty() || levels.size() > kMaxUpgradeLevels)
            table.Fail("upgrades", "needs 1 to " + std::to_string(kMaxUpgradeLevels) + " levels, has " +
                                       std::to_string(levels.size()));
        // A level is known only by its position in the array, so inserting an entry in the middle
        // of the file shifts the meaning of all later levels.
        for (std::size_t i = 0; i < levels.size(); ++i)
            config.upgrades.push_back(ReadPlayerUpgrade(levels[i], config.type, i + 1 == levels.size()));
        t.playerUpgrades.upgradeConfigs.push_back(std::move(config));
    }
    // Goes through the shared list of types, so an upgrade added there needs a table in the file
    // before loading succeeds again.
    for (PlayerUpgradeType type : Source::Scripts::kPlayerUpgradeTypes)
        if (!seen.count(type))
            root.Fail("upgradeConfigs", "needs a table for " + Source::Scripts::ToString(type) +
                                            " (the upgrades window sells " + Source::Scripts::PlayerUpgradeNames() + ")");
}

using Source::Scripts::ProductionUpgradeType;

// Follows the same steps as the player upgrades, except that a level holds nothing but its price
// and so needs no limits per type.
void ReadProductionUpgrades(const std::filesystem::path& dir, ConfigTables& t) {
    const std::string shown = "assets/config/production_upgrades.json";
    const nlohmann::json file = JsonReader::ParseFile(dir / "production_upgrades.json", shown);
    const JsonReader root(file, shown);
    root.OnlyFields({"productionConfigs"});
    std::set<ProductionUpgradeType> seen;
    for (const JsonReader& table : root.Items("productionConfigs")) {
        table.OnlyFields({"type", "upgrades"});
        Source::Scripts::Configs::ProductionUpgradeConfig config;
        const std::string name = table.String("type");
        if (!Source::Scripts::FromString(name, config.type))
            table.Fail("type", "'" + name + "' is not a production upgrade (" +
                                   Source::Scripts::ProductionUpgradeNames() + ")");
        if (!seen.insert(config.type).second) table.Fail("type", name + " has a table already");
        const std::vector<JsonReader> levels = table.Items("upgrades");
        if (levels.empty() || levels.size() > kMaxUpgradeLevels)
            table.Fail("upgrades", "needs 1 to " + std::to_string(kMaxUpgradeLevels) + " levels, has " +
                                       std::to_string(levels.size()));
        for (std::size_t i = 0; i < levels.size(); ++i) {
            levels[i].OnlyFields({"nextUpgradePrice"});
            // The last level's price is only shown, so it may be left out.
            if (i + 1 < levels.size() && !levels[i].Has("nextUpgradePrice"))
                levels[i].Fail("nextUpgradePrice", "missing (only the last level may leave it out)");
            // The braces build the level from its price alone; a last level without one gets 0.
            config.upgrades.push_back({levels[i].Integer("nextUpgradePrice", 0, 0, kMaxPrice)});
        }
        t.productionUpgrades.productionConfigs.push_back(std::move(config));
    }
    for (ProductionUpgradeType type : Source::Scripts::kProductionUpgradeTypes)
        if (!seen.count(type))
            root.Fail("productionConfigs", "needs a table for " + Source::Scripts::ToString(type) +
                                               " (the production upgrades window sells " +
                                               Source::Scripts::ProductionUpgradeNames() + ")");
}

// Fills a plain list of rates by loot type. Money is accepted as a type but not required, unlike
// the two checked at the end.
void ReadExchanges(const std::filesystem::path& dir, ConfigTables& t) {
    const std::string shown = "assets/config/exchange.json";
    const nlohmann::json file = JsonReader::ParseFile(dir / "exchange.json", shown);
    const JsonReader root(file, shown);
    root.OnlyFields({"exchanges"});
    std::set<Source::Scripts::LootType> seen;
    for (const JsonReader& row : root.Items("exchanges")) {
        row.OnlyFields({"type", "count"});
        Source::Scripts::Exchange e;
        const std::string name = row.String("type");
        if (!Source::Scripts::FromString(name, e.type))
            row.Fail("type", "'" + name + "' is not a loot type (Knife, Money, Things)");
        // No default: a rate left out would sell everything for nothing.
        e.count = row.Integer("count", 0, 1000000);
        if (!seen.insert(e.type).second) row.Fail("type", name + " has a row already");
        t.exchanges.push_back(e);
    }
    // Shops sell both, and couriers pay per knife.
    for (const auto type : {Source::Scripts::LootType::Things, Source::Scripts::LootType::Knife})
        if (!seen.count(type)) root.Fail("exchanges", "needs a rate for " + Source::Scripts::ToString(type));
}

void ReadEconomy(const std::filesystem::path& dir, ConfigTables& t) {
    const std::string shown = "assets/config/economy.json";
    const nlohmann::json file = JsonReader::ParseFile(dir / "economy.json", shown);
    const JsonReader root(file, shown);
    root.OnlyFields({"spawnCellTime", "lootPoolSize", "popUpPoolSize", "cellStartPrice", "cellSpendModifier"});
    // The values already in the struct serve as defaults, so a field left out of the file keeps
    // what EconomyValues starts with.
    EconomyValues& e = t.economy;
    e.spawnCellTime = root.Number("spawnCellTime", e.spawnCellTime, 0.1f, 3600.0f);
    e.lootPoolSize = root.Integer("lootPoolSize", e.lootPoolSize, 1, 5000);
    e.popUpPoolSize = root.Integer("popUpPoolSize", e.popUpPoolSize, 1, 200);
    e.cellStartPrice = root.Integer("cellStartPrice", e.cellStartPrice, 1, 1000000);
    e.cellSpendModifier = root.Number("cellSpendModifier", e.cellSpendModifier, 0.0001f, 1.0f);
    // Prices only grow from the start price, so its slice is the smallest one.
    if (static_cast<int>(static_cast<float>(e.cellStartPrice) * e.cellSpendModifier) < 1)
        root.Fail("cellSpendModifier", "times cellStartPrice must be at least 1 dollar");
}

void ReadRank(const std::filesystem::path& dir, ConfigTables& t) {
    const std::string shown = "assets/config/rank.json";
    const nlohmann::json file = JsonReader::ParseFile(dir / "rank.json", shown);
    const JsonReader root(file, shown);
    root.OnlyFields({"pointsToNextRank", "pointsModifier", "rankDollarsReward"});
    // Both factors must be read before the check at the end, which asks the filled rank config for
    // the points of rank 0 instead of repeating its formula.
    t.rank.pointsToNextRank = root.Integer("pointsToNextRank", 10, 1, 1000000);
    t.rank.pointsModifier = root.Number("pointsModifier", 1.0f, 0.001f, 1000.0f);
    t.rankDollarsReward = root.Integer("rankDollarsReward", 100, 0, kMaxPrice);
    // A rank needing no points could never be reached by counting up to it.
    if (t.rank.NeededPoints(0) < 1) root.Fail("pointsModifier", "times pointsToNextRank must be at least 1 point");
}

}  // namespace

// The pointers lead into this object, which keeps ownership and must outlive their use. Exchanges,
// economy values, zone payment and the rank reward are not among them and have to be taken from
// the tables directly.
std::vector<Corvane::IInjectable*> ConfigTables::Injections() {
    return {&enemySettings, &zones, &playerUpgrades, &rank, &productionUpgrades};
}

// For callers that need complete tables: all files are read first, so the exception can cover
// faults from several of them.
std::shared_ptr<ConfigTables> ConfigTables::Load(const std::filesystem::path& assetsDir) {
    ContentErrors errors;
    auto tables = Load(assetsDir, errors);
    errors.ThrowIfAny();
    return tables;
}

// The readers write straight into the tables, so after a fault the result may be partly filled.
// Callers must look at errors before relying on it.
std::shared_ptr<ConfigTables> ConfigTables::Load(const std::filesystem::path& assetsDir, ContentErrors& errors) {
    auto tables = std::make_shared<ConfigTables>();
    const std::filesystem::path dir = assetsDir / "config";
    // Each file is read on its own: a fault in one still lets the others be checked.
    for (const auto read : {&ReadEnemySettings, &ReadZones, &ReadExchanges, &ReadPlayerUpgrades,
                            &ReadProductionUpgrades, &ReadEconomy, &ReadRank})
        errors.Collect([&] { read(dir, *tables); });
    return tables;
}

// Call this after a load without faults. Each type then has exactly one table, so no entry in the
// maps overwrites another.
Source::Scripts::SaveLimits ConfigTables::SaveLimits() const {
    Source::Scripts::SaveLimits limits;
    for (const auto& table : playerUpgrades.upgradeConfigs) limits.playerTopLevel[table.type] = table.MaxLevel();
    for (const auto& table : productionUpgrades.productionConfigs)
        limits.productionTopLevel[table.type] = table.MaxLevel();
    // Needed points are the rank times base x modifier (a float), at least 1 a rank.
    const double perRank = static_cast<double>(rank.pointsModifier * static_cast<float>(rank.pointsToNextRank));
    // With 10 points and a modifier of 1.0, the top rank is a tenth of kMostRankPoints, rounded
    // down. At 1 point or less per rank the default top rank stays, since dividing by a fraction
    // would raise the bound above kMostRankPoints.
    if (perRank > 1.0) limits.topRank = static_cast<int>(Source::Scripts::SaveLimits::kMostRankPoints / perRank);
    return limits;
}

}  // namespace content
