/*
 * Lays out the player upgrades window and wires its widgets to the components that run it. The
 * builder makes a root with the screen component, a content object under it and the window inside
 * that. It then adds one row for each upgrade type, and each row's component receives pointers to
 * its own slider, price, button and plate. The level tables must be loaded beforehand, since each
 * slider's range is read from them here.
 */
#include "content/prefabs/UpgradesScreenPrefab.h"

#include "content/prefabs/UiParts.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "production/PlayerUpgradeButtonComponent.h"
#include "production/PlayerUpgradesUIScreen.h"

namespace content {

namespace {

using platform::SceneObject;
using Source::Scripts::PlayerUpgradeType;
using Source::Scripts::Components::PlayerUpgradeButtonComponent;

// Anchors are fractions of the parent with y growing upwards, so offsets from the top edge are
// negative to go down, and offsets from the right edge are negative to go left.
constexpr glm::vec2 kLeft{0.0f, 0.5f};
constexpr glm::vec2 kRight{1.0f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr float kRowHeight = 210.0f;  // [Units: canvas units]
// A step of 230 with rows 210 high leaves a gap of 20 between them.
constexpr float kRowStep = 230.0f;    // [Units: canvas units]

std::string Title(PlayerUpgradeType type) {
    switch (type) {
        case PlayerUpgradeType::Weapon: return "Weapon";
        case PlayerUpgradeType::Speed: return "Attack speed";
        case PlayerUpgradeType::Health: return "Health";
    }
    // Reached only by a value without a case above; the row then shows the type's own name instead
    // of an empty title.
    return Source::Scripts::ToString(type);
}

PlayerUpgradeButtonComponent& Row(LevelBuild& b, SceneObject& window, PlayerUpgradeType type, int index) {
    const std::string name = "UpgradeRow." + Source::Scripts::ToString(type);
    // Rows 0, 1 and 2 sit at -150, -380 and -610 from the window's top. Before adding more, check
    // them against the window's height of 900.
    SceneObject& row = ui::Rect(*b.scene, window, name, kTop, {0, -150 - kRowStep * static_cast<float>(index)},
                                {820, kRowHeight});
    ui::Image(row, "upgrade_row", {1, 1, 1, 0.15f});
    ui::Text(*b.scene, row, name + ".Name", kLeft, {30, 40}, {420, 70}, Title(type), 48.0f);

    SceneObject& progress = ui::Rect(*b.scene, row, name + ".Progress", kLeft, {30, -45}, {360, 36});
    ui::Image(progress, "upgrade_progress", {0.2f, 0.2f, 0.2f, 1});
    // Driven with the plain level number: the bar is full at the table's top level.
    const int maxLevel = b.tables->playerUpgrades.Get(type).MaxLevel();
    // The range is fixed when the screen is built, so a table changed afterwards would not move
    // the point at which the bar is full.
    auto& slider = progress.AddComponent<platform::UISlider>(0.0f, static_cast<float>(maxLevel));

    platform::UIText& price = ui::Text(*b.scene, row, name + ".Price", kRight, {-260, 0}, {180, 80}, "0", 52.0f);
    platform::UIButton& buy = ui::Button(*b.scene, row, "UpgradeButton." + Source::Scripts::ToString(type), kRight,
                                         {-20, 0}, {220, 140}, "button_buy", "Buy");
    // Over the price and the button, clear of the name and the level bar.
    SceneObject& max = ui::Rect(*b.scene, row, name + ".Max", kRight, {-20, 0}, {360, 140});
    ui::Image(max, "upgrade_max", {0.95f, 0.75f, 0.2f, 1});
    ui::Text(*b.scene, max, name + ".Max.Text", {0.5f, 0.5f}, {0, 0}, {360, 120}, "MAX", 60.0f);
    // Hidden from the start, so the price and button under it are what a new row shows.
    max.SetActive(false);

    // The component comes last because it is given pointers to widgets that must already exist.
    auto& component = row.AddComponent<PlayerUpgradeButtonComponent>();
    component.Type(type);
    component.ProgressSlider(&slider);
    component.PriceText(&price);
    component.Button(&buy);
    component.MaxObject(&max);
    return component;
}

}  // namespace

void BuildPlayerUpgradesScreen(LevelBuild& b, SceneObject& canvas) {
    SceneObject& root = ui::Fill(*b.scene, canvas, "PlayerUpgradesScreen");
    SceneObject& content = ui::Fill(*b.scene, root, "PlayerUpgradesScreen.Content");
    // The screen component sits on the root, outside the content object, so hiding the content
    // does not switch off the component itself.
    auto& screen = root.AddComponent<Source::Scripts::UI::PlayerUpgradesUIScreen>();
    SceneObject& window = ui::Rect(*b.scene, content, "UpgradesWindow", {0.5f, 0.5f}, {0, 0}, {900, 900});
    ui::Image(window, "panel_upgrades", {0.12f, 0.14f, 0.2f, 0.95f});
    ui::Text(*b.scene, window, "UpgradesWindow.Title", kTop, {0, -30}, {600, 80}, "Upgrades", 64.0f);
    screen.upgradesWindow = &window;
    screen.animDuration = 0.3f;
    const auto& rows = Source::Scripts::kPlayerUpgradeTypes;
    // The index sets the row's place in the window, and the list keeps the same order as the type
    // table, so reordering that table reorders both.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) screen.upgradeComponents.push_back(&Row(b, window, rows[i], i));
    screen.closeButton = &ui::Button(*b.scene, window, "UpgradesCloseButton", {1, 1}, {-20, -20}, {140, 140},
                                     "button_close", "");
}

}  // namespace content
