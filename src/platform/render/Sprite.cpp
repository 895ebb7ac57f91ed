/*
 * Enabling a sprite tracks it in its scene; disabling untracks it.
 */
#include "platform/render/Sprite.h"

#include "platform/Scene.h"

namespace platform {

void Sprite::OnEnable() { GetScene().Track(*this, true); }
void Sprite::OnDisable() { GetScene().Track(*this, false); }

}  // namespace platform
