// The publish/subscribe bus of game happenings, keyed by event type. Its listener lists belong
// to the game session (SessionContext), so they end with the engine; without a live engine
// every call throws std::logic_error. Publishing is synchronous and re-entrant; a listener
// added during a publish of its type is first called by the next one. The bootstrap's Reset
// clears it, so a reloaded scene never hears the old scene's listeners.
#pragma once

#include <cstdint>
#include <map>

#include "model/EventData.h"
#include "platform/Event.h"

namespace Source::Scripts::Systems::Event_System {

enum class InteractionEventType : std::int32_t {
    Loot = 0,
    ZoneUnlock = 1,
    SpawnLoot = 2,
    DefeatEnemy = 3,
    PopUp = 4,
    SaleAnything = 5,
    ProductionUpgrade = 6,
    PlayerUpgrade = 7,
    CameraMove = 8,
    RankUp = 9,
};

class InteractionEventBus {
public:
    using Listener = platform::Event<const IEventData*>;

    // The listener stays while its subscription is held.
    static platform::Subscription Subscribe(InteractionEventType type,
                                            std::function<void(const IEventData*)> listener);
    template <class T>
    static platform::Subscription Subscribe(InteractionEventType type, T* object,
                                            void (T::*method)(const IEventData*)) {
        return Events("InteractionEventBus::Subscribe")[type].Subscribe(object, method);
    }
    template <class T>
    static void Unsubscribe(InteractionEventType type, T* object, void (T::*method)(const IEventData*)) {
        auto& events = Events("InteractionEventBus::Unsubscribe");
        const auto it = events.find(type);
        if (it != events.end()) it->second.Unsubscribe(object, method);
    }
    // The payload belongs to the publisher; listeners read it during the call only.
    static void Publish(InteractionEventType type, const IEventData* eventData = nullptr);
    static void Clear();

    // The live session's lists, one per type that was subscribed to.
    static std::map<InteractionEventType, Listener>& Events(const char* caller = "InteractionEventBus::Events");
};

}  // namespace Source::Scripts::Systems::Event_System
