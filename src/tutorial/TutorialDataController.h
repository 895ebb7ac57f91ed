// The tutorial's saved progress: the keys of the completed nodes, as compact JSON under
// "TutorialDataController" in the preferences store. Text that cannot be read (malformed, over
// 1 MB, nested deeper than the record, a key that is not a non-empty string) is kept aside once,
// replaced by the fresh record, and the tutorial starts from the beginning; so is a readable
// record whose player record was unreadable.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {
class PreferencesStore;
}

namespace Source::Scripts::Tutorial {

struct TutorialData {
    std::vector<std::string> CompletedNodes;
};

class TutorialDataController {
public:
    static constexpr const char* saveKey = "TutorialDataController";

    // Loads from the store; with no store the progress lives for this run only. With
    // progressLost (the player's record was unreadable and the game starts from the
    // beginning), a stored record is kept aside as well and the tutorial starts anew.
    explicit TutorialDataController(platform::PreferencesStore* store, bool progressLost = false);

    // The record the text holds, or nothing (with the reason) when it is not
    // {"CompletedNodes": [keys]} within the limits above.
    static std::optional<TutorialData> Parse(const std::string& text, std::string& error);

    const std::vector<std::string>& CompletedNodes() const { return data.CompletedNodes; }
    void CompleteNode(const std::string& key);
    bool HasKey(const std::string& key) const { return nodesMap.count(key) > 0; }
    void Reset();
    void Save();
    // Set when the stored text could not be read: what happened and where it was kept.
    const std::string& LoadProblem() const { return loadProblem_; }

private:
    platform::PreferencesStore* store_;
    TutorialData data;
    std::set<std::string> nodesMap;
    std::string loadProblem_;
};

}  // namespace Source::Scripts::Tutorial
