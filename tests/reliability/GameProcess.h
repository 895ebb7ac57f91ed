// The real game binary, headless on a data dir, answering over pipes: a harness sends lines,
// reads answers, and kills it whenever it likes. Also what a harness reads back afterwards.
#pragma once

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StateReport.h"
#include "support/GameProcess.h"
#include "framework/Base64.h"
#include "model/Enums.h"
#include "model/PlayerData.h"
#include "model/PlayerDataFormat.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"

namespace reliability {

using nlohmann::json;

using GameProcess = test::GameProcess;


// A stored player record; the tutorial is marked done, so its hints do not hold the character.
inline void StoreSave(const std::filesystem::path& dataDir, const Source::Scripts::PlayerData& player) {
    platform::GameDatabase db(dataDir);
    platform::PreferencesStore store(db);
    store.Set("saveKey", Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(player)));
    store.Set("TutorialDataController", R"({"CompletedNodes":["Intro","Looting","Business","Knives"]})");
}

// What a killed game left: whether SQLite finds the file sound, and the stored player record.
struct Reopened {
    std::string integrity;      // "ok" when sound
    std::optional<json> player;  // null when missing or unreadable
    std::string problem;
};

inline Reopened Reopen(const std::filesystem::path& dataDir) {
    Reopened r;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir / "cellblock.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        r.problem = "cannot open";
        sqlite3_close(db);
        return r;
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) r.integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    std::string text;
    sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'saveKey'", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    const auto bytes = Corvane::DecodeBase64(text);
    if (!bytes) {
        r.problem = "no readable saveKey";
        return r;
    }
    const auto player = Source::Scripts::DecodePlayerData(*bytes, r.problem);
    if (player) r.player = app::PlayerReport(*player);
    return r;
}

}  // namespace reliability
