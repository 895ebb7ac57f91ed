// A timeline of tweens and callbacks. Append places after everything so far, Join alongside
// the last appended tween, Insert at a given time. The sequence's own clock is linear; each
// tween in it keeps its ease and begins (captures its start value) when the clock reaches it.
#pragma once

#include <functional>
#include <vector>

#include "platform/Tween.h"

namespace platform {

class Sequence : public Tween {
public:
    Sequence() : Tween(0.0f, nullptr, nullptr) { ease_ = Ease::Linear; }

    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float at, TweenPtr tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
    Sequence& AppendInterval(float seconds);

    bool Involves(const void* target, const SceneObject* object) const override;

protected:
    void Apply(float p, float t) override;

private:
    struct Item {
        float start;
        TweenPtr tween;
        std::function<void()> callback;
        bool done = false;
    };

    void Add(float at, TweenPtr tween, std::function<void()> callback);

    std::vector<Item> items_;
    float lastStart_ = 0.0f;
};

}  // namespace platform
