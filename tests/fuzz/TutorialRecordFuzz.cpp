// The tutorial's record as the start-up reads it: no text may crash, hang or throw, and a
// record that loads must save and load back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "tutorial/TutorialDataController.h"

using Source::Scripts::Tutorial::TutorialDataController;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto record = TutorialDataController::Parse(text, error);
    if (!record) {
        if (error.empty()) std::abort();
        return 0;
    }
    // What Save writes for it.
    const std::string saved = nlohmann::json{{"CompletedNodes", record->CompletedNodes}}.dump();
    const auto again = TutorialDataController::Parse(saved, error);
    if (!again || again->CompletedNodes != record->CompletedNodes) std::abort();
    return 0;
}
