/*
 * Tests the labels that rise from a point when a PopUp event is published. The fixture builds a
 * camera and a canvas, because a label's place is a world point projected onto the screen, and
 * gives the system three labels. Show publishes a request and tells from the idle queue which
 * label took it. Seconds then runs frames, during which labels rise, fade and rejoin the queue; a
 * request that finds the queue empty is dropped and counted.
 */
#include <gtest/gtest.h>

#include "economy/PopUpCanvasComponent.h"
#include "economy/PopUpComponent.h"
#include "economy/PopUpSystem.h"
#include "framework/Injector.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

using namespace Source::Scripts;
using Components::PopUpComponent;
using Systems::PopUpSystem;
using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;
using Systems::Event_System::PopUpEventData;

namespace {

// A main camera, the pop-up canvas and a system with three labels.
struct PopUpTest : ::testing::Test {
    GameData game;
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    PopUpSystem* system = nullptr;
    platform::Camera* camera = nullptr;

    PopUpTest() {
        auto& eye = scene.CreateObject("Camera");
        // The camera looks at the origin from above and behind, which puts the points used in the
        // tests in front of it.
        eye.Node().Position({0, 10, -10});
        eye.Node().LookAt({0, 0, 0});
        camera = &eye.AddComponent<platform::Camera>();
        camera->IsMain(true);
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::UIRect>().Stretch();
        auto& layer = scene.CreateObject("PopUpCanvas", &canvas);
        layer.AddComponent<platform::UIRect>().Stretch();
        game.popUpCanvasComponent = &layer.AddComponent<Components::PopUpCanvasComponent>();

        auto& prefabs = scene.CreateObject("Prefabs");
        auto& label = scene.CreateObject("PopUpLabel", &prefabs);
        label.AddComponent<platform::UIRect>().Size({300, 100});
        auto& pc = label.AddComponent<PopUpComponent>();
        pc.text = &label.AddComponent<platform::UIText>();
        scene.MarkAsTemplate(prefabs);

        system = &scene.CreateObject("PopUpSystem").AddComponent<PopUpSystem>();
        system->popUpTemplate = &pc;
        // With three labels, a fourth request at the same time finds none idle.
        system->poolSize = 3;
        system->spawnOffset = {0, 1, 0};
        std::vector<Corvane::IInjectable*> items{&game};
        system->InjectFields(Corvane::Injector(items));
        system->OnInit();
    }

    // Returns the label that served the request, or null if it was dropped. Labels are taken from
    // the front of the queue, so the front is noted before publishing, and a shorter queue
    // afterwards shows that it was used. This relies on the event being handled within Publish,
    // which also lets the data live on the stack.
    PopUpComponent* Show(int amount, LootType type, bool negative, glm::vec3 at = {1, 0, 2}) {
        const std::size_t idle = system->popUpComponentsQueue.size();
        PopUpComponent* next = idle ? system->popUpComponentsQueue.front() : nullptr;
        const PopUpEventData data(type, at, amount, negative);
        InteractionEventBus::Publish(InteractionEventType::PopUp, &data);
        return system->popUpComponentsQueue.size() < idle ? next : nullptr;
    }
    void Seconds(float s) {
        // Adding a half before the cast rounds to the nearest frame: 0.25 s gives 15 frames, and
        // 0.3 s gives 18 even if the product falls just short of it.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Frame(1.0f / 60);
    }
};

}  // namespace

TEST_F(PopUpTest, TheTextIsTheSignTheCountAndADollarForMoneyOnly) {
    // The sign comes from the flag and not from the count: 40 with the flag reads -40$, and 0
    // without it reads +0.
    const std::vector<std::tuple<LootType, int, bool, std::string>> cases = {
        {LootType::Money, 25, false, "+25$"}, {LootType::Things, 1, false, "+1"},
        {LootType::Money, 40, true, "-40$"},  {LootType::Things, 0, false, "+0"},
        {LootType::Money, 0, false, "+0$"},   {LootType::Knife, 3, true, "-3"},
    };
    for (const auto& [type, count, negative, text] : cases)
        EXPECT_EQ(PopUpSystem::TextFormat(type, count, negative), text);
}

