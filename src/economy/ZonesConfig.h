// The prices of the zones, and how a zone's price is paid in.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/IInjectable.h"
#include "model/Enums.h"

namespace Source::Scripts::Configs {

struct ZoneInfo {
    ZoneType type = ZoneType::MainZone;
    int price = 0;  // [Units: $] [Limit: > 0]
    ZoneType Type() const { return type; }
    int Price() const { return price; }
};

class ZonesConfig : public Corvane::IInjectable {
public:
    std::vector<ZoneInfo> zones;

    // The table is checked at load to price every zone type.
    int GetPrice(ZoneType type) const {
        for (const ZoneInfo& z : zones)
            if (z.type == type) return z.price;
        throw std::out_of_range("the zones table has no price for " + ToString(type));
    }
    const std::vector<ZoneInfo>& GetZones() const { return zones; }
};

}  // namespace Source::Scripts::Configs
