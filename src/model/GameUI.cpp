#include "model/GameUI.h"

#include <string>

#include "framework/Bootstrap.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/CloneMap.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace Source::Scripts::UI {

using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;

void GameUI::Subscribe() {
    if (knivesLabel && knivesLabel->Object().Parent()) knivesLabel->Object().Parent()->SetActive(false);
    InteractionEventBus::Subscribe(InteractionEventType::Loot,
                                   [this](const Systems::Event_System::IEventData*) { UpdateValues(); });
}

void GameUI::UpdateValues() {
    const PlayerData* player = Corvane::Bootstrap::PlayerData();
    if (!player) return;
    if (moneyLabel) moneyLabel->Text(std::to_string(player->DollarsAmount()) + "$");
    if (knivesLabel) knivesLabel->Text(std::to_string(player->KnifeAmount()));
    if (thingsLabel) thingsLabel->Text(std::to_string(player->ThingsAmount()));
}

void GameUI::UnlockKnifesLabel() {
    if (knivesLabel && knivesLabel->Object().Parent()) knivesLabel->Object().Parent()->SetActive(true);
}

void GameUI::RemapReferences(const platform::CloneMap& map) {
    UIScreen::RemapReferences(map);
    map.Remap(settingsPanel);
    map.Remap(settingsButton);
    map.Remap(vibrationButton);
    map.Remap(moneyLabel);
    map.Remap(knivesLabel);
    map.Remap(thingsLabel);
}

}  // namespace Source::Scripts::UI
