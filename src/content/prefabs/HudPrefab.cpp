#include "content/prefabs/HudPrefab.h"

#include "content/prefabs/UiParts.h"
#include "economy/PopUpCanvasComponent.h"
#include "framework/UIManager.h"
#include "model/GameUI.h"
#include "model/JoystickUIScreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace content {

namespace {

using platform::SceneObject;
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};

// A counter: a plate with an icon and a number; returns the number's label.
platform::UIText& Counter(LevelBuild& b, SceneObject& parent, const std::string& name, float y,
                          const std::string& icon) {
    SceneObject& plate = ui::Rect(*b.scene, parent, name, kTopLeft, {40, y}, {300, 100});
    ui::Image(plate, "hud_plate", {0, 0, 0, 0.45f});
    SceneObject& iconObject = ui::Rect(*b.scene, plate, name + ".Icon", {0, 0.5f}, {10, 0}, {80, 80});
    ui::Image(iconObject, icon);
    return ui::Text(*b.scene, plate, name + ".Text", {1, 0.5f}, {-20, 0}, {190, 90}, "0", 56.0f);
}

void BuildGameUI(LevelBuild& b, SceneObject& canvas) {
    SceneObject& root = ui::Fill(*b.scene, canvas, "GameUI");
    SceneObject& content = ui::Fill(*b.scene, root, "GameUI.Content");
    auto& screen = root.AddComponent<Source::Scripts::UI::GameUI>();
    screen.shouldOpenWithState = true;
    screen.statesToOpenWith = {Corvane::GameStateID::Game};
    platform::UIText& money = Counter(b, content, "MoneyCounter", -40, "icon_money");
    platform::UIText& knives = Counter(b, content, "KnivesCounter", -160, "icon_knife");
    platform::UIText& things = Counter(b, content, "ThingsCounter", -280, "icon_things");
    screen.Labels(&money, &knives, &things);

    screen.settingsButton = &ui::Button(*b.scene, content, "SettingsButton", kTopRight, {-40, -40},
                                        {120, 120}, "button_settings", "");
    SceneObject& panel = ui::Rect(*b.scene, content, "SettingsPanel", kTopRight, {-40, -170}, {120, 0});
    ui::Image(panel, "panel_settings", {1, 1, 1, 0.9f});
    screen.settingsPanel = panel.GetComponent<platform::UIRect>();
    screen.vibrationButton = &ui::Button(*b.scene, panel, "VibrationButton", {0.5f, 1.0f}, {0, -10},
                                         {100, 100}, "button_vibration_on", "");
}

void BuildJoystickScreen(LevelBuild& b, SceneObject& canvas) {
    SceneObject& root = ui::Fill(*b.scene, canvas, "JoystickScreen");
    SceneObject& content = ui::Fill(*b.scene, root, "JoystickScreen.Content");
    auto& screen = root.AddComponent<Source::Scripts::UI::JoystickUIScreen>();
    screen.shouldOpenWithState = true;
    screen.statesToOpenWith = {Corvane::GameStateID::Game};
    SceneObject& stick = ui::Rect(*b.scene, content, "Joystick", kBottom, {0, 300}, {300, 300});
    ui::Image(stick, "joystick_base", {1, 1, 1, 0.6f});
    screen.Joystick = &stick.AddComponent<platform::Joystick>();
}

}  // namespace

void BuildScreens(LevelBuild& b) {
    SceneObject& canvas = b.scene->CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    canvas.AddComponent<platform::UIRect>().Stretch();
    canvas.AddComponent<Corvane::UIManager>();
    b.canvas = &canvas;
    BuildGameUI(b, canvas);
    BuildJoystickScreen(b, canvas);
    // Last, so floating amount labels show over every screen.
    ui::Fill(*b.scene, canvas, "PopUpCanvas").AddComponent<Source::Scripts::Components::PopUpCanvasComponent>();
}

}  // namespace content
