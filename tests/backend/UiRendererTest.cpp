// What the UI draws over the scene: world labels stay off the HUD's widgets.
#include <gtest/gtest.h>

#include <imgui.h>

#include "backend/UiRenderer.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace {

using namespace platform;

constexpr glm::ivec2 kScreen{540, 960};

// An ImGui frame to draw into, without a window.
struct ImGuiFrame {
    ImGuiFrame() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(kScreen.x, kScreen.y);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
    }
    ~ImGuiFrame() {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }
};

}  // namespace

TEST(UiRenderer, AWorldLabelRunningUnderAHudPlateIsLeftOutAndOneInTheOpenIsDrawn) {
    ImGuiFrame imgui;
    Engine engine;
    Screen screen;
    screen.Size(kScreen);
    engine.AddService(screen);
    Scene& scene = engine.GetScene();
    SceneObject& eye = scene.CreateObject("camera");
    eye.Node().Position({0, 0, -10});
    eye.AddComponent<Camera>().IsMain(true);

    // The HUD: a plate in the top-left corner.
    SceneObject& hud = scene.CreateObject("hud");
    hud.AddComponent<Canvas>();
    hud.AddComponent<UIRect>().Stretch();
    SceneObject& plate = scene.CreateObject("plate", &hud);
    auto& rect = plate.AddComponent<UIRect>();
    rect.Anchor({0, 1});
    rect.Pivot({0, 1});
    rect.Size({300, 200});
    plate.AddComponent<UIImage>(SpriteRef{"hud_plate", {100, 100}});

    // A world label: a small canvas with one image, wherever the case puts it.
    SceneObject& label = scene.CreateObject("label");
    auto& canvas = label.AddComponent<Canvas>();
    canvas.WorldSpace(true);
    canvas.WorldSize({1.0f, 0.4f});
    label.AddComponent<UIRect>().Stretch();
    label.AddComponent<UIImage>(SpriteRef{"bar_back", {100, 100}});
    engine.Frame(1.0f / 60);

    backend::UiRenderer ui;
    backend::UiFrame frame;
    frame.drawList = ImGui::GetBackgroundDrawList();
    frame.screen = kScreen;
    struct Case {
        glm::vec3 at;
        int drawn;  // the plate, plus the label when it shows
    };
    // The view's half-height at 10 m is about 5.8 m at 60 degrees: (-2.6, 4.5) is under the plate.
    const std::uint64_t walks = scene.WalkCount();
    for (const Case& c : {Case{{0, 0, 0}, 2}, Case{{-2.6f, 4.5f, 0}, 1}}) {
        label.Node().Position(c.at);
        EXPECT_EQ(ui.Draw(scene, frame), c.drawn) << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(scene.WalkCount(), walks) << "the canvases come from the scene's list";
}
