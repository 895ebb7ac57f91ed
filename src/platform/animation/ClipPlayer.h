// A simple player of named clips (a door's swing, a ball picked up): plays one clip at a time
// from its start; a clip that does not loop ends after its length. State behaviours find it
// on their controller's object or an ancestor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace platform {

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // [Units: s] [Limit: >= 0]
    bool looping = false;
};

class ClipPlayer : public Component {
public:
    ClipPlayer() = default;
    ClipPlayer(const ClipPlayer& other) = default;

    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const;
    // Starts the clip from its beginning; false (and logged) when there is no such clip.
    bool Play(std::string_view name);
    void Stop() { playing_ = false; }

    // The clip played last, "" before any.
    const std::string& CurrentClip() const { return current_; }
    bool IsPlaying() const { return playing_; }
    // Seconds into the current clip.
    float Time() const { return time_; }

    void Update() override;

private:
    const AnimationClip* Find(std::string_view name) const;

    std::vector<AnimationClip> clips_;
    std::string current_;
    float length_ = 0.0f;
    float time_ = 0.0f;
    bool looping_ = false;
    bool playing_ = false;
};

}  // namespace platform
