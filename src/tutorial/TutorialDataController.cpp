#include "tutorial/TutorialDataController.h"

#include <nlohmann/json.hpp>

#include "framework/SaveExtension.h"
#include "platform/Log.h"
#include "platform/services/PreferencesStore.h"

namespace Source::Scripts::Tutorial {

namespace {
// The record, or nothing when the text is not {"CompletedNodes": [strings]}.
std::optional<TutorialData> Parse(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    TutorialData d;
    const auto it = j.find("CompletedNodes");
    if (it == j.end()) return d;
    if (!it->is_array()) return std::nullopt;
    for (const auto& key : *it) {
        if (!key.is_string()) return std::nullopt;
        d.CompletedNodes.push_back(key.get<std::string>());
    }
    return d;
}
}  // namespace

TutorialDataController::TutorialDataController(platform::PreferencesStore* store) : store_(store) {
    if (store_ && store_->Has(saveKey)) {
        const std::string text = store_->Get(saveKey);
        if (auto parsed = Parse(text)) {
            data = std::move(*parsed);
        } else {
            const std::string backup = Corvane::SaveExtension::KeepAside(*store_, saveKey, text, "unreadable");
            loadProblem_ = "The tutorial's progress could not be read. It was kept under '" + backup +
                           "' and the tutorial starts from the beginning.";
            platform::DebugLog().Write("SAVE", loadProblem_);
            // The fresh record replaces the unreadable one, so the next launch does not copy it again.
            Save();
        }
    }
    nodesMap = std::set<std::string>(data.CompletedNodes.begin(), data.CompletedNodes.end());
}

void TutorialDataController::CompleteNode(const std::string& key) {
    platform::DebugLog().Write("Node with key: " + key + " completed");
    data.CompletedNodes.push_back(key);
    nodesMap.insert(key);
    Save();
}

void TutorialDataController::Reset() {
    data.CompletedNodes.clear();
    nodesMap.clear();
}

void TutorialDataController::Save() {
    if (store_) store_->Set(saveKey, nlohmann::json{{"CompletedNodes", data.CompletedNodes}}.dump());
}

}  // namespace Source::Scripts::Tutorial
