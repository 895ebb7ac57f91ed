/*
 * Steps the live tweens in play order and lets tween code play or kill others meanwhile. Killing
 * only marks a tween; Advance removes marked and finished ones after its loop, then takes in those
 * that Play set aside in incoming_. The queries read both lists, so a waiting tween counts too.
 */
#include "platform/TweenManager.h"

#include <algorithm>

namespace platform {

Tween& TweenManager::Play(TweenPtr tween, SceneObject& owner) {
    Tween& t = *tween;
    // Raised before use, so the first id is 1.
    t.id_ = ++nextId_;
    t.owner_ = &owner;
    (advancing_ ? incoming_ : active_).push_back(std::move(tween));
    return t;
}

void TweenManager::Kill(TweenId id) {
    for (auto* list : {&active_, &incoming_})
        for (auto& t : *list)
            if (t->Id() == id) t->Kill();
}

void TweenManager::KillTarget(const void* target) {
    if (!target) return;
    for (auto* list : {&active_, &incoming_})
        for (auto& t : *list)
            if (!t->IsComplete() && t->Involves(target, nullptr)) t->Kill();
}

void TweenManager::KillInvolving(const SceneObject& object) {
    for (auto* list : {&active_, &incoming_})
        for (auto& t : *list)
            if (t->Involves(nullptr, &object)) t->Kill();
}

bool TweenManager::IsTweening(const void* target) const {
    for (const auto* list : {&active_, &incoming_})
        for (const auto& t : *list)
            if (!t->IsKilled() && !t->IsComplete() && t->Involves(target, nullptr)) return true;
    return false;
}

void TweenManager::Clear() {
    for (auto* list : {&active_, &incoming_})
        for (auto& t : *list) t->Kill();
    // During a pass Advance is still indexing active_, so the lists stay as they are and the marks
    // alone make it drop the tweens.
    if (!advancing_) {
        active_.clear();
        incoming_.clear();
    }
}

void TweenManager::Advance(float dt) {
    advancing_ = true;
    for (std::size_t i = 0; i < active_.size(); ++i) active_[i]->Advance(dt);
    advancing_ = false;
    // Runs before the newcomers join, so they end up behind the survivors and play order holds.
    std::erase_if(active_, [](const TweenPtr& t) { return t->IsKilled() || t->IsComplete(); });
    for (auto& t : incoming_)
        if (!t->IsKilled()) active_.push_back(std::move(t));
    incoming_.clear();
}

std::size_t TweenManager::Count() const {
    std::size_t n = 0;
    for (const auto* list : {&active_, &incoming_})
        for (const auto& t : *list) n += (!t->IsKilled() && !t->IsComplete()) ? 1 : 0;
    return n;
}

}  // namespace platform
