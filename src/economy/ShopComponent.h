// A shop: a place with a trigger volume that buys one kind of loot.
#pragma once

#include "model/Enums.h"
#include "platform/Component.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Components {

class ShopComponent : public platform::Component {
public:
    platform::SceneNode* courierPoint = nullptr;  // a waiting spot beside it
    Scripts::LootType lootType = Scripts::LootType::Things;
    Scripts::ZoneType zone = Scripts::ZoneType::MainZone;

    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::Components
