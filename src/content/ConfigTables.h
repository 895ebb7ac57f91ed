// The configuration assets of assets/config: loaded once at start, they outlive scene loads
// (a restart rebuilds the scene from the same tables).
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "actors/EnemySettings.h"
#include "actors/PlayerRankConfig.h"
#include "economy/ZonesConfig.h"
#include "framework/GameConfig.h"
#include "framework/IInjectable.h"
#include "model/GameData.h"
#include "model/PlayerDataFormat.h"
#include "production/PlayerUpgradesConfig.h"
#include "production/ProductionUpgradesConfig.h"

namespace content {

class ContentErrors;

// The cells' and the loot's values (assets/config/economy.json).
struct EconomyValues {
    float spawnCellTime = 15.0f;  // refill delay after the player leaves a cell [Units: s] [Limit: 0.1 to 3600]
    int lootPoolSize = 200;       // loot items for all lying, falling and flying at once [Limit: 1 to 5000]
    int popUpPoolSize = 15;       // floating labels showing at once at most [Limit: 1 to 200]
    int cellStartPrice = 20;      // the first cell's price; each cell bought adds as much [Units: $] [Limit: 1 to 1000000]
    float cellSpendModifier = 0.1f;  // share of a cell's price paid per coin [Limit: 0.0001 to 1; x cellStartPrice >= 1]
};

struct ConfigTables {
    Corvane::GameConfig gameConfig;
    EconomyValues economy;
    Source::Scripts::Configs::EnemySettingsConfig enemySettings;
    Source::Scripts::Configs::ZonesConfig zones;
    std::vector<Source::Scripts::Exchange> exchanges;  // dollars per unit sold
    // How zone prices are paid in (the unlocking system's tuning, kept with the prices).
    struct ZonePayment {
        float spendModifier = 0.05f;
        int countDollarsToCreate = 3;
        int minimumDollarsCreated = 5;
    } zonePayment;
    Source::Scripts::Configs::PlayerUpgradesConfig playerUpgrades;
    Source::Scripts::Configs::PlayerRankConfig rank;
    int rankDollarsReward = 100;  // offered at every rank-up [Units: $] [Limit: 0 to 1000000000]
    Source::Scripts::Configs::ProductionUpgradesConfig productionUpgrades;

    // What a saved player record must fit: every upgrade level within its table, the rank
    // below the one whose needed points an int no longer holds.
    Source::Scripts::SaveLimits SaveLimits() const;

    // Every table systems receive by injection, in injection order.
    std::vector<Corvane::IInjectable*> Injections();

    // Reads assets/config/*.json; throws ContentError naming the file and field at fault.
    static std::shared_ptr<ConfigTables> Load(const std::filesystem::path& assetsDir);
    // The same, every file read: each one's first fault goes to errors (its values may be partly set).
    static std::shared_ptr<ConfigTables> Load(const std::filesystem::path& assetsDir, ContentErrors& errors);
};

}  // namespace content
