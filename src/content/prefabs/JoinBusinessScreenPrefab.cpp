/*
 * A tree of UI objects is built under the canvas, and the parts that change later are handed to
 * the screen component as pointers. The component sits on the root, while what is seen hangs under
 * a separate content object. The title and the offer line are fixed text, so no pointer to them is
 * kept.
 */
#include "content/prefabs/JoinBusinessScreenPrefab.h"

#include "content/prefabs/UiParts.h"
#include "platform/ui/UIImage.h"
#include "production/JoinBusinessUIScreen.h"

namespace content {

using platform::SceneObject;

void BuildJoinBusinessScreen(LevelBuild& b, SceneObject& canvas) {
    SceneObject& root = ui::Fill(*b.scene, canvas, "JoinBusinessScreen");
    SceneObject& content = ui::Fill(*b.scene, root, "JoinBusinessScreen.Content");
    auto& screen = root.AddComponent<Source::Scripts::UI::JoinBusinessUIScreen>();
    SceneObject& backdrop = ui::Fill(*b.scene, content, "JoinBusinessBackdrop");
    // Alpha 0 makes the backdrop invisible at first; the screen gets the image itself, so its
    // colour can be changed later.
    ui::Image(backdrop, "", {0, 0, 0, 0});
    screen.background = backdrop.GetComponent<platform::UIImage>();

    SceneObject& window = ui::Rect(*b.scene, content, "JoinBusinessWindow", {0.5f, 0.5f}, {0, 0}, {800, 600});
    ui::Image(window, "panel_business", {0.12f, 0.14f, 0.2f, 0.95f});
    ui::Text(*b.scene, window, "JoinBusinessWindow.Title", {0.5f, 1.0f}, {0, -40}, {700, 90}, "Join the business",
             60.0f);
    ui::Text(*b.scene, window, "JoinBusinessWindow.Offer", {0.5f, 0.5f}, {0, 80}, {700, 70},
             "Knife shops and ranks open to members", 36.0f);
    screen.priceText = &ui::Text(*b.scene, window, "JoinBusinessWindow.Price", {0.5f, 0.5f}, {0, -20}, {400, 90},
                                 "0", 72.0f);
    screen.joinButton = &ui::Button(*b.scene, window, "JoinBusinessButton", {0.5f, 0.0f}, {0, 110}, {320, 140},
                                    "button_join", "JOIN");
    screen.closeButton = &ui::Button(*b.scene, window, "JoinBusinessCloseButton", {1, 1}, {-20, -20}, {140, 140},
                                     "button_close", "");
    // Moving or scaling this node carries the texts and buttons with it, while the backdrop, a
    // sibling, stays put.
    screen.businessWindow = &window.Node();
    screen.animDuration = 0.3f;
}

}  // namespace content
