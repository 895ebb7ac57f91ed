#include "model/GameData.h"

namespace Source::Scripts {

namespace {
// The analytics service is process-wide, as the publisher's service is.
std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}
}  // namespace

void GameData::Event(std::string_view name) {
    if (Sink()) Sink()(name);
}

void GameData::AnalyticsSink(std::function<void(std::string_view)> sink) { Sink() = std::move(sink); }

}  // namespace Source::Scripts
