/*
 * Sizes a picture's rect through UIRect::Size, which keeps the anchors, and limits the fill to its
 * range.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/ui/UIRect.h"

namespace platform {

void UIImage::SetNativeSize() {
    if (UIRect* rect = GetComponent<UIRect>()) rect->Size(picture_.nativeSize);
}

void UIImage::FillAmount(float amount) { fill_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace platform
