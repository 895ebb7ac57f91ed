// A small state machine over keyed states: it keeps the states in insertion order and
// announces leaving and entering; the states themselves listen and act.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/LogExtensions.h"
#include "platform/Event.h"

namespace Corvane {

template <class TKey, class TState>
class FSMProcessor {
public:
    TKey CurrentStateKey() const { return currentKey_; }
    TState* CurrentState() const { return current_; }

    platform::Event<TKey> OnStateEnter;
    platform::Event<TKey> OnStateExit;

    // A second state under a key already present is ignored.
    void AddState(TKey key, TState* state) {
        if (Find(key) == nullptr) states_.emplace_back(key, state);
    }

    TState* GetState(TKey key) const {
        TState* s = Find(key);
        if (!s) throw std::out_of_range("no game state has the id " + ToString(key));
        return s;
    }

    std::vector<TState*> GetAllStates() const {
        std::vector<TState*> out;
        for (const auto& [k, s] : states_) out.push_back(s);
        return out;
    }

    // Changing to the current key exits and enters it again.
    void ChangeState(TKey key) {
        if (current_) OnStateExit.Invoke(currentKey_);
        LogExtensions::Log("State changed to <color=orange>" + ToString(key) + "</color>");
        current_ = GetState(key);
        currentKey_ = key;
        OnStateEnter.Invoke(key);
    }

private:
    TState* Find(TKey key) const {
        for (const auto& [k, s] : states_)
            if (k == key) return s;
        return nullptr;
    }

    std::vector<std::pair<TKey, TState*>> states_;
    TKey currentKey_{};
    TState* current_ = nullptr;
};

}  // namespace Corvane
