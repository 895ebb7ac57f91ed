// On a blocker: while it stands, the navigation mesh is closed across it; once it goes (its
// zone unlocked), walkers may path through.
#pragma once

#include "platform/Component.h"

namespace content {

class NavBlocker : public platform::Component {
public:
    void OnEnable() override { Tell(false); }
    void OnDisable() override { Tell(true); }

private:
    void Tell(bool open);
};

}  // namespace content
