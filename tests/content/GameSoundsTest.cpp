/*
 * Renders the game's synthesized effects and music to samples and measures them, so that a changed
 * recipe cannot clip, click, vanish under the music or run too long unnoticed. The limits are
 * chosen for how sounds are heard together: effects may peak higher than the music. The last part
 * registers everything with an AudioService and looks it up by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/GameSounds.h"
#include "platform/Time.h"
#include "platform/audio/AudioService.h"

namespace {

constexpr int kRate = platform::AudioService::kRate;

// The most a stretch of samples swings away from 0.
float PeakOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    // The range is half open and its end is cut to the buffer; an empty stretch gives 0.
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

}  // namespace

TEST(GameSounds, EachSoundRendersBelowFullScaleForItsLengthAndEndsInSilence) {
    // How long each may last: blips short enough for a shower of coins, fanfares longer.
    const std::map<std::string, std::pair<float, float>> lengths = {
        {"coin", {0.1f, 0.3f}},    {"pickup", {0.08f, 0.25f}}, {"knife", {0.2f, 0.5f}},
        {"sale", {0.15f, 0.4f}},   {"hit", {0.08f, 0.25f}},    {"hurt", {0.15f, 0.4f}},
        {"defeat", {0.3f, 0.8f}},  {"door", {0.3f, 0.7f}},     {"unlock", {0.5f, 1.2f}},
        {"rankup", {0.7f, 1.5f}},  {"button", {0.02f, 0.1f}},  {"respawn", {0.4f, 1.0f}},
    };
    const auto recipes = content::GameSoundRecipes();
    // Equal counts together with the lookup of each name below tie the table to the recipes, so a
    // new sound needs a row here.
    ASSERT_EQ(recipes.size(), lengths.size());
    for (const content::GameSound& sound : recipes) {
        SCOPED_TRACE(sound.name);
        ASSERT_TRUE(lengths.count(sound.name));
        const auto [shortest, longest] = lengths.at(sound.name);
        const platform::SoundBuffer b = platform::Render(sound.recipe, kRate);
        EXPECT_EQ(b.samples.size(), static_cast<std::size_t>(std::lround(sound.recipe.Seconds() * kRate)));
        EXPECT_GE(b.Seconds(), shortest);
        EXPECT_LE(b.Seconds(), longest);
        EXPECT_LT(b.Peak(), 0.95f) << "clips";
        EXPECT_GT(b.Peak(), 0.15f) << "too quiet to hear over the music";
        // kRate / 200 samples are the last 5 ms; a sound cut off while still loud would be heard
        // as a click.
        EXPECT_LT(PeakOf(b.samples, b.samples.size() - kRate / 200, b.samples.size()), 0.03f) << "ends in a click";
    }
}

TEST(GameSounds, TheMusicIsACalmLoopWithoutASeamAndEverythingIsRenderedOnceAtStart) {
    const platform::SoundRecipe music = content::MusicRecipe();
    const platform::SoundBuffer b = platform::Render(music, kRate);
    EXPECT_GE(b.Seconds(), 8.0f);
    EXPECT_LE(b.Seconds(), 30.0f);
    EXPECT_EQ(b.samples.size(), static_cast<std::size_t>(std::lround(music.loopSeconds * kRate)));
    EXPECT_LT(b.Peak(), 0.6f) << "under the effects";
    EXPECT_GT(b.Peak(), 0.1f);
    // Sample to sample it never jumps more than its steepest tone does, the seam included.
    float steepest = 0.0f;
    for (std::size_t i = 1; i < b.samples.size(); ++i) steepest = std::max(steepest, std::abs(b.samples[i] - b.samples[i - 1]));
    // In a loop the first sample follows the last, so this step must be no larger than the steps
    // within the music.
    EXPECT_LE(std::abs(b.samples.front() - b.samples.back()), steepest);

    platform::Time clock;
    platform::AudioService audio(clock);
    content::AddGameSounds(audio);
    // The count matches the effect recipes alone, although the music can be found by its name as
    // well.
    EXPECT_EQ(audio.Names().size(), content::GameSoundRecipes().size());
    for (const char* name : {"coin", "pickup", "knife", "sale", "hit", "hurt", "defeat", "door", "unlock", "rankup",
                             "button", "respawn", content::kMusicName})
        EXPECT_NE(audio.Find(name), nullptr) << name;
}
