/*
 * Passes a blocker's coming and going on to the navigation service, and does nothing where none is
 * registered.
 */
#include "content/NavBlocker.h"

#include "content/LevelNavigation.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace content {

void NavBlocker::Tell(bool open) {
    if (auto* navigation = GetEngine().FindService<LevelNavigation>()) navigation->BlockerOpen(Object().Name(), open);
}

}  // namespace content
