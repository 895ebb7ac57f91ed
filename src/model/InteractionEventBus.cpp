#include "model/InteractionEventBus.h"

namespace Source::Scripts::Systems::Event_System {

platform::Subscription InteractionEventBus::Subscribe(InteractionEventType type,
                                                      std::function<void(const IEventData*)> listener) {
    return Events[type].Subscribe(std::move(listener));
}

void InteractionEventBus::Publish(InteractionEventType type, const IEventData* eventData) {
    const auto it = Events.find(type);
    if (it != Events.end()) it->second.Invoke(eventData);
}

void InteractionEventBus::Clear() {
    for (auto& [type, listeners] : Events) listeners.Clear();
}

}  // namespace Source::Scripts::Systems::Event_System
