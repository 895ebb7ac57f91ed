#include "production/PlayerUpgradesSystem.h"

#include "model/InteractionEventBus.h"
#include "platform/Engine.h"
#include "platform/TweenManager.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/WidgetTweens.h"
#include "production/PlayerUpgradeButtonComponent.h"

namespace Source::Scripts::Systems {

namespace {
constexpr float kSliderSeconds = 0.5f;
}  // namespace

void PlayerUpgradesSystem::OnInit() {
    UpdateWindow();
    Connect();
}

void PlayerUpgradesSystem::ShowLevel(Components::PlayerUpgradeButtonComponent& row, int level) {
    platform::UISlider& slider = *row.ProgressSlider();
    GetEngine().Tweens().KillTarget(&slider);  // the newest level wins over an older slide
    PlayTween(platform::SliderValueTo(slider, static_cast<float>(level), kSliderSeconds));
}

void PlayerUpgradesSystem::Bought(PlayerUpgradeType type) {
    using namespace Event_System;
    const PlayerUpgradeEventData data(type);
    InteractionEventBus::Publish(InteractionEventType::PlayerUpgrade, &data);
}

}  // namespace Source::Scripts::Systems
