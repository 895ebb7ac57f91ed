/*
 * Links a component to the engine through the object it is attached to: Enabled pairs the enable
 * and disable hooks, while routines and tweens are started with that object as their owner.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"

namespace platform {

SceneNode& Component::Node() const { return object_->Node(); }
Scene& Component::GetScene() const { return object_->GetScene(); }
Engine& Component::GetEngine() const { return object_->GetScene().GetEngine(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->ActiveInHierarchy() && !object_->IsTemplate();
}

// The flag is recorded even if the object is inactive or not yet awoken, but then no hook runs.
void Component::Enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || !object_->ActiveInHierarchy() || !awoken_) return;
    if (on && !onEnableCalled_) {
        // Set before the hook, so a component that disables itself inside OnEnable still gets its
        // OnDisable.
        onEnableCalled_ = true;
        object_->GetScene().startsDue_ = true;
        OnEnable();
    } else if (!on && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_->ActiveInHierarchy()) {
        DebugLog().Write("ROUTINE", "cannot start a routine on inactive object " + object_->Name());
        return 0;
    }
    return GetEngine().Routines().Start(std::move(routine), *object_);
}

void Component::StopRoutine(RoutineHandle handle) { GetEngine().Routines().Stop(handle); }

Tween& Component::PlayTween(std::unique_ptr<Tween> tween) {
    return GetEngine().Tweens().Play(std::move(tween), *object_);
}

}  // namespace platform
