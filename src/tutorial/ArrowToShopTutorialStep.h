#pragma once

#include "model/Enums.h"
#include "tutorial/TutorialStep.h"

namespace platform {
class SceneObject;
}

namespace Source::Scripts::Tutorial {

// 5 and 9: the arrow leads to the main zone's open shop of `type` (else another open one);
// done 3.5 m from it. While no knife shop is open, it leads to the business entrance first.
class ArrowToShopTutorialStep : public TutorialStep {
public:
    explicit ArrowToShopTutorialStep(LootType lootType) : type(lootType) {}
    LootType type;
    platform::SceneObject* target = nullptr;

    void OnUpdate() override;
    platform::SceneObject* PointerTarget() const override { return target; }

protected:
    void OnBegin() override;
    void OnComplete() override;
    void ForgetScene() override { target = nullptr; }

private:
    // Points `target` and the arrow at the open shop, else the business entrance; the shop.
    platform::SceneObject* Aim();
};

}  // namespace Source::Scripts::Tutorial
