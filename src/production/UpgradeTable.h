// The price tables both upgrade shops read: for each upgrade type, one entry per level. Entry
// i belongs to level i; with N entries the levels run from 0 to N - 1, and N - 1 is the
// maximum level, the one a row marks and beyond which nothing is sold.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "framework/IInjectable.h"
#include "model/Enums.h"

namespace Source::Scripts::Configs {

template <class TType, class TLevel>
struct UpgradeTable {
    TType type{};
    std::vector<TLevel> upgrades;  // [Limit: at least one entry]

    TType Type() const { return type; }
    const std::vector<TLevel>& Upgrades() const { return upgrades; }
    int MaxLevel() const { return static_cast<int>(upgrades.size()) - 1; }
    // The entry of a level; a level beyond the table (a save from a longer one) reads the last.
    const TLevel& At(int level) const {
        if (upgrades.empty()) throw std::out_of_range("the " + ToString(type) + " upgrade table has no levels");
        return upgrades[static_cast<std::size_t>(std::clamp(level, 0, MaxLevel()))];
    }
};

template <class TType, class TLevel>
class UpgradeTables : public Corvane::IInjectable {
public:
    using Table = UpgradeTable<TType, TLevel>;

    // The first table of the type, or none.
    const Table* Find(TType type) const {
        for (const Table& table : Tables())
            if (table.type == type) return &table;
        return nullptr;
    }
    // The price of leaving the level, as `At` reads it; 0 for a type without levels.
    int GetPrice(TType type, int level) const {
        const Table* table = Find(type);
        return table && !table->upgrades.empty() ? table->At(level).nextUpgradePrice : 0;
    }
    // The maximum level of the type; 0 for a type without a table.
    int GetMaxLevel(TType type) const {
        const Table* table = Find(type);
        return table ? std::max(table->MaxLevel(), 0) : 0;
    }

protected:
    virtual const std::vector<Table>& Tables() const = 0;
};

}  // namespace Source::Scripts::Configs
