/*
 * Keeps the counters in step with the player record. A Loot event leads to UpdateValues, which
 * reads all three amounts afresh and passes each to Show; Show touches only a label whose text
 * differs and animates its plate. The label's parent object is the plate, so hiding or scaling it
 * affects the whole counter.
 */
#include "model/GameUI.h"

#include <string>

#include "framework/Bootstrap.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/TweenManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace Source::Scripts::UI {

using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;

void GameUI::Subscribe() {
    if (knivesLabel && knivesLabel->Object().Parent()) knivesLabel->Object().Parent()->SetActive(false);
    // The event's payload is ignored, so a publisher must change the player record before it
    // publishes, or the old amounts are shown again. Subscribing does not fill the labels by
    // itself.
    subscriptions += InteractionEventBus::Subscribe(InteractionEventType::Loot,
                                   [this](const Systems::Event_System::IEventData*) { UpdateValues(); });
}

void GameUI::UpdateValues() {
    const PlayerData* player = Corvane::Bootstrap::PlayerData();
    if (!player) return;
    Show(moneyLabel, std::to_string(player->DollarsAmount()) + "$");
    Show(knivesLabel, std::to_string(player->KnifeAmount()));
    Show(thingsLabel, std::to_string(player->ThingsAmount()));
}

namespace {
constexpr float kPunchScale = 1.2f;
constexpr float kPunchUp = 0.07f;    // [Units: s]
constexpr float kPunchDown = 0.13f;  // [Units: s]
}  // namespace

// A counter that changes swells and settles back (its whole plate, the label's parent).
void GameUI::Show(platform::UIText* label, const std::string& text) {
    // Unchanged text ends here, so a change of money alone does not make the knives and things
    // plates punch.
    if (!label || label->Text() == text) return;
    label->Text(text);
    platform::SceneObject* plate = label->Object().Parent();
    if (!plate) return;
    platform::TweenManager& tweens = GetEngine().Tweens();
    tweens.KillTarget(plate->Node());
    // A punch cut short leaves the plate at some size between 1 and 1.2. Resetting it makes each
    // new punch start from 1, so quick changes do not add up.
    plate->Node().LocalScale(glm::vec3(1.0f));
    // The steps run one after the other: up to 1.2 in 0.07 s, back to 1 in 0.13 s, 0.2 s in all.
    auto punch = std::make_unique<platform::Sequence>();
    punch->Append(platform::ScaleTo(plate->Node(), kPunchScale, kPunchUp));
    punch->Append(platform::ScaleTo(plate->Node(), 1.0f, kPunchDown));
    PlayTween(std::move(punch));
}

void GameUI::UnlockKnifesLabel() {
    if (knivesLabel && knivesLabel->Object().Parent()) knivesLabel->Object().Parent()->SetActive(true);
}

void GameUI::RemapReferences(const platform::CloneMap& map) {
    UIScreen::RemapReferences(map);
    map.Remap(settingsPanel);
    map.Remap(settingsButton);
    map.Remap(vibrationButton);
    map.Remap(soundButton);
    map.Remap(musicButton);
    map.Remap(moneyLabel);
    map.Remap(knivesLabel);
    map.Remap(thingsLabel);
}

}  // namespace Source::Scripts::UI
