/*
 * Builds the canvas that all the game's screens share, and the main HUD, joystick, tutorial,
 * respawn and sale screens on it. BuildScreens makes the canvas first and passes it to one builder
 * after another; the order of those calls is the drawing order, later ones on top. Each builder
 * here makes a full-size root that carries the screen component, with a Content child that holds
 * the visible parts. It then stores pointers to the labels, buttons and images in the component,
 * which is how the screen reaches them at run time.
 */
#include "content/prefabs/HudPrefab.h"

#include "content/prefabs/UiParts.h"
#include "content/prefabs/JoinBusinessScreenPrefab.h"
#include "content/prefabs/RankScreenPrefab.h"
#include "content/prefabs/ProductionUpgradesScreenPrefab.h"
#include "content/prefabs/UpgradesScreenPrefab.h"
#include "economy/PopUpCanvasComponent.h"
#include "framework/UIManager.h"
#include "model/GameUI.h"
#include "model/JoystickUIScreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "tutorial/TutorialUIScreen.h"
#include "actors/RespawnUIScreen.h"
#include "economy/SaleScreen.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIButton.h"

namespace content {

namespace {

using platform::SceneObject;
// Anchors are fractions of the parent with y pointing up, so offsets from a top anchor are
// negative to go down and those from the right edge are negative to go left.
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
// Tutorial windows are light panels, so their words are ink-dark to read on a phone.
constexpr glm::vec4 kPanelInk{0.10f, 0.11f, 0.18f, 1.0f};

// A counter: a plate with an icon and a number; returns the number's label.
platform::UIText& Counter(LevelBuild& b, SceneObject& parent, const std::string& name, float y,
                          const std::string& icon) {
    // Only y differs between counters. The callers use -40, -160 and -280: steps of 120 for plates
    // 100 high, which leaves gaps of 20.
    SceneObject& plate = ui::Rect(*b.scene, parent, name, kTopLeft, {40, y}, {300, 100});
    ui::Image(plate, "hud_plate", {0, 0, 0, 0.45f});
    SceneObject& iconObject = ui::Rect(*b.scene, plate, name + ".Icon", {0, 0.5f}, {10, 0}, {80, 80});
    ui::Image(iconObject, icon);
    // The label is set in from the right by 20 and is 190 wide, so it begins at 300 - 20 - 190 =
    // 90, just where the icon ends (10 + 80). Widening either makes them overlap.
    return ui::Text(*b.scene, plate, name + ".Text", {1, 0.5f}, {-20, 0}, {190, 90}, "0", 56.0f);
}

// The settings corner, folded: the panel behind the button (drawn first, so the button stays
// on top) reaches just below it; unfolding makes it taller and shows the vibration, sound and
// music toggles under the button.
void BuildSettingsCorner(LevelBuild& b, SceneObject& content, Source::Scripts::UI::GameUI& screen) {
    SceneObject& panel = ui::Rect(*b.scene, content, "SettingsPanel", kTopRight, {-40, -40}, {140, 145});
    ui::Image(panel, "panel_settings", {1, 1, 1, 0.9f});
    screen.settingsPanel = panel.GetComponent<platform::UIRect>();
    // The toggles hang from the panel's top edge in steps of 150, so 140 high buttons stand 10
    // apart. The last one ends at 460 + 140 = 600, the least height the unfolded panel needs to
    // hold them all.
    screen.vibrationButton = &ui::Button(*b.scene, panel, "VibrationButton", {0.5f, 1.0f}, {0, -160},
                                         {140, 140}, "button_vibration_on", "");
    screen.soundButton = &ui::Button(*b.scene, panel, "SoundButton", {0.5f, 1.0f}, {0, -310}, {140, 140},
                                     "button_sound_on", "");
    screen.musicButton = &ui::Button(*b.scene, panel, "MusicButton", {0.5f, 1.0f}, {0, -460}, {140, 140},
                                     "button_music_on", "");
    // Folded means three things at once: scale 0, a transparent image and an inactive object.
    // Unfolding has to undo all three, or the toggle stays unseen.
    for (platform::UIButton* toggle : {screen.vibrationButton, screen.soundButton, screen.musicButton}) {
        SceneObject& folded = toggle->Object();
        folded.Node().LocalScale(0.0f);
        folded.GetComponent<platform::UIImage>()->Opacity(0.0f);
        folded.SetActive(false);
    }
    // A sibling of the panel, not its child, so the button keeps its place and size when the panel
    // grows.
    screen.settingsButton = &ui::Button(*b.scene, content, "SettingsButton", kTopRight, {-40, -40},
                                        {140, 140}, "button_settings", "");
}

void BuildGameUI(LevelBuild& b, SceneObject& canvas) {
    SceneObject& root = ui::Fill(*b.scene, canvas, "GameUI");
    SceneObject& content = ui::Fill(*b.scene, root, "GameUI.Content");
    auto& screen = root.AddComponent<Source::Scripts::UI::GameUI>();
    screen.shouldOpenWithState = true;
    // The screen is tied to the Game state, the one that BuildStates sets up with the gameplay
    // systems.
    screen.statesToOpenWith = {Corvane::GameStateID::Game};
    platform::UIText& money = Counter(b, content, "MoneyCounter", -40, "icon_money");
    platform::UIText& knives = Counter(b, content, "KnivesCounter", -160, "icon_knife");
    platform::UIText& things = Counter(b, content, "ThingsCounter", -280, "icon_things");
    // The labels are told apart by position alone: money, knives, things.
    screen.Labels(&money, &knives, &things);

    BuildSettingsCorner(b, content, screen);
}

void BuildJoystickScreen(LevelBuild& b, SceneObject& canvas) {
    SceneObject& root = ui::Fill(*b.scene, canvas, "JoystickScreen");
    SceneObject& content = ui::Fill(*b.scene, root, "JoystickScreen.Content");
    auto& screen = root.AddComponent<Source::Scripts::UI::JoystickUIScreen>();
    screen.shouldOpenWithState = true;
    screen.statesToOpenWith = {Corvane::GameStateID::Game};
    SceneObject& stick = ui::Rect(*b.scene, content, "Joystick", kBottom, {0, 300}, {300, 300});
    ui::Image(stick, "joystick_base", {1, 1, 1, 0.6f});
    // The joystick component goes on the same object as its base image, so the two share one 300 x
    // 300 rectangle.
    screen.Joystick = &stick.AddComponent<platform::Joystick>();
}

// A tutorial window: a panel with a message and one button, hidden (scale 0) at start.
SceneObject& Window(LevelBuild& b, SceneObject& parent, const std::string& name, float height) {
    // Both windows sit 200 above the middle and are 860 wide; the height is the caller's to fit
    // its content.
    SceneObject& window = ui::Rect(*b.scene, parent, name, {0.5f, 0.5f}, {0, 200}, {860, height});
    ui::Image(window, "panel_window", {1, 1, 1, 0.95f});
    return window;
}

void BuildTutorialScreen(LevelBuild& b, SceneObject& canvas) {
    SceneObject& root = ui::Fill(*b.scene, canvas, "TutorialScreen");
    SceneObject& content = ui::Fill(*b.scene, root, "TutorialScreen.Content");
    auto& screen = root.AddComponent<Source::Scripts::UI::TutorialUIScreen>();
    screen.shouldOpenWithState = true;
    screen.statesToOpenWith = {Corvane::GameStateID::Game};
    // Made before the windows, so it dims what lies behind them and not the windows themselves.
    SceneObject& dim = ui::Fill(*b.scene, content, "TutorialBackground");
    ui::Image(dim, "", {0, 0, 0, 0.5f});
    screen.background = dim.GetComponent<platform::UIImage>();

    SceneObject& message = Window(b, content, "TutorialMessage", 420);
    screen.windowText = &message;
    screen.text = &ui::Text(*b.scene, message, "TutorialMessage.Text", {0.5f, 1.0f}, {0, -40}, {780, 220}, "", 52.0f);
    screen.text->Color(kPanelInk);
    screen.buttonWindowText = &ui::Button(*b.scene, message, "TutorialOkButton", {0.5f, 0.0f}, {0, 40}, {320, 140},
                                          "button_ok", "OK");
    // The label is found by name across the scene, the button's name plus ".Label". Renaming the
    // button means changing this string too, and the result is used at once, so the object must
    // exist.
    screen.buttonText = b.scene->Find("TutorialOkButton.Label")->GetComponent<platform::UIText>();

    SceneObject& loot = Window(b, content, "TutorialLoot", 620);
    screen.windowLoot = &loot;
    // The picture ends 40 + 360 = 400 below the top, and the button begins at 620 - 40 - 140 =
    // 440, leaving 40 between them.
    SceneObject& picture = ui::Rect(*b.scene, loot, "TutorialLoot.Picture", {0.5f, 1.0f}, {0, -40}, {400, 360});
    ui::Image(picture, "tutorial_loot");
    screen.buttonWindowLoot = &ui::Button(*b.scene, loot, "TutorialLootButton", {0.5f, 0.0f}, {0, 40},
                                          {320, 140}, "button_ok", "OK");
}

// The respawn fade: a black sheet over everything, opened by the respawn only.
void BuildRespawnScreen(LevelBuild& b, SceneObject& canvas) {
    // Unlike the other screens built here, this one is given no states to open with.
    SceneObject& root = ui::Fill(*b.scene, canvas, "RespawnScreen");
    SceneObject& content = ui::Fill(*b.scene, root, "RespawnScreen.Content");
    auto& screen = root.AddComponent<Source::Scripts::UI::RespawnUIScreen>();
    ui::Image(content, "", {0, 0, 0, 1});
    // The sheet is the Content object itself, so the fine's text is a child of the background.
    screen.background = content.GetComponent<platform::UIImage>();
    screen.fineText = &ui::Text(*b.scene, content, "RespawnScreen.Fine", {0.5f, 0.5f}, {0, 0}, {900, 300}, "", 80.0f);
    screen.fineText->Color({1.0f, 0.4f, 0.35f, 1.0f});
    screen.animDuration = 0.5f;
}

// The knife shops' sell button, under the counters' column on the right.
void BuildSaleScreen(LevelBuild& b, SceneObject& canvas) {
    SceneObject& root = ui::Fill(*b.scene, canvas, "SaleScreen");
    SceneObject& content = ui::Fill(*b.scene, root, "SaleScreen.Content");
    auto& screen = root.AddComponent<Source::Scripts::UI::SaleScreen>();
    screen.shouldOpenWithState = true;
    screen.statesToOpenWith = {Corvane::GameStateID::Game};
    // Anchored to the bottom centre. Its lower edge at 600 meets the top of the joystick, which
    // starts at 300 and is 300 high, so moving or enlarging either makes them overlap.
    screen.saleButton = &ui::Button(*b.scene, content, "SellButton", {0.5f, 0.0f}, {0, 600}, {360, 140},
                                    "button_sell", "SELL");
    screen.animDuration = 0.25f;
}

}  // namespace

// Call once per level, before anything that reads b.canvas. A new screen goes in the list by what
// it should cover, ahead of the pop-up layer.
void BuildScreens(LevelBuild& b) {
    SceneObject& canvas = b.scene->CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    canvas.AddComponent<platform::UIRect>().Stretch();
    canvas.AddComponent<Corvane::UIManager>();
    b.canvas = &canvas;
    BuildGameUI(b, canvas);
    BuildJoystickScreen(b, canvas);
    BuildTutorialScreen(b, canvas);
    BuildRespawnScreen(b, canvas);
    BuildSaleScreen(b, canvas);
    BuildPlayerUpgradesScreen(b, canvas);
    BuildJoinBusinessScreen(b, canvas);
    BuildPlayerRankScreen(b, canvas);
    BuildProductionUpgradesScreen(b, canvas);
    // Last, so floating amount labels show over every screen.
    ui::Fill(*b.scene, canvas, "PopUpCanvas").AddComponent<Source::Scripts::Components::PopUpCanvasComponent>();
}

}  // namespace content
