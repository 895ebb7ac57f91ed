/*
 * Computes a recipe's samples ahead of playing. Render sizes a silent buffer from the recipe's
 * length, AddTone sums each tone into it, and the block peaks are measured last, once the samples
 * are final. One noise generator runs through the tones in order, so reordering noise tones
 * changes how they sound.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Random.h"

namespace platform {

float SoundBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void SoundBuffer::MeasurePeaks() {
    // Rounds up so a part block gets its own peak: 513 samples make 2 blocks.
    blockPeaks.assign((samples.size() + kBlock - 1) / kBlock, 0.0f);
    for (std::size_t i = 0; i < samples.size(); ++i)
        blockPeaks[i / kBlock] = std::max(blockPeaks[i / kBlock], std::abs(samples[i]));
}

// Each stage's length is taken off t before the next test. A stage of zero length fails its test
// and so is never divided by. With the defaults, t = 0.055 is 0.05 into the 0.1 decay, giving 0.5.
float Envelope::At(float t) const {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    t -= attack;
    if (t < hold) return 1.0f;
    t -= hold;
    if (t < decay) return 1.0f + (sustain - 1.0f) * (t / decay);
    t -= decay;
    if (t < sustainTime) return sustain;
    t -= sustainTime;
    if (t < release) return sustain * (1.0f - t / release);
    return 0.0f;
}

float SoundRecipe::Seconds() const {
    // A loop's set length wins even when tones ring longer; AddTone wraps the rest.
    if (loopSeconds > 0.0f) return loopSeconds;
    float end = 0.0f;
    for (const Tone& t : tones) end = std::max(end, t.End());
    return end;
}

namespace {

// A sine by table: a start-up renders a couple of million samples, and a table lookup is
// several times cheaper than std::sin at no audible cost.
constexpr int kSineTable = 4096;

const std::vector<float>& SineTable() {
    static const std::vector<float> table = [] {
        // One entry more than the cycle needs, so interpolating from the last step has a
        // right-hand neighbour.
        std::vector<float> t(kSineTable + 1);
        for (int i = 0; i <= kSineTable; ++i) t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTable));
        return t;
    }();
    return table;
}

// cycles must lie in [0, 1), or the index leaves the table; both callers wrap it first.
float Sine(double cycles) {
    const double at = cycles * kSineTable;
    const auto i = static_cast<int>(at);
    const auto f = static_cast<float>(at - i);
    const std::vector<float>& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

float Oscillator(Wave wave, double phase, Random& noise) {
    const double p = phase - std::floor(phase);  // in cycles
    switch (wave) {
        case Wave::Sine: return Sine(p);
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
        case Wave::Noise: return noise.Range(-1.0f, 1.0f);
    }
    return 0.0f;
}

void AddTone(const Tone& tone, std::vector<float>& out, int rate, bool loop, Random& noise) {
    const float length = tone.envelope.Length();
    const auto first = static_cast<std::size_t>(std::lround(tone.delay * rate));
    const auto count = static_cast<std::size_t>(std::lround(length * rate));
    // The logarithm needs both pitches above zero. From 440 to 880 Hz the midpoint is about 622
    // Hz, equal in musical steps.
    const double glide = std::log(static_cast<double>(tone.endHz) / tone.startHz);
    // The glide as a steady ratio per sample: no exp() per sample.
    const double ratio = count > 0 ? std::exp(glide / static_cast<double>(count)) : 1.0;
    double base = tone.startHz;
    double phase = 0.0;
    // Noise is held for a period of its pitch, so its "pitch" colours it (low = rumble).
    float held = 0.0f;
    // Starts full so the first sample draws a value at once.
    double noisePhase = 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        double hz = base;
        base *= ratio;
        if (tone.vibratoHz > 0.0f)
            hz *= 1.0 + tone.vibratoDepth * Sine(std::fmod(static_cast<double>(tone.vibratoHz) * t, 1.0));
        float v = 0.0f;
        if (tone.wave == Wave::Noise) {
            noisePhase += hz / rate;
            if (noisePhase >= 1.0) {
                noisePhase -= std::floor(noisePhase);
                held = noise.Range(-1.0f, 1.0f);
            }
            v = held;
        } else {
            v = Oscillator(tone.wave, phase, noise);
            // Summed step by step rather than taken from t, so a glide or vibrato bends the pitch
            // without a jump in the wave.
            phase += hz / rate;
        }
        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!loop || out.empty()) return;
            at %= out.size();  // the tail rings on at the start
        }
        out[at] += v * tone.gain * tone.envelope.At(t);
    }
}

}  // namespace

SoundBuffer Render(const SoundRecipe& recipe, int rate, std::uint64_t noiseSeed) {
    SoundBuffer buffer;
    buffer.rate = rate;
    buffer.samples.assign(static_cast<std::size_t>(std::lround(recipe.Seconds() * rate)), 0.0f);
    Random noise(noiseSeed);
    for (const Tone& tone : recipe.tones) AddTone(tone, buffer.samples, rate, recipe.loopSeconds > 0.0f, noise);
    buffer.MeasurePeaks();
    return buffer;
}

}  // namespace platform
