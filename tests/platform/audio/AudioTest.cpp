/*
 * Sound is checked here as numbers. Recipes are rendered to sample buffers whose length, pitch and
 * peaks are measured, flat buffers are mixed so that an output sample is a plain sum of levels
 * times gains, and the service is asked for sounds by name while the test sets the clock by hand.
 * No device takes part: the tests call the mixer themselves, and a sample count stands for time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

using namespace platform;

namespace {

constexpr int kRate = 8000;

Tone Beep(Wave wave, float hz, float gain, float delay, Envelope e) {
    Tone t;
    t.wave = wave;
    t.startHz = t.endHz = hz;
    t.gain = gain;
    t.delay = delay;
    t.envelope = e;
    return t;
}

// Rising zero crossings between two times: the pitch in Hz over that stretch.
float Pitch(const SoundBuffer& b, float from, float to) {
    // One rising crossing per cycle, so this suits steady tones and not noise. For 400 Hz between
    // 0.02 and 0.2 s it counts about 72, and 72 / 0.18 = 400. One crossing more or less moves the
    // result by 5.6 Hz, so callers need a tolerance.
    int crossings = 0;
    const auto first = static_cast<std::size_t>(from * b.rate), last = static_cast<std::size_t>(to * b.rate);
    for (std::size_t i = first + 1; i < last; ++i)
        if (b.samples[i - 1] < 0.0f && b.samples[i] >= 0.0f) ++crossings;
    return static_cast<float>(crossings) / (to - from);
}

// A buffer of `n` samples all at `level`.
SoundBuffer Flat(float level, std::size_t n) {
    SoundBuffer b;
    b.rate = kRate;
    b.samples.assign(n, level);
    // Peaks are worked out from the samples, so this has to follow the fill.
    b.MeasurePeaks();
    return b;
}

}  // namespace

TEST(Synth, EnvelopesShapeEachToneAndTheSoundLastsUntilItsLastToneEnds) {
    // The fourth value is the sustain level, the others are times: 0.1 + 0.05 + 0.1 + 0.2 + 0.05 =
    // 0.5 s. At 0.2 s the fall from 1 to 0.5 is half done, giving 0.75; at 0.475 s the release is
    // half done, giving 0.25.
    const Envelope e{0.1f, 0.05f, 0.1f, 0.5f, 0.2f, 0.05f};
    EXPECT_FLOAT_EQ(e.Length(), 0.5f);
    const std::vector<std::pair<float, float>> cases = {
        {-0.01f, 0.0f}, {0.05f, 0.5f}, {0.12f, 1.0f}, {0.2f, 0.75f}, {0.3f, 0.5f}, {0.475f, 0.25f}, {0.6f, 0.0f}};
    for (const auto& [t, gain] : cases) EXPECT_NEAR(e.At(t), gain, 1e-4f) << "at " << t;

    SoundRecipe r;
    // The first tone ends at 0.31 s, before the second starts at 0.32 s, so their gains never add.
    // The second lasts 0.41 s, which puts the end at 0.73 s.
    r.tones = {Beep(Wave::Sine, 400.0f, 0.5f, 0.0f, {0.01f, 0.2f, 0.1f, 0.0f, 0.0f, 0.0f}),
               Beep(Wave::Square, 200.0f, 0.3f, 0.32f, {0.01f, 0.3f, 0.1f, 0.0f, 0.0f, 0.0f})};
    const SoundBuffer b = Render(r, kRate);
    EXPECT_EQ(b.samples.size(), static_cast<std::size_t>(std::lround(0.73f * kRate)));
    EXPECT_FLOAT_EQ(b.Seconds(), r.Seconds());
    EXPECT_NEAR(b.Peak(), 0.5f, 0.01f) << "one after the other";
    EXPECT_NEAR(Pitch(b, 0.02f, 0.2f), 400.0f, 15.0f);
    EXPECT_NEAR(Pitch(b, 0.35f, 0.6f), 200.0f, 10.0f);
    // Rounded up, so a last block that is only partly filled has a peak too.
    EXPECT_EQ(b.blockPeaks.size(), (b.samples.size() + SoundBuffer::kBlock - 1) / SoundBuffer::kBlock);
    EXPECT_EQ(b.LevelAt(b.samples.size() + SoundBuffer::kBlock), 0.0f);
}

TEST(Synth, AGlideEndsAtItsEndPitchNoiseRepeatsForItsSeedAndALoopRingsOnAtItsStart) {
    Tone glide = Beep(Wave::Sine, 200.0f, 0.5f, 0.0f, {0.001f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f});
    glide.endHz = 800.0f;
    const SoundBuffer up = Render(SoundRecipe{{glide}, 0.0f}, 16000);
    // 200 * 4^0.05 is about 214, the pitch halfway through the first tenth if the glide rises by
    // equal ratios. The tolerance would also admit a straight-line rise, about 230, so this pins
    // the ends of the glide and not its curve.
    EXPECT_NEAR(Pitch(up, 0.0f, 0.1f), 214.0f, 25.0f);
    EXPECT_NEAR(Pitch(up, 0.9f, 1.0f), 760.0f, 50.0f);

    const SoundRecipe hiss{{Beep(Wave::Noise, 4000.0f, 0.4f, 0.0f, {0.0f, 0.1f, 0.0f, 1.0f, 0.0f, 0.0f})}, 0.0f};
    EXPECT_EQ(Render(hiss, kRate, 7).samples, Render(hiss, kRate, 7).samples);
    EXPECT_NE(Render(hiss, kRate, 7).samples, Render(hiss, kRate, 8).samples);
    EXPECT_LE(Render(hiss, kRate).Peak(), 0.4f);

    // A one-second loop whose tone starts at 0.8 s and rings for 0.4 s: its last 0.2 s sound at
    // the start, and nothing is cut off.
    const SoundRecipe loop{{Beep(Wave::Sine, 100.0f, 0.5f, 0.8f, {0.0f, 0.4f, 0.0f, 1.0f, 0.0f, 0.0f})}, 1.0f};
    const SoundBuffer l = Render(loop, kRate);
    ASSERT_EQ(l.samples.size(), static_cast<std::size_t>(kRate));
    EXPECT_GT(*std::max_element(l.samples.begin(), l.samples.begin() + kRate / 10), 0.3f);
    // From 0.5 to 0.7 s nothing sounds: the wrapped tail is over at 0.2 s and the tone starts at
    // 0.8 s.
    EXPECT_EQ(*std::max_element(l.samples.begin() + kRate / 2, l.samples.begin() + kRate * 7 / 10), 0.0f);
}

TEST(Mixer, AtMostTheLimitPlayAndANewVoiceTakesThePlaceOfTheQuietestOldestOne) {
    const SoundBuffer loud = Flat(0.5f, 4000), soft = Flat(0.1f, 4000), softer = Flat(0.05f, 4000);
    Mixer mixer(kRate, 3);
    mixer.Play(soft, 1.0f, 1.0f);
    mixer.Play(loud, 1.0f, 1.0f);
    mixer.Play(softer, 1.0f, 1.0f);
    mixer.Play(loud, 1.0f, 1.0f);
    EXPECT_EQ(mixer.Playing(), (std::vector<const SoundBuffer*>{&soft, &loud, &loud})) << "the quietest went";
    mixer.Play(soft, 1.0f, 1.0f);
    EXPECT_EQ(mixer.Playing(), (std::vector<const SoundBuffer*>{&loud, &loud, &soft}))
        << "of two equally quiet, the older went";
    // Its loudness is 0.5 * 0.1 = 0.05, below all three playing voices, yet it still gets a place:
    // the soft voice at 0.1 goes, not the newcomer.
    mixer.Play(loud, 0.1f, 1.0f);
    EXPECT_EQ(mixer.Playing(), (std::vector<const SoundBuffer*>{&loud, &loud, &loud})) << "the gain counts";

    std::vector<float> out(100);
    mixer.Mix(out.data(), 100);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "0.5 + 0.5 + 0.05, held at full scale";
    mixer.SoundVolume(0.5f);
    mixer.Mix(out.data(), 100);
    // Volume is applied before the limit: 1.05 * 0.5 = 0.525, where halving the limited sum would
    // give 0.5.
    EXPECT_FLOAT_EQ(out[0], 0.525f);
    std::vector<float> rest(8000);
    mixer.Mix(rest.data(), 8000);
    EXPECT_TRUE(mixer.Playing().empty()) << "each voice ends with its sound";
    EXPECT_EQ(rest.back(), 0.0f);

    // Twice the pitch plays twice as fast.
    mixer.Play(loud, 1.0f, 2.0f);
    // 4000 samples at double pitch last 2000 output samples, so the voice is alive after 1999 and
    // gone after 2001.
    mixer.Mix(rest.data(), 1999);
    EXPECT_EQ(mixer.Playing().size(), 1u);
    mixer.Mix(rest.data(), 2);
    EXPECT_TRUE(mixer.Playing().empty());
}

TEST(Mixer, TheMusicLoopsAndItsVolumeEasesSoATurnOffNeverClicks) {
    const SoundBuffer music = Flat(0.4f, 3000);
    Mixer mixer(kRate);
    mixer.Music(&music);
    std::vector<float> out(kRate);
    mixer.Mix(out.data(), kRate);
    EXPECT_LT(out[0], 0.01f) << "it eases in";
    EXPECT_FLOAT_EQ(out.back(), 0.4f) << "looped past its 3000 samples";
    mixer.MusicVolume(0.0f);
    mixer.Mix(out.data(), kRate);
    EXPECT_GT(out[0], 0.39f);
    // With steps of at most 0.001, the fall from 0.4 takes at least 400 samples, or 50 ms.
    // Stopping at the first failure avoids thousands of messages.
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(std::abs(out[i] - out[i - 1]), 0.001f) << i;
    EXPECT_EQ(out.back(), 0.0f);
    // Full volume again, so the silence below comes from having no music.
    mixer.MusicVolume(1.0f);
    mixer.Music(nullptr);
    mixer.Mix(out.data(), kRate);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

TEST(AudioService, RecordsWhatPlaysWhileSoundIsOnAndRaisesARunOfARisingSound) {
    Time clock;
    AudioService audio(clock);
    audio.Add("coin", Flat(0.3f, 100), true);
    audio.Add("door", Flat(0.3f, 100), false, 2.0f);
    audio.Add("hit", Flat(0.3f, 100));
    std::vector<std::string> logged;
    auto handle = DebugLog().LineWritten.Subscribe([&](std::string_view line) { logged.emplace_back(line); });

    audio.Play("hit");
    EXPECT_NEAR(audio.LastPitch(), 1.0f, AudioService::kPitchVariation);
    std::vector<float> pitches;
    for (int i = 0; i < 15; ++i) {
        audio.Play("hit");
        pitches.push_back(audio.LastPitch());
    }
    EXPECT_GT(*std::max_element(pitches.begin(), pitches.end()) - *std::min_element(pitches.begin(), pitches.end()),
              0.01f)
        << "each play a little off";

    // Coins 0.5 s apart climb a semitone each, up to an octave; a pause starts again.
    const std::vector<std::pair<double, float>> coins = {
        {10.0, 1.0f}, {10.5, 1.0595f}, {11.0, 1.1225f}, {12.0, 1.0f}, {12.3, 1.0595f}};
    for (const auto& [at, pitch] : coins) {
        clock.elapsed = at;
        audio.Play("coin");
        EXPECT_NEAR(audio.LastPitch(), pitch, 1e-3f) << "at " << at;
    }
    // The run already stands one semitone up, so without a cap these 20 would take it to 21; it
    // stays at 12, twice the pitch.
    for (int i = 0; i < 20; ++i) {
        clock.elapsed += 0.1;
        audio.Play("coin");
    }
    EXPECT_NEAR(audio.LastPitch(), 2.0f, 1e-4f) << "an octave at most";

    clock.elapsed = 20.0;
    audio.Play("door");
    clock.elapsed = 21.0;
    audio.Play("door");  // too soon after the last
    // 2.5 s after the last door that played, but only 1.5 s after the refused one, so a refused
    // play does not restart the two-second wait.
    clock.elapsed = 22.5;
    audio.Play("door");
    EXPECT_EQ(std::count(audio.Played().begin(), audio.Played().end(), "door"), 2);

    const std::size_t before = audio.Played().size();
    audio.SoundOn(false);
    audio.Play("hit");
    EXPECT_EQ(audio.Played().size(), before) << "silent, so not played";
    audio.SoundOn(true);
    audio.Play("bell");
    audio.Play("bell");
    EXPECT_EQ(audio.Played().size(), before) << "no such sound";
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& l) { return l.find("no sound named 'bell'") != std::string::npos; }),
              1);
    handle.Reset();

    EXPECT_TRUE(audio.GetMixer().Playing().empty()) << "nothing is mixed without a device";
    audio.Attach(true);
    audio.Play("hit");
    // Just the new sound: plays recorded before attaching are not made up for.
    EXPECT_EQ(audio.GetMixer().Playing().size(), 1u);
}
