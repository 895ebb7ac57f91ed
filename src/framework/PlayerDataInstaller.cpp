/*
 * Creates the player record at start-up, shares it by pointer for injection and writes it back
 * when the save event fires. Load falls back to a default record when there is no store, no stored
 * text or no readable text, and leaves a message for unreadable text or for values changed while
 * reading. The limits must be set before Process, since decoding checks against them.
 */
#include "framework/PlayerDataInstaller.h"

#include "framework/Bootstrap.h"
#include "framework/SaveExtension.h"
#include "model/PlayerDataFormat.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace Corvane {

void PlayerDataInstaller::Process() {
    data = std::make_unique<Source::Scripts::PlayerData>(Load());
    Bootstrap::itemsToInject().push_back(data.get());
    subscriptions += Bootstrap::SaveEvent().Subscribe(this, &PlayerDataInstaller::Save);
}

platform::PreferencesStore* PlayerDataInstaller::Store() const {
    return GetEngine().FindService<platform::PreferencesStore>();
}

Source::Scripts::PlayerData PlayerDataInstaller::Load() {
    Source::Scripts::PlayerData fresh;
    platform::PreferencesStore* store = Store();
    if (!store) {
        platform::DebugLog().Write("SAVE", "no preferences store: progress will not be kept");
        return fresh;
    }
    std::vector<std::string> notes;
    auto loaded = SaveExtension::Load(*store, saveKey, std::move(fresh),
                                      [this, &notes](const std::vector<std::uint8_t>& bytes,
                                                     Source::Scripts::PlayerData& out, std::string& error) {
                                          notes.clear();
                                          auto d = Source::Scripts::DecodePlayerData(bytes, limits, error, notes);
                                          // An empty result makes SaveExtension::Load keep the
                                          // text aside and return the default record.
                                          if (d) out = std::move(*d);
                                          return d.has_value();
                                      });
    if (!loaded.problem.empty()) {
        loadProblem = "The saved progress could not be read (" + loaded.problem +
                      "). It was kept under '" + loaded.backupKey +
                      "' and the game starts from the beginning.";
        platform::DebugLog().Write("SAVE", loadProblem);
    } else if (!notes.empty()) {
        loadNotice = "The saved progress was read with a change (";
        // Notes "a" and "b" give "(a; b).", as the separator goes before each note but the first.
        for (std::size_t i = 0; i < notes.size(); ++i) loadNotice += (i ? "; " : "") + notes[i];
        loadNotice += ").";
        platform::DebugLog().Write("SAVE", loadNotice);
    }
    return std::move(loaded.value);
}

void PlayerDataInstaller::Save() {
    if (platform::PreferencesStore* store = Store()) SaveExtension::Save(*store, *data, saveKey);
}

void PlayerDataInstaller::OnDestroy() {
    // Clears the shared pointer only while it still names this record, so a different record set
    // there meanwhile stays.
    if (Bootstrap::PlayerData() == data.get()) Bootstrap::PlayerData(nullptr);
}

}  // namespace Corvane
