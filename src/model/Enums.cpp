/*
 * Translates the shared enumerations to and from their names. Each enumeration has one constant
 * table of value and name pairs, and the public overloads only pick the table and hand it to Name
 * or Parse. Both directions read the same table, so a name that ToString writes is one that
 * FromString accepts. The upgrade name lists go through ToString as well, in the order of the
 * header's type lists.
 */
#include "model/Enums.h"

#include <array>
#include <string_view>
#include <utility>

namespace Source::Scripts {

namespace {

template <class E, std::size_t N>
using Names = std::array<std::pair<E, std::string_view>, N>;

constexpr Names<LootType, 3> kLoot{{{LootType::Knife, "Knife"}, {LootType::Money, "Money"},
                                    {LootType::Things, "Things"}}};
constexpr Names<ZoneType, 3> kZone{{{ZoneType::MainZone, "MainZone"},
                                    {ZoneType::Business, "Business"},
                                    {ZoneType::Yard, "Yard"}}};
constexpr Names<CellType, 5> kCell{{{CellType::None, "None"}, {CellType::Cell1, "Cell1"},
                                    {CellType::Cell2, "Cell2"}, {CellType::Cell3, "Cell3"},
                                    {CellType::Cell4, "Cell4"}}};
constexpr Names<PlayerUpgradeType, 3> kPlayerUpgrade{{{PlayerUpgradeType::Weapon, "Weapon"},
                                                      {PlayerUpgradeType::Speed, "Speed"},
                                                      {PlayerUpgradeType::Health, "Health"}}};
constexpr Names<ProductionUpgradeType, 2> kProductionUpgrade{
    {{ProductionUpgradeType::Courier, "Courier"}, {ProductionUpgradeType::Employee, "Employee"}}};

// A type added to the list needs its name too.
static_assert(kPlayerUpgrade.size() == kPlayerUpgradeTypes.size());
// Compares the counts only. The order of a name table is free, because both lookups search it
// instead of indexing by value.
static_assert(kProductionUpgrade.size() == kProductionUpgradeTypes.size());

template <class E, std::size_t N>
std::string Name(const Names<E, N>& names, E v) {
    for (const auto& [value, name] : names)
        if (value == v) return std::string(name);
    // Reached when no entry matches: CellType 4 gives "Cell4", but a stored 7 gives "7". Parse
    // does not turn such a number back into a value.
    return std::to_string(static_cast<std::int32_t>(v));
}

// The match is exact, including case: "Knife" is found, "knife" is not. On failure `out` keeps
// what the caller put there, so a default set beforehand survives.
template <class E, std::size_t N>
bool Parse(const Names<E, N>& names, const std::string& text, E& out) {
    for (const auto& [value, name] : names)
        if (name == text) {
            out = value;
            return true;
        }
    return false;
}

template <class List>
std::string Joined(const List& types) {
    std::string out;
    // The separator goes before every name but the first: "" becomes "Courier", then "Courier,
    // Employee". An empty list gives an empty string.
    for (const auto type : types) out += (out.empty() ? "" : ", ") + ToString(type);
    return out;
}

}  // namespace

std::string PlayerUpgradeNames() { return Joined(kPlayerUpgradeTypes); }
std::string ProductionUpgradeNames() { return Joined(kProductionUpgradeTypes); }

std::string ToString(LootType v) { return Name(kLoot, v); }
std::string ToString(ZoneType v) { return Name(kZone, v); }
std::string ToString(CellType v) { return Name(kCell, v); }
std::string ToString(PlayerUpgradeType v) { return Name(kPlayerUpgrade, v); }
std::string ToString(ProductionUpgradeType v) { return Name(kProductionUpgrade, v); }

bool FromString(const std::string& n, LootType& out) { return Parse(kLoot, n, out); }
bool FromString(const std::string& n, ZoneType& out) { return Parse(kZone, n, out); }
bool FromString(const std::string& n, CellType& out) { return Parse(kCell, n, out); }
bool FromString(const std::string& n, PlayerUpgradeType& out) { return Parse(kPlayerUpgrade, n, out); }
bool FromString(const std::string& n, ProductionUpgradeType& out) {
    return Parse(kProductionUpgrade, n, out);
}

}  // namespace Source::Scripts
