// Every picture the shipped level names has its art under assets/art, so nothing ships drawn
// as the renderer's magenta checker; and the check itself notices a name without art.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/Level.h"
#include "content/LevelNavigation.h"
#include "model/systems/SettingSystem.h"
#include "platform/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIImage.h"
#include "production/ProductionUpgradePointComponent.h"

namespace {

const std::filesystem::path kArt = std::filesystem::path(CELLBLOCK_ASSETS_DIR) / "art";

void Add(std::set<std::string>& names, const platform::SpriteRef& ref) {
    if (!ref.id.empty()) names.insert(ref.id);  // "" is a plain sheet (a fade, a dimmed background)
}

// Every picture name under `o`, templates and inactive objects included, and the looks that
// systems swap in later (the toggles' off looks, the upgrade point's grey sign).
void Collect(const platform::SceneObject& o, std::set<std::string>& names) {
    if (const auto* image = o.GetComponent<platform::UIImage>()) Add(names, image->Picture());
    if (const auto* sprite = o.GetComponent<platform::Sprite>()) Add(names, sprite->Picture());
    if (const auto* s = o.GetComponent<Source::Scripts::Systems::SettingSystem>())
        for (const auto* pair : {&s->vibrationSprites, &s->soundSprites, &s->musicSprites})
            for (const auto& ref : *pair) Add(names, ref);
    if (const auto* p = o.GetComponent<Source::Scripts::Components::ProductionUpgradePointComponent>()) {
        Add(names, p->defaultSprite);
        Add(names, p->graySprite);
    }
    for (const auto& child : o.Children()) Collect(*child, names);
}

std::set<std::string> WithoutArt(const std::set<std::string>& names, const std::filesystem::path& art) {
    std::set<std::string> missing;
    for (const std::string& n : names)
        if (!std::filesystem::is_regular_file(art / (n + ".svg"))) missing.insert(n);
    return missing;
}

struct ShippedPictures : ::testing::Test {
    ShippedPictures() {
        engine.AddService(navigation);
        engine.AddService(baker);
        engine.RegisterScene(0, [this](platform::Scene& s) { level.Build(s); });
        engine.LoadScene(0);
        engine.Frame(1.0f / 60);
        for (const auto& root : engine.GetScene().Roots()) Collect(*root, names);
    }

    content::Level level = content::Level::Load(CELLBLOCK_ASSETS_DIR);
    platform::Engine engine;
    platform::NavigationWorld navigation;
    content::LevelNavigation baker{engine, navigation};
    std::set<std::string> names;
};

TEST_F(ShippedPictures, EveryNameHasArt) {
    // The screens the player meets first, so a walk that misses them fails here too.
    for (const char* seen : {"tutorial_loot", "button_close", "button_sound_off", "button_music_off",
                             "button_vibration_off", "icon_skull", "icon_business_gray", "bubble_thought"})
        EXPECT_TRUE(names.count(seen)) << seen << " is not named by the level any more";
    const std::set<std::string> missing = WithoutArt(names, kArt);
    for (const std::string& n : missing) ADD_FAILURE() << "no assets/art/" << n << ".svg: it would draw as the checker";
}

TEST_F(ShippedPictures, ANameWithoutArtIsCaught) {
    std::set<std::string> withStray = names;
    withStray.insert("icon_not_drawn_yet");
    EXPECT_EQ(WithoutArt(withStray, kArt), std::set<std::string>{"icon_not_drawn_yet"});
}

}  // namespace
