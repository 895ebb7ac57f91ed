/*
 * Switches the upgrade point between its normal and gray look, and remaps its two renderers on
 * cloning.
 */
#include "production/ProductionUpgradePointComponent.h"

#include "platform/CloneMap.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"

namespace Source::Scripts::Components {

// Either renderer may be absent; the other still changes. The materials and sprites are not
// remapped.
void ProductionUpgradePointComponent::SetPointColor(bool isUnlocked) {
    if (spriteRenderer) spriteRenderer->Picture(isUnlocked ? defaultSprite : graySprite);
    if (mesh) mesh->SharedMaterial(isUnlocked ? defaultMaterial : grayMaterial);
}

void ProductionUpgradePointComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(spriteRenderer);
    map.Remap(mesh);
}

}  // namespace Source::Scripts::Components
