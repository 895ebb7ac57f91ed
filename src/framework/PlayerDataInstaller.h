// Loads the player record from the preferences store at start-up (or starts from the
// defaults), puts it on the injection list and writes it back on every save.
#pragma once

#include <memory>
#include <string>

#include "framework/IInstaller.h"
#include "model/PlayerData.h"
#include "model/PlayerDataFormat.h"

namespace platform {
class PreferencesStore;
}

namespace Corvane {

class PlayerDataInstaller : public Installer {
public:
    static constexpr const char* saveKey = "saveKey";

    int Order() const override { return 2; }
    void Process() override;

    Source::Scripts::PlayerData* Data() const { return data.get(); }
    // Set when the stored record could not be read and was kept aside: what happened.
    const std::string& LoadProblem() const { return loadProblem; }
    // Set when the stored record was read, but a value otherwise than stored: an upgrade level
    // above its table's top (a data update shortened the table) counts as the top.
    const std::string& LoadNotice() const { return loadNotice; }

    Source::Scripts::PlayerData Load();
    Source::Scripts::PlayerData HandlePlayerData() { return Load(); }
    void Save();

    void OnDestroy() override;

    // What a stored record must fit: the tops of the level's tables (set by the level). A
    // level above its table's top reads as the top; a value no table explains keeps the
    // record aside, not loaded.
    Source::Scripts::SaveLimits limits;

    // A test record the scene may carry; start-up always loads from the store.
    bool isTesting = false;
    Source::Scripts::PlayerData testData;

private:
    platform::PreferencesStore* Store() const;

    std::unique_ptr<Source::Scripts::PlayerData> data;
    std::string loadProblem;
    std::string loadNotice;
};

}  // namespace Corvane
