// The persisted player record: the amounts held, zone and cell payments, upgrade levels,
// rank, two settings, and what the safe and the production lines hold. Writing an amount
// publishes it on the bus and saves the record (while a game is running).
// Maps are absent until first used, and stay absent in the save until then.
#pragma once

#include <algorithm>
#include <map>
#include <optional>

#include "framework/IInjectable.h"
#include "model/Enums.h"

namespace Source::Scripts {

// Levels by upgrade type; an entry is created (level 0) the first time it is asked for.
template <class E>
class UpgradeLevels {
public:
    std::optional<std::map<E, int>> upgradesDictionary;

    int GetLevel(E type) { return Entry(type); }
    // Brings a stored level into 0..top (a save from another table, or edited by hand);
    // true when it was outside. Never creates the entry.
    bool ClampLevel(E type, int top) {
        if (!upgradesDictionary) return false;
        const auto it = upgradesDictionary->find(type);
        if (it == upgradesDictionary->end()) return false;
        const int clamped = std::clamp(it->second, 0, std::max(top, 0));
        if (clamped == it->second) return false;
        it->second = clamped;
        return true;
    }
    // Puts the level as it is (tools and tests setting up a game); buying goes through AddLevel.
    void SetLevel(E type, int level) { Entry(type) = level; }

protected:
    int& Entry(E type) {
        if (!upgradesDictionary) upgradesDictionary.emplace();
        return (*upgradesDictionary)[type];
    }
};

class ProductionUpgradesData : public UpgradeLevels<ProductionUpgradeType> {
public:
    // Raises the level and reports "buy_<type>_<level>"; the buyer saves.
    void AddLevel(ProductionUpgradeType type);
};

class PlayerUpgradesData : public UpgradeLevels<PlayerUpgradeType> {
public:
    // Raises the level and reports "upgrade_character_<type>_N<level>"; the buyer saves.
    void AddLevel(PlayerUpgradeType type);
};

struct PlayerRankData {
    int currentRank = 0;
    int points = 0;
    // The rank-up rewards not claimed yet: kept, so a quit or a restart before the claim loses
    // none, and offered again at start. [Units: $]
    int unclaimedReward = 0;
};

struct Zone {
    int currentDollars = 0;
    bool isUnlocked = false;
};

struct Cell {
    int currentDollars = 0;
    bool isUnlocked = false;
};

class ZoneData {
public:
    std::optional<std::map<ZoneType, Zone>> zonesDictionary;
    // The zone's record, created (0 dollars, locked) on first use; callers may change it.
    Zone& GetZone(ZoneType type);
    void AddDollars(ZoneType type) { ++GetZone(type).currentDollars; }
    void Unlock(ZoneType type) { GetZone(type).isUnlocked = true; }
};

class CellsData {
public:
    std::optional<std::map<CellType, Cell>> cellsDictionary;
    Cell& GetCell(CellType type);
    void AddDollars(CellType type) { ++GetCell(type).currentDollars; }
    void Unlock(CellType type) { GetCell(type).isUnlocked = true; }
};

// What one production line holds: things delivered and not yet made into knives (those still
// flying onto the pile included), and knives made and not yet collected.
struct ProductionLine {
    int thingsCount = 0;
    int madeKnifes = 0;
};

class ProductionLinesData {
public:
    std::optional<std::map<int, ProductionLine>> linesDictionary;  // by line index
    ProductionLine& GetLine(int index);
};

class PlayerData : public Corvane::IInjectable {
public:
    ProductionUpgradesData productionUpgradesData;
    PlayerUpgradesData playerUpgradesData;
    PlayerRankData playerRankData;
    ZoneData zoneData;
    CellsData cellsData;
    bool vibrationsOn = true;
    bool soundOn = true;
    bool musicOn = true;
    bool canSpawnNewLootInCells = false;
    int cellsUnlocked = 0;
    bool firstLaunch = true;
    // The safe's dollars, the coins flying out of it included: they are the player's until
    // they land. [Units: $]
    int safeBalance = 0;
    ProductionLinesData productionLinesData;

    int DollarsAmount() const { return dollarsAmount; }
    void DollarsAmount(int value) { Write(dollarsAmount, LootType::Money, value); }
    int KnifeAmount() const { return knifeAmount; }
    void KnifeAmount(int value) { Write(knifeAmount, LootType::Knife, value); }
    int ThingsAmount() const { return thingsAmount; }
    void ThingsAmount(int value) { Write(thingsAmount, LootType::Things, value); }

    // Knife gives the knives, Things the things, anything else the dollars.
    int GetAmount(LootType type) const;
    void SetAmount(LootType type, int amount);

private:
    friend struct PlayerDataFields;  // the save format reads and writes the amounts directly

    // Stores first, so a listener of the published total already reads the new value.
    void Write(int& field, LootType type, int value);

    int dollarsAmount = 0;
    int knifeAmount = 0;
    int thingsAmount = 0;
};

}  // namespace Source::Scripts
