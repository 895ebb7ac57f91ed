// The process-wide publish/subscribe bus of game happenings, keyed by event type. Publishing
// is synchronous and re-entrant; a listener added during a publish of its type is first
// called by the next one. The bootstrap's Reset clears it, so a reloaded scene never hears
// the old scene's listeners.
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
        return Events[type].Subscribe(object, method);
    }
    template <class T>
    static void Unsubscribe(InteractionEventType type, T* object, void (T::*method)(const IEventData*)) {
        const auto it = Events.find(type);
        if (it != Events.end()) it->second.Unsubscribe(object, method);
    }
    // The payload belongs to the publisher; listeners read it during the call only.
    static void Publish(InteractionEventType type, const IEventData* eventData = nullptr);
    static void Clear();

    static inline std::map<InteractionEventType, Listener> Events;
};

}  // namespace Source::Scripts::Systems::Event_System
