#pragma once

#include "framework/GameSystem.h"

namespace Source::Scripts::Systems {

// Knife shops stand only while the business zone is open.
class OpenShopsSystem : public Corvane::GameSystem {
public:
    void OnInit() override;
    void OpenShops();
};

}  // namespace Source::Scripts::Systems
