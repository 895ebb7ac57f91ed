// The game's tutorial steps, each a hint and the condition that ends it. Steps reach the game
// through Bootstrap's records, the tutorial screen and the bus, never the other way round.
#pragma once

#include <string>

#include "model/Enums.h"
#include "platform/Event.h"
#include "tutorial/TutorialStep.h"

namespace platform {
class SceneObject;
}

namespace Source::Scripts::Components {
class PrisonCellComponent;
}

namespace Source::Scripts::UI {
class TutorialUIScreen;
}

namespace Source::Scripts::Tutorial {

// What a message step shows: its text and the label of its button.
struct StepTexts {
    std::string text;
    std::string buttonText;
};

// 1: wait for the first dollars; a hint shows after `delay` seconds spent outside cells.
class LetsMakeMoneyTutorialStep : public TutorialStep {
public:
    LetsMakeMoneyTutorialStep(StepTexts texts, float delaySeconds)
        : buttonText(std::move(texts.buttonText)), text(std::move(texts.text)), delay(delaySeconds) {}
    std::string buttonText;
    std::string text;
    float delay;  // [Units: s]
    float timer = 0.0f;
    bool isChecked = false;
    UI::TutorialUIScreen* tutorialScreen = nullptr;
    Components::PrisonCellComponent* cell = nullptr;

    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override {}

private:
    void ShowMessage();
    void Connect();
};

// 2: show the cell to buy; done when a cell is bought, which switches cell looting on.
class ShowLockPrisonCellTutorialStep : public TutorialStep {
public:
    explicit ShowLockPrisonCellTutorialStep(StepTexts texts)
        : buttonText(std::move(texts.buttonText)), text(std::move(texts.text)) {}
    std::string buttonText;
    std::string text;
    UI::TutorialUIScreen* tutorialScreen = nullptr;

    void OnUpdate() override {}

protected:
    void OnBegin() override;
    void OnComplete() override;

private:
    void ClickToButton();
    platform::ListenerHandle click_ = 0;
    platform::ListenerHandle unlocked_ = 0;
};

// 3: explain looting once the character stands in a cell; done when the button is pressed.
class UnlockSpawnLootTutorialStep : public TutorialStep {
public:
    explicit UnlockSpawnLootTutorialStep(StepTexts texts)
        : buttonText(std::move(texts.buttonText)), text(std::move(texts.text)) {}
    std::string buttonText;
    std::string text;
    bool isChecked = false;
    UI::TutorialUIScreen* tutorialScreen = nullptr;

    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;

private:
    platform::ListenerHandle click_ = 0;
};

// 4: show the loot window at every touch of things; done when its button is pressed.
class NewLootTutorialStep : public TutorialStep {
public:
    UI::TutorialUIScreen* tutorialScreen = nullptr;
    void OnUpdate() override {}

protected:
    void OnBegin() override;
    void OnComplete() override;

private:
    void Show();
    platform::ListenerHandle click_ = 0;
    platform::ListenerHandle looted_ = 0;
};

// 5 and 9: the arrow leads to the main zone's shop of `type`; done 3.5 m from it.
class ArrowToShopTutorialStep : public TutorialStep {
public:
    explicit ArrowToShopTutorialStep(LootType lootType) : type(lootType) {}
    LootType type;
    platform::SceneObject* target = nullptr;

    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;
};

// 6: when the character comes within 7 m of the business place, the camera shows it for 4 s.
class WaitUnlockMainZoneTutorialStep : public TutorialStep {
public:
    float delay = 100.0f;  // [Units: s]
    bool needCheck = false;
    platform::SceneObject* target = nullptr;
    bool isChecked = false;

    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;

private:
    void MoveCamera();
};

// 7: near a production line, a message explains it; done on its button.
class BringLootTutorialStep : public TutorialStep {
public:
    explicit BringLootTutorialStep(StepTexts texts)
        : buttonText(std::move(texts.buttonText)), text(std::move(texts.text)) {}
    std::string buttonText;
    std::string text;
    bool isChecked = false;
    platform::SceneObject* target = nullptr;
    UI::TutorialUIScreen* tutorialScreen = nullptr;

    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;

private:
    void ClickToButton();
    platform::ListenerHandle click_ = 0;
};

// 8: the first knives taken from a line; done when its message's button is pressed.
class TakeKnivesTutorialStep : public TutorialStep {
public:
    explicit TakeKnivesTutorialStep(StepTexts texts)
        : buttonText(std::move(texts.buttonText)), text(std::move(texts.text)) {}
    std::string buttonText;
    std::string text;
    UI::TutorialUIScreen* tutorialScreen = nullptr;

    void OnUpdate() override {}

protected:
    void OnBegin() override;
    void OnComplete() override;

private:
    void Show();
    platform::ListenerHandle taken_ = 0;
    platform::ListenerHandle release_ = 0;
    platform::ListenerHandle complete_ = 0;
};

}  // namespace Source::Scripts::Tutorial
