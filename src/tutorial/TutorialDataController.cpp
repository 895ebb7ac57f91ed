/*
 * Loads the completed nodes' keys from the preferences store and writes them back after each
 * completed node. The keys are held twice: the list keeps their order and is what gets saved, the
 * set answers HasKey(), so a change to one must be made to the other. Stored text that is
 * unreadable, or belongs to lost progress, is first kept aside and then overwritten with an empty
 * record.
 */
#include "tutorial/TutorialDataController.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "framework/BoundedTree.h"
#include "framework/SaveExtension.h"
#include "platform/Log.h"
#include "platform/services/PreferencesStore.h"

namespace Source::Scripts::Tutorial {

namespace {
// The record, nested no deeper than it is written: {"CompletedNodes": [keys]}.
constexpr int kRecordDepth = 2;
}  // namespace

// A key no node has any more is kept: it is harmless, and the progress of a tutorial whose
// nodes changed is not lost.
std::optional<TutorialData> TutorialDataController::Parse(const std::string& text, std::string& error) {
    const auto j = Corvane::ReadBoundedJson(text, {Corvane::TreeLimits::kMaxRecordBytes, kRecordDepth}, error);
    if (!j) {
        error = "it cannot be read: " + error;
        return std::nullopt;
    }
    if (!j->is_object()) {
        error = "it is not a record";
        return std::nullopt;
    }
    TutorialData d;
    const auto it = j->find("CompletedNodes");
    // A record without the list, such as {}, is valid and means no node is done; it is not kept
    // aside.
    if (it == j->end()) return d;
    if (!it->is_array()) {
        error = "CompletedNodes is not a list";
        return std::nullopt;
    }
    for (const auto& key : *it) {
        // One bad entry rejects the whole record: ["a", 3] gives an error, not a record holding
        // just "a".
        if (!key.is_string() || key.get_ref<const std::string&>().empty()) {
            error = "CompletedNodes holds something other than a node's key";
            return std::nullopt;
        }
        d.CompletedNodes.push_back(key.get<std::string>());
    }
    return d;
}

TutorialDataController::TutorialDataController(platform::PreferencesStore* store, bool progressLost) : store_(store) {
    if (store_ && store_->Has(saveKey)) {
        const std::string text = store_->Get(saveKey);
        std::string error;
        // Tested before parsing, so with progressLost even a readable record is set aside.
        if (progressLost) {
            const std::string backup = Corvane::SaveExtension::KeepAside(*store_, saveKey, text, "unreadable");
            loadProblem_ = "The tutorial's progress was kept under '" + backup +
                           "' with the unreadable saved progress, and the tutorial starts from the beginning.";
            platform::DebugLog().Write("SAVE", loadProblem_);
            // data is still empty here, so this overwrites the old keys; otherwise a later launch
            // with progressLost false could load them again.
            Save();
        } else if (auto parsed = Parse(text, error)) {
            data = std::move(*parsed);
        } else {
            const std::string backup = Corvane::SaveExtension::KeepAside(*store_, saveKey, text, "unreadable");
            loadProblem_ = "The tutorial's progress could not be read (" + error + "). It was kept under '" + backup +
                           "' and the tutorial starts from the beginning.";
            platform::DebugLog().Write("SAVE", loadProblem_);
            // The fresh record replaces the unreadable one, so the next launch does not copy it again.
            Save();
        }
    }
    // Built after every branch, so it matches whatever was loaded, and is empty on a fresh start.
    nodesMap = std::set<std::string>(data.CompletedNodes.begin(), data.CompletedNodes.end());
}

void TutorialDataController::CompleteNode(const std::string& key) {
    platform::DebugLog().Write("Node with key: " + key + " completed");
    data.CompletedNodes.push_back(key);
    nodesMap.insert(key);
    Save();
}

// Clears memory only; the stored record stays as it was until the next Save().
void TutorialDataController::Reset() {
    data.CompletedNodes.clear();
    nodesMap.clear();
}

void TutorialDataController::Save() {
    if (store_) store_->Set(saveKey, nlohmann::json{{"CompletedNodes", data.CompletedNodes}}.dump());
}

}  // namespace Source::Scripts::Tutorial
