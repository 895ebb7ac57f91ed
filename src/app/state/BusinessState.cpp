// The knife business: the safe, the couriers and the production lines.
#include "app/state/StateBlocks.h"
#include "app/state/StateJson.h"
#include "economy/SafeComponent.h"
#include "economy/StackComponent.h"
#include "model/GameData.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/ParticleEffect.h"
#include "production/CustomerComponent.h"
#include "production/ProductionComponent.h"

namespace app::state {

using nlohmann::json;
using namespace Source::Scripts;

// The result is null when the game has no safe. "glowing" is false both when the safe has no
// particle and when its particle is not playing.
json Safe(const GameData& game) {
    const Components::SafeComponent* safe = game.safeComponent;
    if (!safe) return nullptr;
    return {{"balance", safe->balance}, {"glowing", safe->particle() && safe->particle()->IsPlaying()}};
}

// Idle and inactive couriers are listed too, so a reader tells them apart by "busy" and "active".
// "line" is null for a courier whose production pointer is empty.
json Couriers(const GameData& game) {
    json out = json::array();
    for (const Components::CustomerComponent* c : game.couriers)
        out.push_back({{"name", c->Object().Name()},
                       {"busy", c->IsBusy()},
                       {"line", c->production ? NameOf(&c->production->Object()) : json(nullptr)},
                       {"position", Vec(c->Node().Position())},
                       {"carrying", c->knivesAmount},
                       {"active", c->Object().ActiveInHierarchy()}});
    return out;
}

// The lines in their order: line 0 first.
json ProductionLines(const GameData& game) {
    // Starting from an explicit array makes a game without lines report [] instead of null, which
    // is what a default-made json would give.
    json out = json::array();
    // The parts a line may lack are tested first: without a stack the count is 0, and without an
    // animator "working" is false. "scale" takes the x axis alone, rounded to three decimals, so
    // 1.23456 is reported as 1.235.
    for (const Components::ProductionComponent* l : game.productionComponents)
        out.push_back({{"name", l->Object().Name()},
                       {"active", l->Object().ActiveInHierarchy()},
                       {"things", l->thingsCount},
                       {"knives", l->MadeKnifes()},
                       {"paused", l->transferNow},
                       {"busyCourier", l->BusyAnotherCourier()},
                       {"pile", l->thingsItems.size()},
                       {"stack", l->knifesStack ? l->knifesStack->items.size() : 0u},
                       {"working", l->animator && l->animator->GetBool(l->animatorKey)},
                       {"scale", Round(l->Node().LocalScale().x)}});
    return out;
}

}  // namespace app::state
