// The names of the shipped level that players, tests and tools walk to, and a rebuilt scene
// (a restart) that starts afresh.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Level.h"
#include "content/LevelNavigation.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "economy/CellUnlockComponent.h"
#include "economy/ZoneComponent.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace {

// The shipped prison, built once, with its navigation mesh baked.
struct ShippedLevel : ::testing::Test {
    // Members are built in the order they are declared below, so the level is loaded before this
    // body runs, and baker comes last because it is given both engine and navigation. Both
    // services and the scene builder are registered before LoadScene(0), which needs them in
    // place.
    ShippedLevel() {
        engine.AddService(navigation);
        engine.AddService(baker);
        engine.RegisterScene(0, [this](platform::Scene& s) { level.Build(s); });
        engine.LoadScene(0);
        // One frame is played before any test body, so the tests look at a scene that has started
        // rather than one that is merely built.
        engine.Frame(1.0f / 60);
    }

    content::Level level = content::Level::Load(CELLBLOCK_ASSETS_DIR);
    platform::Engine engine;
    platform::NavigationWorld navigation;
    content::LevelNavigation baker{engine, navigation};
};

// Every place the README lists for walk_to.
std::vector<std::string> WalkedToNames() {
    std::vector<std::string> names = {"CellA", "CellB", "ZoneUnlock.MainZone", "ZoneUnlock.Yard", "ThingsShop",
                                      "KnifeShop", "KnifeShop2", "Safe", "PlayerUpgradePoint",
                                      "ProductionUpgradePoint", "BusinessEntrance"};
    // Four cells give eight names, from Cell1 and Cell1.Unlock to Cell4 and Cell4.Unlock.
    for (int i = 1; i <= 4; ++i) {
        names.push_back("Cell" + std::to_string(i));
        names.push_back("Cell" + std::to_string(i) + ".Unlock");
    }
    // Three lines with three names each, such as ProductionLine0, ProductionLine0.Give and
    // ProductionLine0.Take. With the eleven fixed names and the eight for cells, the list holds
    // 28.
    for (int i = 0; i <= 2; ++i)
        for (const char* part : {"", ".Give", ".Take"}) names.push_back("ProductionLine" + std::to_string(i) + part);
    return names;
}

}  // namespace

TEST_F(ShippedLevel, EveryPlaceAPlayerWalksToHasOneNameAndATriggerVolumeOnTheWalkableFloor) {
    // A multiset keeps repeated names, so a name given to two objects counts 2; a plain set would
    // hide the second.
    std::multiset<std::string> names;
    engine.GetScene().ForEachObject([&](platform::SceneObject& o) { names.insert(o.Name()); }, true);
    ASSERT_NE(navigation.Mesh(), nullptr);
    for (const std::string& name : WalkedToNames()) {
        // Exactly one match rules out both a missing and a doubled name, and it comes before the
        // result of Find is dereferenced without a check.
        ASSERT_EQ(names.count(name), 1u) << name;
        const platform::SceneObject& o = *engine.GetScene().Find(name);
        std::vector<platform::Collider*> volumes;
        // The trigger may sit on a child of the named object, so the search covers the children
        // too and passes over solid colliders.
        for (platform::Collider* c : o.GetComponentsInChildren<platform::Collider>(true))
            if (c->IsTrigger()) volumes.push_back(c);
        // This has to stop the test on an empty list, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(volumes.empty()) << name << " has no trigger volume to touch";
        const platform::Collider& v = *volumes.front();
        // The collider's centre is relative to its own node, so it is taken into world space
        // before the mesh is asked about it. Only the first trigger found is measured.
        const glm::vec3 centre = v.Node().TransformPoint(v.Center());
        EXPECT_TRUE(navigation.Mesh()->NearestPoint(centre).has_value()) << name << " stands off the walkable floor";
    }
}

TEST_F(ShippedLevel, AfterARestartTheTutorialGoesOnFromTheNewSceneAlone) {
    std::vector<std::string> events;
    // The sink writes into a local vector by reference, so it has to be taken off again before
    // this function returns.
    Source::Scripts::GameData::AnalyticsSink([&](std::string_view e) { events.emplace_back(e); });
    Corvane::Bootstrap::GameRestart(0);  // while the first step runs, waiting for a dollar
    engine.Frame(1.0f / 60);
    // Whatever was reported up to and during the restart is dropped, leaving only the events that
    // the five dollars bring about.
    events.clear();
    Corvane::Bootstrap::PlayerData()->DollarsAmount(5);
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    Source::Scripts::GameData::AnalyticsSink(nullptr);
    // Comparing whole vectors checks number and order as well: a runner left over from the old
    // scene would report the step a second time and fail here.
    EXPECT_EQ(events, std::vector<std::string>{"tutorial_step2_ShowCell"})
        << "the first step completes once, for the new scene's runner only";
}

namespace {

// Contrast of two colours as readers judge it (relative luminance, sRGB).
float Luminance(glm::vec3 c) {
    // Undoes the sRGB curve for one channel in 0 to 1: a straight line near black, a power above
    // it. For example 0.5 becomes about 0.214.
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    // The weights add up to 1, so black gives 0 and white gives 1, with green counting most.
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the divisor above zero, and the result runs from 1 for equal colours to 1.05 / 0.05 =
    // 21 for white on black.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace

TEST_F(ShippedLevel, TheTutorialMessageReadsAgainstItsPanel) {
    platform::Scene& scene = engine.GetScene();
    const platform::SceneObject* panel = scene.Find("TutorialMessage");
    const platform::SceneObject* words = scene.Find("TutorialMessage.Text");
    ASSERT_TRUE(panel && words);
    const auto* image = panel->GetComponent<platform::UIImage>();
    const auto* text = words->GetComponent<platform::UIText>();
    ASSERT_TRUE(image && text);
    // Mid grey (0.5 in each channel) would pass on black with 0.264 / 0.05, about 5.3, and fail on
    // white with 1.05 / 0.264, about 4.0.
    EXPECT_GE(Contrast(glm::vec3(image->Color()), glm::vec3(text->Color())), 4.5f);
    EXPECT_GE(text->FontSize(), 40.0f) << "too small to read on a phone";
}

TEST_F(ShippedLevel, EveryUnlockPointShowsItsPaidShareAsAFillingBar) {
    platform::Scene& scene = engine.GetScene();
    int points = 0;
    // Generic because zones and cells are different types that share these member names. A failed
    // ASSERT leaves only this lambda, so the loops go on and the failed point is not counted.
    const auto check = [&](auto* point) {
        ASSERT_NE(point->progressBar, nullptr) << point->Object().Name();
        // 12 paid of 20 should fill the bar to 12 / 20 = 0.6.
        point->SetCount(12, 20);
        EXPECT_FLOAT_EQ(point->progressBar->NormalizedValue(), 0.6f) << point->Object().Name();
        EXPECT_EQ(point->countText->Text(), "12/20");
        ++points;
    };
    for (auto* z : scene.FindComponents<Source::Scripts::Components::ZoneComponent>(true)) check(z);
    for (auto* c : scene.FindComponents<Source::Scripts::Components::CellUnlockComponent>(true)) check(c);
    // Without a lower bound the test would pass if neither search found anything.
    EXPECT_GE(points, 6) << "the zones and the cells to buy";
}
