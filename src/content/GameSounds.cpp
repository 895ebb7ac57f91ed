/*
 * Describes the sound effects and the music as lists of synthesizer tones and renders them into
 * the audio service. Small helpers turn semitones into pitches, build envelopes and tones, and lay
 * out runs of notes; GameSoundRecipes and MusicRecipe combine these into recipes without touching
 * audio. AddGameSounds then renders the recipes one after another and registers the results by
 * name, which takes its time once at start instead of at play.
 */
#include "content/GameSounds.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/Log.h"

namespace content {

namespace {

using platform::Envelope;
using platform::SoundRecipe;
using platform::Tone;
using platform::Wave;

// A note's pitch from its distance in semitones to A4.
float Note(int semitonesFromA4) { return 440.0f * std::exp2(static_cast<float>(semitonesFromA4) / 12.0f); }

// The values fill Envelope by position, so reordering its fields would change the sounds without
// an error. A pluck has no hold and fades over decay.
Envelope Pluck(float decay, float attack = 0.003f) { return {attack, 0.0f, decay, 0.0f, 0.0f, 0.01f}; }
// Holds full level for the hold time between attack and release, for pads, creaks and swells.
Envelope Held(float attack, float hold, float release) { return {attack, hold, 0.0f, 1.0f, 0.0f, release}; }

// Vibrato is not a parameter; tones that need it set it on the result, as the door and respawn
// sounds do.
Tone Make(Wave wave, float fromHz, float toHz, float gain, float delay, Envelope e) {
    Tone t;
    t.wave = wave;
    t.startHz = fromHz;
    t.endHz = toHz;
    t.gain = gain;
    t.delay = delay;
    t.envelope = e;
    return t;
}

SoundRecipe Of(std::initializer_list<Tone> tones) { return SoundRecipe{tones, 0.0f}; }

// Notes as semitones from A4: C5 3, E5 7, G5 10, B5 14, C6 15, E6 19, G6 22, C7 27.
std::vector<Tone> Arpeggio(std::initializer_list<int> notes, float gap, float gain, float lastDecay) {
    // Each note becomes a triangle tone plus a quieter sine an octave (12 semitones) higher. With
    // 4 notes and a gap of 0.09 they start at 0, 0.09, 0.18 and 0.27 s.
    std::vector<Tone> tones;
    float at = 0.0f;
    int i = 0;
    const int count = static_cast<int>(notes.size());
    for (int n : notes) {
        const bool last = ++i == count;
        // Inner notes decay over two gaps, so they overlap the next one; the last rings for
        // lastDecay.
        tones.push_back(Make(Wave::Triangle, Note(n), Note(n), gain, at, Pluck(last ? lastDecay : gap * 2.0f)));
        tones.push_back(Make(Wave::Sine, Note(n + 12), Note(n + 12), gain * 0.35f, at, Pluck(last ? lastDecay : gap)));
        at += gap;
    }
    return tones;
}

}  // namespace

std::vector<GameSound> GameSoundRecipes() {
    std::vector<GameSound> s;
    // Two quick notes, B5 then E6 0.05 s later. The closing true sets rises, so repeated coins
    // climb in pitch.
    s.push_back({"coin",
                 Of({Make(Wave::Square, Note(14), Note(14), 0.16f, 0.0f, Pluck(0.06f)),
                     Make(Wave::Triangle, Note(19), Note(19), 0.45f, 0.05f, Pluck(0.16f))}),
                 true});
    s.push_back({"pickup",
                 Of({Make(Wave::Sine, 520.0f, 980.0f, 0.5f, 0.0f, Pluck(0.12f, 0.005f)),
                     Make(Wave::Noise, 6000.0f, 6000.0f, 0.08f, 0.0f, Pluck(0.03f))})});
    s.push_back({"knife",
                 Of({Make(Wave::Noise, 9000.0f, 7000.0f, 0.18f, 0.0f, Pluck(0.22f, 0.01f)),
                     Make(Wave::Sine, 2490.0f, 2640.0f, 0.25f, 0.0f, Pluck(0.35f, 0.01f)),
                     Make(Wave::Sine, 3730.0f, 3950.0f, 0.12f, 0.02f, Pluck(0.3f, 0.01f))})});
    s.push_back({"sale",
                 Of({Make(Wave::Triangle, Note(15), Note(15), 0.35f, 0.0f, Pluck(0.1f)),
                     Make(Wave::Triangle, Note(22), Note(22), 0.35f, 0.07f, Pluck(0.2f)),
                     Make(Wave::Noise, 4000.0f, 2500.0f, 0.1f, 0.07f, Pluck(0.08f))})});
    s.push_back({"hit",
                 Of({Make(Wave::Sine, 190.0f, 60.0f, 0.6f, 0.0f, Pluck(0.13f, 0.002f)),
                     Make(Wave::Noise, 2500.0f, 900.0f, 0.25f, 0.0f, Pluck(0.05f, 0.001f))})});
    s.push_back({"hurt",
                 Of({Make(Wave::Saw, 320.0f, 140.0f, 0.3f, 0.0f, Pluck(0.22f, 0.004f)),
                     Make(Wave::Noise, 1500.0f, 500.0f, 0.2f, 0.0f, Pluck(0.1f, 0.002f)),
                     Make(Wave::Sine, 110.0f, 55.0f, 0.35f, 0.0f, Pluck(0.18f, 0.002f))})});
    // The falling tone lasts 0.42 s, so the thud at 0.3 s lands before it has faded.
    s.push_back({"defeat",
                 Of({Make(Wave::Triangle, 620.0f, 140.0f, 0.4f, 0.0f, Pluck(0.42f, 0.005f)),
                     Make(Wave::Sine, 120.0f, 45.0f, 0.45f, 0.3f, Pluck(0.25f, 0.003f)),
                     Make(Wave::Noise, 700.0f, 200.0f, 0.15f, 0.3f, Pluck(0.15f, 0.003f))})});
    {
        // The creak takes 0.05 + 0.25 + 0.1 = 0.4 s, and the thud at 0.38 s meets its tail.
        Tone creak = Make(Wave::Saw, 95.0f, 70.0f, 0.16f, 0.0f, Held(0.05f, 0.25f, 0.1f));
        creak.vibratoHz = 11.0f;
        creak.vibratoDepth = 0.08f;
        // The 2.0 at the end is minGap: further plays within 2 s are dropped.
        s.push_back({"door",
                     Of({creak, Make(Wave::Sine, 80.0f, 50.0f, 0.45f, 0.38f, Pluck(0.14f, 0.002f)),
                         Make(Wave::Noise, 600.0f, 300.0f, 0.15f, 0.38f, Pluck(0.06f, 0.002f))}),
                     false, 2.0f});
    }
    {
        SoundRecipe r;
        r.tones = Arpeggio({3, 7, 10, 15}, 0.09f, 0.32f, 0.6f);
        // Starts with the fourth note at 3 x 0.09 = 0.27 s, two octaves below it. A change of the
        // gap needs this delay changed too.
        r.tones.push_back(Make(Wave::Sine, Note(-9), Note(-9), 0.3f, 0.27f, Pluck(0.7f, 0.01f)));
        s.push_back({"unlock", r});
    }
    {
        SoundRecipe r;
        // Five notes 0.11 s apart put the last at 0.44 s, the delay the chord below uses.
        r.tones = Arpeggio({-2, 3, 7, 10, 15}, 0.11f, 0.3f, 0.5f);
        // The held chord under the last note.
        for (int n : {3, 7, 10})
            r.tones.push_back(Make(Wave::Triangle, Note(n), Note(n), 0.12f, 0.44f, Held(0.05f, 0.35f, 0.35f)));
        s.push_back({"rankup", r});
    }
    s.push_back({"button", Of({Make(Wave::Sine, 1400.0f, 900.0f, 0.35f, 0.0f, Pluck(0.04f, 0.001f)),
                               Make(Wave::Noise, 5000.0f, 5000.0f, 0.06f, 0.0f, Pluck(0.012f, 0.001f))})});
    {
        Tone shimmer = Make(Wave::Sine, 280.0f, 880.0f, 0.35f, 0.0f, Held(0.15f, 0.3f, 0.25f));
        shimmer.vibratoHz = 7.0f;
        shimmer.vibratoDepth = 0.02f;
        // Runs an octave above the shimmer (560 to 1760 against 280 to 880 Hz). It starts 0.05 s
        // later and holds 0.05 s less, so both end at 0.7 s.
        Tone over = Make(Wave::Triangle, 560.0f, 1760.0f, 0.12f, 0.05f, Held(0.15f, 0.25f, 0.25f));
        s.push_back({"respawn", Of({shimmer, over})});
    }
    return s;
}

// 16 beats at 72 a minute over A minor, F, C and G: a soft pad, a bass on beats 1 and 3 and
// a few plucked notes of the pentatonic scale. Every note rings under a slow envelope, so the
// loop never has an edge.
platform::SoundRecipe MusicRecipe() {
    // A beat is about 0.833 s, which makes a bar 3.33 s and the loop 13.33 s.
    constexpr float beat = 60.0f / 72.0f;
    SoundRecipe r;
    r.loopSeconds = 16.0f * beat;
    const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}};  // from A4
    // One bass note per bar, in the order of the chords above: A, F, C, G.
    const int roots[4] = {-24, -28, -21, -26};
    for (int bar = 0; bar < 4; ++bar) {
        const float at = bar * 4.0f * beat;
        // Pads sound an octave below the table. They last 0.8 + 2.2 + 1.4 = 4.4 s, over a second
        // longer than a bar, so neighbouring chords blend.
        for (int n : chords[bar])
            r.tones.push_back(Make(Wave::Sine, Note(n - 12), Note(n - 12), 0.07f, at, Held(0.8f, 2.2f, 1.4f)));
        for (int b : {0, 2})
            r.tones.push_back(Make(Wave::Triangle, Note(roots[bar]), Note(roots[bar]), 0.16f, at + b * beat,
                                   Pluck(1.2f, 0.02f)));
    }
    // The melody: (beat, semitones from A4); a pentatonic line that falls back to A.
    const float melody[][2] = {{0.0f, 0},  {1.5f, 3},  {3.0f, 7},  {4.5f, 5},  {6.0f, 3},  {7.0f, 0},
                               {8.0f, 7},  {9.5f, 10}, {11.0f, 7}, {12.5f, 5}, {13.5f, 3}, {14.5f, 0}};
    // The last note starts at 14.5 beats, about 12.1 s, and fades by 13.0 s, ahead of the loop's
    // end. The semitones are whole numbers, so the casts lose nothing.
    for (const auto& [b, n] : melody)
        r.tones.push_back(Make(Wave::Triangle, Note(static_cast<int>(n)), Note(static_cast<int>(n)), 0.09f, b * beat,
                               Pluck(0.9f, 0.01f)));
    return r;
}

// Recipes are rendered at the service's own rate, kRate.
void AddGameSounds(platform::AudioService& audio) {
    const auto start = std::chrono::steady_clock::now();
    for (GameSound& s : GameSoundRecipes())
        audio.Add(s.name, platform::Render(s.recipe, platform::AudioService::kRate), s.rises, s.minGap);
    audio.AddMusic(kMusicName, platform::Render(MusicRecipe(), platform::AudioService::kRate));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char line[96];
    std::snprintf(line, sizeof line, "%zu sounds and the music rendered in %.1f ms", audio.Names().size(), ms);
    platform::DebugLog().Write("AUDIO", line);
}

}  // namespace content
