#include <gtest/gtest.h>

#include <fstream>

#include "content/ContentError.h"
#include "content/Level.h"
#include "framework/Bootstrap.h"
#include "framework/UIManager.h"
#include "model/GameUI.h"
#include "platform/Engine.h"
#include "platform/services/TempDir.h"
#include "platform/ui/UIText.h"

namespace {

// An assets folder holding one level file.
struct Assets {
    TempDir dir;
    explicit Assets(const std::string& level) { std::ofstream(dir.path / "level.json") << level; }
};

std::string LoadError(const std::string& level) {
    Assets assets(level);
    try {
        content::Level::Load(assets.dir.path);
    } catch (const content::ContentError& e) {
        return e.what();
    }
    return "loaded";
}

}  // namespace

TEST(LevelLoader, RefusesABrokenLevelFileNamingTheFileTheObjectAndTheField) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"objects\": [", "assets/level.json: line 1: not valid JSON"},
        {"{\"floor\": []}", "assets/level.json: field 'floor': is not a known field here"},
        {R"({"objects": [{"prefab": "camera"}]})", "assets/level.json: objects[0]: field 'name': missing"},
        {R"({"objects": [{"prefab": "jail", "name": "Cell9"}]})",
         "assets/level.json: objects[0] 'Cell9': field 'prefab': 'jail' is not a prefab of the game"},
        {R"({"objects": [{"prefab": "camera", "name": "A"}, {"prefab": "camera", "name": "A"}]})",
         "assets/level.json: objects[1]: field 'name': 'A' is used twice"},
        {R"({"objects": [{"prefab": "camera", "name": "Cam", "at": [1, 2]}]})",
         "assets/level.json: objects[0] 'Cam': field 'at': expected an array of 3 numbers"},
        {R"({"objects": [{"prefab": "camera", "name": "Cam", "fov": 500}]})",
         "assets/level.json: objects[0] 'Cam': field 'fov': must be between 1 and 179, is 500"},
        {R"({"floors": [{"name": "F", "zone": "Moon", "from": [0, 0], "to": [1, 1]}]})",
         "assets/level.json: floors[0]: field 'zone': 'Moon' is not a zone (MainZone, Business, Yard)"},
        {R"({"walls": [{"from": [3, 3], "to": [3, 3]}]})", "assets/level.json: walls[0]: field 'to': the wall has no length"},
    };
    for (const auto& [level, message] : cases) EXPECT_EQ(LoadError(level).rfind(message, 0), 0u) << LoadError(level);

    TempDir empty;
    try {
        content::Level::Load(empty.path);
        FAIL();
    } catch (const content::ContentError& e) {
        EXPECT_STREQ(e.what(), "assets/level.json: cannot be read (missing or not permitted)");
    }
}

TEST(LevelLoader, TheShippedLevelBuildsAndStartsIntoTheGameStateWithTheHudShowingTheAmounts) {
    const content::Level level = content::Level::Load(CELLBLOCK_ASSETS_DIR);
    Corvane::Bootstrap::Reset();
    {
        platform::Engine engine;
        engine.RegisterScene(0, [&](platform::Scene& s) { level.Build(s); });
        engine.LoadScene(0);
        engine.Frame(1.0f / 60);
        EXPECT_EQ(Corvane::Bootstrap::GetCurrentGamestateID(), Corvane::GameStateID::Game);
        auto* hud = Corvane::UIManager::GetUIScreen<Source::Scripts::UI::GameUI>();
        EXPECT_TRUE(hud->IsOpen());
        const platform::SceneObject* money = engine.GetScene().Find("MoneyCounter.Text");
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->GetComponent<platform::UIText>()->Text(), "0$");
        EXPECT_FALSE(engine.GetScene().Find("KnivesCounter")->ActiveSelf()) << "hidden until the business";
        EXPECT_NE(engine.GetScene().Find("Blocker.MainZone"), nullptr);
    }
    Corvane::Bootstrap::Reset();
}
