/*
 * Plays the HUD's settings corner by pressing its buttons and letting time pass, then reads back
 * sizes, scales, opacity, sprites and the flags in the player's record. A start helper creates the
 * system, injects the shared objects and calls OnInit, which brings the toggles in line with the
 * record. From then on a press on the settings button folds or unfolds the panel, and a press on a
 * toggle changes the record and saves. The second fixture adds the sound and music toggles and an
 * audio service that has to follow the record.
 */
#include <gtest/gtest.h>

#include "PlayerSetupFixture.h"
#include "model/systems/SettingSystem.h"
#include "platform/audio/AudioService.h"

using Source::Scripts::Systems::SettingSystem;

namespace {

struct Settings : test::PlayerSetupFixture {
    const platform::SpriteRef on{"vibration_on", {100, 100}};
    // Differs from the other sprite in size as well as name, so a toggle that changed its picture
    // without resizing would be noticed.
    const platform::SpriteRef off{"vibration_off", {90, 80}};

    // The sprites and the injected objects have to be in place before OnInit, which already shows
    // the toggle's picture. A second call adds another system on the same HUD and record, which is
    // how the tests play the next start-up.
    SettingSystem& StartSettings() {
        auto& s = scene.CreateObject("SettingSystem").AddComponent<SettingSystem>();
        s.vibrationSprites = {on, off};
        Inject(s);
        s.OnInit();
        return s;
    }
    platform::SceneObject& Toggle() { return hud->vibrationButton->Object(); }
    const platform::UIImage& ToggleImage() { return *Toggle().GetComponent<platform::UIImage>(); }
    float PanelHeight() const { return hud->settingsPanel->Size().y; }
    // The settings button's turn about the view axis, in (-180, 180].
    float Turn() const {
        // Brings angles above 180 down by a full turn, so that the sign gives the direction: 270
        // becomes -90.
        const float z = hud->settingsButton->Node().LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

}  // namespace

TEST_F(Settings, TwoQuickPressesUnfoldOnceAndTheButtonWaitsForItsTurnBeforeFoldingAgain) {
    SettingSystem& settings = StartSettings();
    platform::UIButton& button = *hud->settingsButton;
    ASSERT_TRUE(button.Press());
    EXPECT_FALSE(button.Press()) << "the second press comes while the button turns";
    EXPECT_TRUE(Toggle().ActiveSelf()) << "shown at once, to grow";

    Seconds(0.55f);  // the unfolding is done, the turn is not
    EXPECT_FLOAT_EQ(PanelHeight(), 310.0f);
    EXPECT_FLOAT_EQ(hud->settingsPanel->Size().x, 140.0f) << "the width does not change";
    EXPECT_FLOAT_EQ(Toggle().Node().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(ToggleImage().Opacity(), 1.0f);
    EXPECT_FALSE(button.Pressable());
    EXPECT_FALSE(settings.isExpanded);
    EXPECT_LT(Turn(), -90.0f) << "turning the unfolding way";

    Seconds(0.25f);
    EXPECT_TRUE(settings.isExpanded);
    EXPECT_TRUE(button.Pressable());
    // The length covers the three angles together. It also requires the turn to end at 0, since an
    // angle left at 360 would fail.
    EXPECT_NEAR(glm::length(button.Node().LocalEulerAngles()), 0.0f, 1e-3f) << "back to upright";
    EXPECT_TRUE(hud->vibrationButton->Press()) << "the unfolded toggle can be pressed";

    ASSERT_TRUE(button.Press());
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(PanelHeight(), 145.0f);
    EXPECT_FALSE(Toggle().ActiveSelf()) << "put away once it has shrunk";
    EXPECT_FLOAT_EQ(ToggleImage().Opacity(), 0.0f);
    EXPECT_GT(Turn(), 90.0f) << "turning back the other way";
    Seconds(0.25f);
    EXPECT_FALSE(settings.isExpanded);
    EXPECT_TRUE(button.Pressable());
}

TEST_F(Settings, TurningVibrationOffShowsTheOffSpriteSavesItAndTheNextStartShowsItAgain) {
    StartSettings();
    EXPECT_EQ(ToggleImage().Picture(), on);
    hud->settingsButton->Press();
    // Long enough for the unfolding and the turn. The toggle starts out inactive and has to be
    // unfolded before its press can count.
    Seconds(0.8f);
    // Saves are measured from here, so those raised earlier don't matter.
    const int savesBefore = saves;
    ASSERT_TRUE(hud->vibrationButton->Press());
    EXPECT_EQ(ToggleImage().Picture(), off);
    EXPECT_EQ(hud->vibrationButton->Object().GetComponent<platform::UIRect>()->Size(), glm::vec2(90, 80))
        << "resized to the sprite's own size";
    EXPECT_FALSE(player.vibrationsOn);
    EXPECT_EQ(saves, savesBefore + 1);

    SettingSystem& next = StartSettings();  // the next start-up reads the same record
    EXPECT_FALSE(next.isVibrating);
    EXPECT_EQ(ToggleImage().Picture(), off);
    EXPECT_FALSE(next.isExpanded) << "the panel starts folded whatever was shown";
}

namespace {

// The HUD with the sound and music toggles under the vibration one, and the engine's audio.
struct AudioSettings : Settings {
    // Built after the base fixture, so the engine whose time it takes already exists.
    platform::AudioService audio{engine.GetTime()};
    const platform::SpriteRef soundOn{"sound_on", {100, 100}}, soundOff{"sound_off", {80, 80}};

    AudioSettings() {
        engine.AddService(audio);
        platform::SceneObject& panel = hud->settingsPanel->Object();
        hud->soundButton = &FoldedToggle("SoundButton", panel);
        hud->musicButton = &FoldedToggle("MusicButton", panel);
    }
    // Starts a toggle in the same folded state as the vibration one: no opacity, no scale,
    // inactive. Unfolding has to undo these three. The caller must store the returned button in
    // the HUD before the system starts.
    platform::UIButton& FoldedToggle(const std::string& name, platform::SceneObject& panel) {
        auto& o = Widget(name, panel, {100, 100});
        o.AddComponent<platform::UIImage>().Opacity(0.0f);
        o.Node().LocalScale(0.0f);
        o.SetActive(false);
        return o.AddComponent<platform::UIButton>();
    }
    SettingSystem& StartWithAudio() {
        auto& s = scene.CreateObject("SettingSystem").AddComponent<SettingSystem>();
        s.vibrationSprites = {on, off};
        s.soundSprites = {soundOn, soundOff};
        Inject(s);
        s.OnInit();
        return s;
    }
};

}  // namespace

TEST_F(AudioSettings, TheSoundAndMusicTogglesUnfoldWithTheVibrationOneAndTheAudioFollowsTheRecord) {
    player.soundOn = true;
    player.musicOn = true;
    StartWithAudio();
    EXPECT_FALSE(hud->soundButton->Press()) << "folded away";
    ASSERT_TRUE(hud->settingsButton->Press());
    Seconds(0.8f);
    // One toggle unfolds the panel to 310, and each further one adds 150: 310 + 2 * 150 = 610.
    EXPECT_FLOAT_EQ(PanelHeight(), 610.0f) << "tall enough for three toggles";
    for (platform::UIButton* toggle : {hud->vibrationButton, hud->soundButton, hud->musicButton}) {
        EXPECT_TRUE(toggle->Object().ActiveSelf()) << toggle->Object().Name();
        EXPECT_FLOAT_EQ(toggle->Node().LocalScale().x, 1.0f) << toggle->Object().Name();
    }

    const int savesBefore = saves;
    ASSERT_TRUE(hud->soundButton->Press());
    EXPECT_FALSE(player.soundOn);
    EXPECT_FALSE(audio.SoundOn());
    EXPECT_TRUE(audio.MusicOn()) << "one toggle each";
    EXPECT_EQ(hud->soundButton->Object().GetComponent<platform::UIImage>()->Picture(), soundOff);
    ASSERT_TRUE(hud->musicButton->Press());
    EXPECT_FALSE(player.musicOn);
    EXPECT_FALSE(audio.MusicOn());
    EXPECT_TRUE(player.vibrationsOn);
    // One save for each of the two presses. Folding and unfolding are not part of this count.
    EXPECT_EQ(saves, savesBefore + 2);

    ASSERT_TRUE(hud->settingsButton->Press());
    Seconds(0.8f);
    EXPECT_FALSE(hud->soundButton->Object().ActiveSelf()) << "folded away again";
    EXPECT_FALSE(hud->musicButton->Object().ActiveSelf());

    // The next start-up reads the same record into a fresh service.
    audio.SoundOn(true);
    // With both switched on again by hand, the service disagrees with the record. If they are off
    // after the start, that can only come from the saved flags.
    audio.MusicOn(true);
    SettingSystem& next = StartWithAudio();
    EXPECT_FALSE(next.isSoundOn);
    EXPECT_FALSE(audio.SoundOn()) << "the saved choice is in force from the start";
    EXPECT_FALSE(audio.MusicOn());
}
