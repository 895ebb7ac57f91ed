// Bases for scene components of which one may exist: a second one destroys its own object.
// Nothing in the game derives from them; they are kept for tools and later scenes.
#pragma once

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace Corvane {

template <class T>
class Singleton : public platform::Component {
public:
    static inline T* Instance = nullptr;

    void Awake() override {
        if (Instance && Instance != this) {
            GetScene().Destroy(Object());
            return;
        }
        Instance = static_cast<T*>(this);
        Registered();
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

protected:
    virtual void Registered() {}
};

template <class T>
class DontDestroySingleton : public Singleton<T> {
protected:
    void Registered() override { this->Object().DontDestroyOnLoad(); }
};

}  // namespace Corvane
