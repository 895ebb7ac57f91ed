// The animation state of a character: float, bool and trigger parameters the game sets (by
// name, or by the id StringToHash gives once for a name) and the renderer reads, and named
// states with behaviours told when a state is entered. A trigger stays set until consumed
// once, by the renderer starting the move or by a test. Parameters are declared by the
// content; using one that was not is logged ("ANIM: ...") once and ignored. Disabled, the
// controller keeps its parameters and the renderer stops animating from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/animation/StateBehaviour.h"

namespace platform {

class AnimationController : public Component {
public:
    enum class Kind { Float, Bool, Trigger };

    AnimationController() = default;
    AnimationController(const AnimationController& other);

    // A stable id for a name (32-bit FNV-1a): the same in every run and on every machine.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return static_cast<int>(h);
    }

    // Declaring returns the parameter's id.
    int AddFloat(std::string_view name, float initial = 0.0f);
    int AddBool(std::string_view name, bool initial = false);
    int AddTrigger(std::string_view name);
    bool HasParameter(int id, Kind kind) const;

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int id) const;
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
    // True once per SetTrigger (however many came before): clears it.
    bool ConsumeTrigger(int id);
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }
    // How many times the trigger was set since the start, consumed or not.
    int TriggerCount(int id) const;
    int TriggerCount(std::string_view name) const { return TriggerCount(StringToHash(name)); }

    void AddState(std::string_view name);
    // Attaches a behaviour to a state (declared first); returns it.
    template <class T, class... Args>
    T& AddBehaviour(std::string_view state, Args&&... args);
    // The state entered when the controller starts; none when empty.
    void DefaultState(std::string_view name) { defaultState_ = name; }
    // Enters the state (again, if it is the current one) and tells its behaviours; false and
    // logged for a state that does not exist.
    bool Play(std::string_view state);
    const std::string& CurrentState() const { return current_; }

    void Start() override;

    // Listed in the scene while enabled: the window poses its character every frame.
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Parameter {
        int id;
        std::string name;
        Kind kind;
        float number = 0.0f;
        bool flag = false;
        int count = 0;
    };
    using Copier = std::unique_ptr<StateBehaviour> (*)(const StateBehaviour&);
    struct Attached {
        std::unique_ptr<StateBehaviour> behaviour;
        Copier copy;
    };
    struct State {
        std::string name;
        std::vector<Attached> behaviours;
    };

    Parameter& Add(std::string_view name, Kind kind);
    Parameter* Find(int id, Kind kind);
    const Parameter* Find(int id, Kind kind) const;
    void Complain(int id, Kind kind) const;
    State* FindState(std::string_view name);
    State& StateNamed(std::string_view name);  // added when missing
    void AttachBehaviour(std::string_view state, Attached attached);

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::string defaultState_;
    std::string current_;
    mutable std::vector<int> complainedAbout_;
};

template <class T, class... Args>
T& AnimationController::AddBehaviour(std::string_view state, Args&&... args) {
    static_assert(std::is_base_of_v<StateBehaviour, T>,
                  "AddBehaviour needs a StateBehaviour class");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& behaviour = *owned;
    AttachBehaviour(
        state, {std::move(owned), [](const StateBehaviour& b) -> std::unique_ptr<StateBehaviour> {
                    return std::make_unique<T>(static_cast<const T&>(b));
                }});
    return behaviour;
}

}  // namespace platform
