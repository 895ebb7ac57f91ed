// The game's shared enumerations, 32-bit with fixed values (saves and tables store them).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Source::Scripts {

enum class LootType : std::int32_t { Knife = 0, Money = 1, Things = 2 };
enum class ZoneType : std::int32_t { MainZone = 0, Business = 1, Yard = 2 };
enum class CellType : std::int32_t { None = 0, Cell1 = 1, Cell2 = 2, Cell3 = 3, Cell4 = 4 };
enum class PlayerUpgradeType : std::int32_t { Weapon = 0, Speed = 1, Health = 2 };
enum class ProductionUpgradeType : std::int32_t { Courier = 0, Employee = 1 };

// Every upgrade type, in the order the windows show them. The one list: the save reader, the
// tables' loader, the windows, the state and `set` take the types from here, so a type added
// to its enumeration and here is known everywhere at once.
inline constexpr std::array kPlayerUpgradeTypes{PlayerUpgradeType::Weapon, PlayerUpgradeType::Speed,
                                                PlayerUpgradeType::Health};
inline constexpr std::array kProductionUpgradeTypes{ProductionUpgradeType::Courier, ProductionUpgradeType::Employee};

// Enumeration names as written ("MainZone"); a value outside the list gives its number.
std::string ToString(LootType v);
std::string ToString(ZoneType v);
std::string ToString(CellType v);
std::string ToString(PlayerUpgradeType v);
std::string ToString(ProductionUpgradeType v);

// The names of the upgrade types in list order, "Weapon, Speed, Health".
std::string PlayerUpgradeNames();
std::string ProductionUpgradeNames();

// The value named `name`; false when no value has that name.
bool FromString(const std::string& name, LootType& out);
bool FromString(const std::string& name, ZoneType& out);
bool FromString(const std::string& name, CellType& out);
bool FromString(const std::string& name, PlayerUpgradeType& out);
bool FromString(const std::string& name, ProductionUpgradeType& out);

}  // namespace Source::Scripts