TEST_F(PopUpTest, ALabelShowsOverItsPointRisesAndFadesAndComesBackFullyOpaqueForTheNextOne) {
    PopUpComponent* fine = Show(40, LootType::Money, true);
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(fine->Text()->Text(), "-40$");
    EXPECT_EQ(fine->Text()->Color(), glm::vec4(1, 0, 0, 1));
    // The height of 1 is the event's 0 plus the 1 of spawnOffset.
    const glm::vec3 projected = camera->WorldToScreenPoint(glm::vec3(1, 1, 2));
    const glm::vec2 shownAt = fine->GetComponent<platform::UIRect>()->ScreenPosition();
    EXPECT_NEAR(glm::distance(shownAt, glm::vec2(projected)), 0.0f, 0.01f) << "over the point plus the offset";
    // Noted before any frame runs, as the start of the rise of 250 checked below.
    const float y = fine->Node().LocalPosition().y;
    Seconds(0.25f);
    EXPECT_GT(fine->Node().LocalPosition().y, y);
    EXPECT_LT(fine->Text()->Opacity(), 1.0f);
    EXPECT_GT(fine->Text()->Opacity(), 0.0f);
    // Together with the first 0.25 s this makes 33 frames, or 0.55 s, by which time the label has
    // finished.
    Seconds(0.3f);
    EXPECT_FALSE(fine->Object().ActiveSelf());
    EXPECT_NEAR(fine->Node().LocalPosition().y, y + 250.0f, 1e-3f);
    // Opacity has to be restored after the fade, or the label would be invisible when it is used
    // again.
    EXPECT_EQ(fine->Text()->Opacity(), 1.0f);
    EXPECT_EQ(system->popUpComponentsQueue.back(), fine) << "back in line, reused last";

    // The other two labels are ahead of fine in the queue, so these requests use them up and the
    // third gets fine. It was red before, so white shows that the colour is set again on reuse.
    Show(1, LootType::Things, false);
    Show(2, LootType::Things, false);
    PopUpComponent* reused = Show(5, LootType::Money, false);
    ASSERT_EQ(reused, fine);
    EXPECT_EQ(reused->Text()->Color(), glm::vec4(1, 1, 1, 1)) << "white and fully opaque again";
    EXPECT_EQ(reused->Text()->Text(), "+5$");
}

TEST_F(PopUpTest, WithEveryLabelShowingARequestIsDroppedAndTheNextFreeLabelServesLaterOnes) {
    for (int i = 0; i < 3; ++i) ASSERT_NE(Show(i, LootType::Things, false), nullptr);
    EXPECT_EQ(Show(9, LootType::Things, false), nullptr);
    EXPECT_EQ(system->DroppedCount(), 1);
    int showing = 0;
    for (PopUpComponent* p : scene.FindComponents<PopUpComponent>(true)) showing += p->Object().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(showing, 3) << "no label is taken away mid-rise";
    // Longer than a label takes to finish, so the queue has labels again.
    Seconds(0.6f);
    EXPECT_NE(Show(9, LootType::Things, false), nullptr);
}

// No frame runs between the requests, so the labels are on screen together and need a sideways
// spread to be readable. A label shown alone must still start within 0.01 of its point, as an
// earlier test checks, so the spread may shift only those that follow.
TEST_F(PopUpTest, LabelsOfOneSaleStartApartNotInAColumn) {
    const glm::vec2 screen(platform::ScreenSizeOf(engine));
    const glm::vec2 point(camera->WorldToScreenPoint(glm::vec3(1, 1, 2)));
    std::vector<glm::vec2> starts;
    for (int i = 0; i < 3; ++i) {
        PopUpComponent* label = Show(10, LootType::Money, false);
        ASSERT_NE(label, nullptr);
        starts.push_back(label->GetComponent<platform::UIRect>()->ScreenPosition());
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Both limits scale with the screen width. At a width of 1000, a label must start less
        // than 200 from its point, and any two must be more than 30 apart in x.
        EXPECT_LT(glm::distance(starts[i], point), 0.2f * screen.x) << "label " << i << " stays by its point";
        for (std::size_t j = i + 1; j < starts.size(); ++j)
            EXPECT_GT(std::abs(starts[i].x - starts[j].x), 0.03f * screen.x) << "labels " << i << " and " << j;
    }
}
