// The game's sound effects and its music, made by the engine's synthesizer: each a recipe of
// tones, rendered once at start. docs/CONTENT.md lists them and when each plays.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/Synth.h"

namespace content {

struct GameSound {
    std::string name;
    platform::SoundRecipe recipe;
    bool rises = false;  // climbs a semitone a play through a run (coins into one point)
    float minGap = 0.0f;  // plays closer together than this are dropped [Units: s]
};

std::vector<GameSound> GameSoundRecipes();
platform::SoundRecipe MusicRecipe();
inline constexpr const char* kMusicName = "calm";

// Renders every effect and the music into the service; logs how long that took.
void AddGameSounds(platform::AudioService& audio);

}  // namespace content
