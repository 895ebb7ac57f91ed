/*
 * Builds a timeline sorted by start time and plays it by advancing nested tweens and firing
 * callbacks as the clock passes them. Building calls extend `duration_`, which the base class then
 * uses to turn elapsed time into the progress passed to `Apply`.
 */
#include "platform/Sequence.h"

#include <algorithm>

namespace platform {

namespace {
constexpr float kSlack = 1e-5f;
}

void Sequence::Add(float at, TweenPtr tween, std::function<void()> callback) {
    const float end = at + (tween ? tween->Duration() : 0.0f);
    duration_ = std::max(duration_, end);
    // Kept sorted by start time; equal starts keep the order they were added in.
    const auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                      [](float t, const Item& i) { return t < i.start; });
    items_.insert(pos, Item{at, std::move(tween), std::move(callback)});
}

Sequence& Sequence::Append(TweenPtr tween) {
    // Read before `Add` extends the duration. After appending 2 s and then 1 s, `lastStart_` is 2
    // and the duration 3; joining 1.5 s then starts at 2 and extends the duration to 3.5.
    lastStart_ = duration_;
    Add(duration_, std::move(tween), nullptr);
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    Add(lastStart_, std::move(tween), nullptr);
    return *this;
}

Sequence& Sequence::Insert(float at, TweenPtr tween) {
    Add(std::max(at, 0.0f), std::move(tween), nullptr);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Add(duration_, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    Add(std::max(at, 0.0f), nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    duration_ += std::max(seconds, 0.0f);
    return *this;
}

bool Sequence::Involves(const void* target, const SceneObject* object) const {
    if (Tween::Involves(target, object)) return true;
    for (const auto& i : items_)
        if (i.tween && i.tween->Involves(target, object)) return true;
    return false;
}

void Sequence::Apply(float, float t) {
    // Uses linear progress, so an ease set on the sequence itself does not bend its timeline.
    const float now = t * duration_;
    for (std::size_t k = 0; k < items_.size(); ++k) {
        Item& i = items_[k];
        if (i.done) continue;
        // Items are sorted by start, so no later one can be due either.
        if (now + kSlack < i.start) break;
        if (i.tween) {
            // Passes only the time the tween still lacks: at 2.5 s, a tween started at 2 with 0.3
            // s elapsed gets 0.2. The clamp keeps slack or rounding from moving it backwards.
            i.tween->Advance(std::max(0.0f, (now - i.start) - i.tween->Elapsed()));
            i.done = i.tween->IsComplete();
        } else {
            i.done = true;
            if (i.callback) i.callback();
        }
        if (IsKilled()) return;  // a callback stopped this sequence
    }
}

}  // namespace platform
