/*
 * Works directly on the live session's map of listener lists. Subscribing creates the list for a
 * type, while publishing only looks it up.
 */
#include "model/InteractionEventBus.h"

#include "framework/SessionContext.h"

namespace Source::Scripts::Systems::Event_System {

std::map<InteractionEventType, InteractionEventBus::Listener>& InteractionEventBus::Events(const char* caller) {
    return Corvane::SessionContext::Current(caller).busEvents;
}

platform::Subscription InteractionEventBus::Subscribe(InteractionEventType type,
                                                      std::function<void(const IEventData*)> listener) {
    return Events("InteractionEventBus::Subscribe")[type].Subscribe(std::move(listener));
}

void InteractionEventBus::Publish(InteractionEventType type, const IEventData* eventData) {
    auto& events = Events("InteractionEventBus::Publish");
    const auto it = events.find(type);
    // A type nobody has subscribed to has no list, so publishing it does nothing and adds no
    // entry.
    if (it != events.end()) it->second.Invoke(eventData);
}

void InteractionEventBus::Clear() {
    // Empties the lists but keeps the map entries, so a list that Publish is using is not
    // destroyed.
    for (auto& [type, listeners] : Events("InteractionEventBus::Clear")) listeners.Clear();
}

}  // namespace Source::Scripts::Systems::Event_System
