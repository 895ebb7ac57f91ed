/*
 * Plays one clip at a time as a clock: Play looks the clip up by name and resets the time, and
 * Update adds the frame's time until a clip that doesn't loop reaches its length.
 */
#include "platform/animation/ClipPlayer.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace platform {

void ClipPlayer::AddClip(AnimationClip clip) { clips_.push_back(std::move(clip)); }

const AnimationClip* ClipPlayer::Find(std::string_view name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool ClipPlayer::HasClip(std::string_view name) const { return Find(name) != nullptr; }

bool ClipPlayer::Play(std::string_view name) {
    const AnimationClip* clip = Find(name);
    if (!clip) {
        DebugLog().Write("ANIM", Object().Name() + " has no clip '" + std::string(name) + "'");
        return false;
    }
    // Copied out of the clip, so Update doesn't depend on clips_, whose elements may move when a
    // clip is added.
    current_ = clip->name;
    length_ = clip->length;
    looping_ = clip->looping;
    time_ = 0.0f;
    playing_ = true;
    return true;
}

void ClipPlayer::Update() {
    if (!playing_) return;
    time_ += GetEngine().GetTime().deltaTime;
    // A looping clip's time is not wrapped: 2.5 s into a 1 s loop, Time() gives 2.5.
    if (looping_ || time_ < length_) return;
    time_ = length_;
    playing_ = false;
}

}  // namespace platform
