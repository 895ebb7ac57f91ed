/*
 * Keeps parameters and states in plain vectors searched from the front: parameters by hashed id
 * and kind, states by name. Setters log an undeclared parameter through Complain, while getters
 * quietly give zero or false. Play is the one way into a state: it records the name and then tells
 * the state's behaviours, which may call back into the controller. Start uses it for the default
 * state.
 */
#include "platform/animation/AnimationController.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace platform {

namespace {
const char* KindName(AnimationController::Kind kind) {
    switch (kind) {
        case AnimationController::Kind::Float: return "float";
        case AnimationController::Kind::Bool: return "bool";
        case AnimationController::Kind::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum.
    return "?";
}
}  // namespace

// The states are rebuilt one by one because a unique_ptr can't be copied; each behaviour is cloned
// by the copier AddBehaviour stored with it, which knows the concrete class. complainedAbout_ is
// left out, so a clone logs its own missing parameters. current_ is carried over without telling
// any behaviour.
AnimationController::AnimationController(const AnimationController& other)
    : Component(other),
      parameters_(other.parameters_),
      defaultState_(other.defaultState_),
      current_(other.current_) {
    for (const State& s : other.states_) {
        State copy{s.name, {}};
        for (const Attached& a : s.behaviours)
            copy.behaviours.push_back({a.copy(*a.behaviour), a.copy});
        states_.push_back(std::move(copy));
    }
}

// Declaring a name again changes its kind but keeps its number, flag and count until the caller
// overwrites them. The reference returned lasts only until the next parameter is added, as the
// vector may move its elements.
AnimationController::Parameter& AnimationController::Add(std::string_view name, Kind kind) {
    const int id = StringToHash(name);
    for (Parameter& p : parameters_) {
        if (p.id != id) continue;
        assert(p.name == name && "two animation parameter names give the same id; rename one");
        p.kind = kind;
        return p;
    }
    return parameters_.emplace_back(Parameter{id, std::string(name), kind});
}

int AnimationController::AddFloat(std::string_view name, float initial) {
    Parameter& p = Add(name, Kind::Float);
    p.number = initial;
    return p.id;
}

int AnimationController::AddBool(std::string_view name, bool initial) {
    Parameter& p = Add(name, Kind::Bool);
    p.flag = initial;
    return p.id;
}

int AnimationController::AddTrigger(std::string_view name) { return Add(name, Kind::Trigger).id; }

bool AnimationController::HasParameter(int id, Kind kind) const {
    return Find(id, kind) != nullptr;
}

AnimationController::Parameter* AnimationController::Find(int id, Kind kind) {
    for (Parameter& p : parameters_)
        if (p.id == id && p.kind == kind) return &p;
    return nullptr;
}

const AnimationController::Parameter* AnimationController::Find(int id, Kind kind) const {
    // The other Find only reads, so the cast just lends its loop to const callers.
    return const_cast<AnimationController*>(this)->Find(id, kind);
}

// Remembers the id without the kind: an id reported as a missing float is not reported again as a
// missing bool. A parameter that exists with another kind also ends up here, since Find must match
// both.
void AnimationController::Complain(int id, Kind kind) const {
    if (std::find(complainedAbout_.begin(), complainedAbout_.end(), id) != complainedAbout_.end())
        return;
    complainedAbout_.push_back(id);
    DebugLog().Write("ANIM", Object().Name() + " has no " + KindName(kind) + " parameter with id " +
                                 std::to_string(id));
}

void AnimationController::SetFloat(int id, float value) {
    if (Parameter* p = Find(id, Kind::Float))
        p->number = value;
    else
        Complain(id, Kind::Float);
}

float AnimationController::GetFloat(int id) const {
    const Parameter* p = Find(id, Kind::Float);
    return p ? p->number : 0.0f;
}

void AnimationController::SetBool(int id, bool value) {
    if (Parameter* p = Find(id, Kind::Bool))
        p->flag = value;
    else
        Complain(id, Kind::Bool);
}

bool AnimationController::GetBool(int id) const {
    const Parameter* p = Find(id, Kind::Bool);
    return p && p->flag;
}

// Sets before a consume merge in the flag but not in the count: after three calls ConsumeTrigger
// gives true once, then false, and TriggerCount gives 3.
void AnimationController::SetTrigger(int id) {
    Parameter* p = Find(id, Kind::Trigger);
    if (!p) return Complain(id, Kind::Trigger);
    p->flag = true;
    ++p->count;
}

// The count stays, so a reset trigger still shows in TriggerCount.
void AnimationController::ResetTrigger(int id) {
    if (Parameter* p = Find(id, Kind::Trigger)) p->flag = false;
}

bool AnimationController::IsTriggerSet(int id) const {
    const Parameter* p = Find(id, Kind::Trigger);
    return p && p->flag;
}

bool AnimationController::ConsumeTrigger(int id) {
    Parameter* p = Find(id, Kind::Trigger);
    if (!p || !p->flag) return false;
    p->flag = false;
    return true;
}

int AnimationController::TriggerCount(int id) const {
    const Parameter* p = Find(id, Kind::Trigger);
    return p ? p->count : 0;
}

void AnimationController::AddState(std::string_view name) { StateNamed(name); }

// The reference is into states_, so adding another state may leave it dangling; use it at once, as
// AttachBehaviour does.
AnimationController::State& AnimationController::StateNamed(std::string_view name) {
    if (State* s = FindState(name)) return *s;
    return states_.emplace_back(State{std::string(name), {}});
}

AnimationController::State* AnimationController::FindState(std::string_view name) {
    for (State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void AnimationController::AttachBehaviour(std::string_view state, Attached attached) {
    StateNamed(state).behaviours.push_back(std::move(attached));
}

bool AnimationController::Play(std::string_view name) {
    const auto it = std::find_if(states_.begin(), states_.end(),
                                 [name](const State& s) { return s.name == name; });
    if (it == states_.end()) {
        DebugLog().Write("ANIM",
                         Object().Name() + " has no state '" + std::string(name) + "' to play");
        return false;
    }
    const std::size_t index = static_cast<std::size_t>(it - states_.begin());
    current_ = it->name;
    // A copy, because a behaviour that plays another state changes current_ in mid-loop. If the
    // first of A's two behaviours plays B, B's behaviours all run first, then A's second is still
    // told "A", while CurrentState() stays "B".
    const std::string entered = current_;
    // By index: a behaviour may add states or behaviours, or play another state.
    for (std::size_t i = 0; i < states_[index].behaviours.size(); ++i)
        states_[index].behaviours[i].behaviour->OnStateEnter(*this, entered);
    return true;
}

// With no default state nothing is entered, and a clone keeps the current_ copied from its
// template.
void AnimationController::Start() {
    if (!defaultState_.empty()) Play(defaultState_);
}

void AnimationController::OnEnable() { GetScene().Track(*this, true); }
void AnimationController::OnDisable() { GetScene().Track(*this, false); }

}  // namespace platform
