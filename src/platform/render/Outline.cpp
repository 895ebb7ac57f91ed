/*
 * Lists the outline with the scene on enable and unlists it on disable.
 */
#include "platform/render/Outline.h"

#include "platform/Scene.h"

namespace platform {

void Outline::OnEnable() { GetScene().Track(*this, true); }
void Outline::OnDisable() { GetScene().Track(*this, false); }

}  // namespace platform
