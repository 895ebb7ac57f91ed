/*
 * Two separate groups are built under one content object: a progress bar near the top and a reward
 * window in the middle. The screen component on the root receives pointers to the texts, slider
 * and button it changes, and to both groups, so that each can be shown or hidden without the
 * other.
 */
#include "content/prefabs/RankScreenPrefab.h"

#include "actors/PlayerRankUIScreen.h"
#include "content/prefabs/UiParts.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UISlider.h"

namespace content {

using platform::SceneObject;

void BuildPlayerRankScreen(LevelBuild& b, SceneObject& canvas) {
    SceneObject& root = ui::Fill(*b.scene, canvas, "PlayerRankScreen");
    SceneObject& content = ui::Fill(*b.scene, root, "PlayerRankScreen.Content");
    auto& screen = root.AddComponent<Source::Scripts::UI::PlayerRankUIScreen>();
    // The flag and the list belong together: the flag asks for opening with a state, and the list
    // names Game as that state.
    screen.shouldOpenWithState = true;
    screen.statesToOpenWith = {Corvane::GameStateID::Game};

    SceneObject& bar = ui::Rect(*b.scene, content, "RankBar", {0.5f, 1.0f}, {0, -200}, {600, 80});
    ui::Image(bar, "rank_bar", {0.1f, 0.1f, 0.1f, 0.7f});
    // The bar is 600 wide and this strip 420, which leaves 90 at each end for the current and the
    // next rank.
    SceneObject& fill = ui::Rect(*b.scene, bar, "RankBar.Slider", {0.5f, 0.5f}, {0, 0}, {420, 36});
    ui::Image(fill, "rank_progress", {0.95f, 0.75f, 0.2f, 1});
    // The range is 0 to 1, so progress has to be given as a fraction of the way to the next rank,
    // not as points.
    screen.rankSlider = &fill.AddComponent<platform::UISlider>(0.0f, 1.0f);
    screen.rankText = &ui::Text(*b.scene, bar, "RankBar.Rank", {0.0f, 0.5f}, {40, 0}, {80, 70}, "1", 48.0f);
    screen.nextRankText = &ui::Text(*b.scene, bar, "RankBar.NextRank", {1.0f, 0.5f}, {-40, 0}, {80, 70}, "2", 48.0f);
    screen.rankBar = &bar;

    SceneObject& window = ui::Rect(*b.scene, content, "RankWindow", {0.5f, 0.5f}, {0, 0}, {800, 600});
    ui::Image(window, "panel_rank", {0.12f, 0.14f, 0.2f, 0.95f});
    ui::Text(*b.scene, window, "RankWindow.Title", {0.5f, 1.0f}, {0, -40}, {700, 90}, "Rank up!", 64.0f);
    screen.newRankText = &ui::Text(*b.scene, window, "RankWindow.NewRank", {0.5f, 1.0f}, {0, -140}, {600, 80}, "Rank 2",
                                   56.0f);
    screen.newRankText->Color({1.0f, 0.82f, 0.25f, 1.0f});
    // The numbers in these texts are starting values; the pointers let the screen replace them.
    screen.dollarsText = &ui::Text(*b.scene, window, "RankWindow.Reward", {0.5f, 0.5f}, {0, -10}, {500, 100}, "0$",
                                   80.0f);
    screen.claimButton = &ui::Button(*b.scene, window, "RankClaimButton", {0.5f, 0.0f}, {0, 110}, {320, 140},
                                     "button_claim", "CLAIM");
    screen.rankWindow = &window;
    screen.animDuration = 0.3f;
}

}  // namespace content
