// Strings by key, kept in the game database. A write lands in memory at once (reads see it
// straight away); FrameEnd commits the keys changed during the frame in one transaction, as
// does Commit and the destructor, so a crash loses at most the frame it happened in.
// The frame end also watches the data dir: when the database is lost (the dir or the file
// deleted or replaced) it is opened again and every key written back; a busy or failing
// database keeps the changes in memory and tries again on the next frame, never waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/EngineService.h"

namespace platform {

class GameDatabase;
class SqlStatement;

class PreferencesStore : public EngineService {
public:
    // Reads every stored key; throws StorageError when the table cannot be read.
    explicit PreferencesStore(GameDatabase& database);
    ~PreferencesStore() override;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    bool Has(std::string_view key) const;
    // The stored string, or fallback when the key has none.
    std::string Get(std::string_view key, std::string_view fallback = {}) const;
    void Set(std::string_view key, std::string_view value);
    void Delete(std::string_view key);

    // Keys changed since the last commit.
    std::size_t PendingCount() const { return pending_.size(); }
    // Writes the pending keys in one transaction. On failure it throws StorageError and keeps
    // them pending, so the next commit tries again; so it does, without writing, when the
    // database file was deleted (TrySave opens it again).
    void Commit();

    // Checks the data dir (opening the database again when it was lost) and commits without
    // waiting; never throws. True when every change is on disk.
    bool TrySave();
    // TrySave, tried again for up to `patience` (another program may let go of the database
    // at quit); false when the changes could not be kept.
    bool Flush(std::chrono::milliseconds patience);
    // Empty while all is well; else, in the player's words, why progress is not being saved
    // (Saving() false) or what happened to the data dir while playing (Saving() true).
    const std::string& Notice() const { return notice_; }
    bool Saving() const { return saving_; }

    // TrySave when there are changes or saving is failing; a failure is logged ("PREFS: ...")
    // and retried at the next frame end. With nothing to write, only whether the database file
    // was deleted is looked at every frame (one call); the whole data dir every
    // kIdleCheckFrames frames: its system calls were a tenth of a headless frame.
    void FrameEnd() override;
    static constexpr int kIdleCheckFrames = 15;

private:
    using Map = std::map<std::string, std::string, std::less<>>;

    GameDatabase* database_;
    std::unique_ptr<SqlStatement> upsert_;
    std::unique_ptr<SqlStatement> erase_;
    Map values_;
    // A key to write (its value) or to delete (nullopt).
    std::map<std::string, std::optional<std::string>, std::less<>> pending_;
    void Report(bool saving, const std::string& notice);

    std::string notice_;
    bool saving_ = true;
    std::string recovered_;  // what happened to the data dir, once the record was written back
    int idleFrames_ = 0;     // frames since the data dir was last looked at with nothing to write
};

}  // namespace platform
