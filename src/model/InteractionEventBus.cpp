/*
 * Keeps one listener list per event type in a static map and sends each call to the list of its
 * type.
 */
#include "model/InteractionEventBus.h"

namespace Source::Scripts::Systems::Event_System {

platform::ListenerHandle InteractionEventBus::Subscribe(InteractionEventType type,
                                                        std::function<void(const IEventData*)> listener) {
    // Creates the list on first use; Unsubscribe and Publish only look it up.
    return Events[type].Subscribe(std::move(listener));
}

void InteractionEventBus::Unsubscribe(InteractionEventType type, platform::ListenerHandle handle) {
    const auto it = Events.find(type);
    if (it != Events.end()) it->second.Unsubscribe(handle);
}

void InteractionEventBus::Publish(InteractionEventType type, const IEventData* eventData) {
    const auto it = Events.find(type);
    if (it != Events.end()) it->second.Invoke(eventData);
}

void InteractionEventBus::Clear() {
    // Empties the lists but keeps the map entries in place.
    for (auto& [type, listeners] : Events) listeners.Clear();
}

}  // namespace Source::Scripts::Systems::Event_System
