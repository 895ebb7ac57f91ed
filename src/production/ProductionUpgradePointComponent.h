// The production upgrade point: the player walks in to open the production upgrades window.
// It looks gray while the business is not joined.
#pragma once

#include "platform/Component.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRef.h"

namespace platform {
class MeshRenderer;
class Sprite;
}  // namespace platform

namespace Source::Scripts::Components {

class ProductionUpgradePointComponent : public platform::Component {
public:
    platform::Sprite* spriteRenderer = nullptr;
    platform::MeshRenderer* mesh = nullptr;
    platform::MaterialPtr defaultMaterial;
    platform::MaterialPtr grayMaterial;
    platform::SpriteRef defaultSprite;
    platform::SpriteRef graySprite;

    // The normal look when unlocked, the gray one otherwise.
    void SetPointColor(bool isUnlocked);

    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::Components
