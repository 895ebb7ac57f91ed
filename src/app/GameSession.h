// One running game: the data dir's database with the preferences store and the analytics
// outbox, the engine with its services, and the prison built from the data files.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AssetWatcher.h"
#include "content/Level.h"
#include "content/LevelNavigation.h"
#include "platform/Engine.h"
#include "platform/audio/AudioService.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraRigService.h"
#include "platform/render/Screen.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/Vibration.h"
#include "platform/ui/InputSource.h"

namespace app {

struct SessionOptions {
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::uint64_t seed = 1;
    float dt = 1.0f / 60.0f;  // [Units: s] [Limit: > 0]
    bool reset = false;       // start as a first launch, keeping both old records aside
    bool watchAssets = false; // a changed data file is checked and, if sound, the prison rebuilt from it
};

class GameSession {
public:
    // Reads the data files, opens the data dir and builds the scene; throws
    // content::ContentError or platform::StorageError with a message for the player.
    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs whole frames of the fixed delta for `seconds` of game time (see FramesFor), or until
    // afterFrame (called after each frame) returns false.
    void Advance(double seconds, const std::function<bool()>& afterFrame = {});
    // The whole frames to play for `seconds` asked for now. What a whole frame does not cover
    // is carried to the next call, so ten calls of 0.02 s at a frame of 0.05 s play 4 frames
    // between them, not none; the game time stays within half a frame of the time asked for.
    long long FramesFor(double seconds);
    void Frame() {
        WatchAssets();
        engine_.Frame(dt_);
    }
    double Time() const { return engine_.GetTime().elapsed; }
    float FrameDelta() const { return dt_; }
    // The bootstrap's game restart (end, save, reset, rebuild the prison), then the new
    // game's first frame.
    void Restart();
    // With watchAssets, between frames: when a data file changed, reads them all; if sound,
    // rebuilds the prison from them in place (the record saved first and read back, the
    // character where it stood, the tutorial's finished nodes kept); if not, keeps the old
    // data and AssetsNotice() says why. True when the prison was rebuilt.
    bool WatchAssets();
    const std::string& AssetsNotice() const { return assetsNotice_; }

    platform::Engine& GetEngine() { return engine_; }
    platform::InputSource& Input() { return input_; }
    platform::AnalyticsOutbox& Analytics() { return analytics_; }
    platform::AudioService& Audio() { return audio_; }
    platform::PreferencesStore& Preferences() { return preferences_; }
    const content::ConfigTables& Tables() const { return level_.Tables(); }
    // Commits the preferences now (the frame end does it too).
    void Commit() { preferences_.Commit(); }
    // Commits, then syncs the database file: every write so far is on disk.
    void CommitToDisk();
    // At quit: saves, giving another program holding the database a moment to let go; false
    // when progress could not be kept (Preferences().Notice() says why).
    bool FinishSaving() { return preferences_.Flush(std::chrono::seconds(2)); }

private:
    void KeepOldSaveAside();
    bool ReloadAssets();

    float dt_;
    double owedSeconds_ = 0.0;  // asked for and not yet played (or played ahead, when below 0)
    std::filesystem::path assetsDir_;
    content::Level level_;
    std::optional<AssetWatcher> watcher_;
    std::string assetsNotice_;
    platform::GameDatabase database_;
    platform::PreferencesStore preferences_;
    platform::AnalyticsOutbox analytics_;
    platform::InputSource input_;
    platform::Screen screen_;
    platform::NavigationWorld navigation_;
    platform::PhysicsWorld physics_;
    platform::Engine engine_;
    content::LevelNavigation levelNavigation_;
    platform::CameraRigService cameraRig_;
    platform::Vibration vibration_;
    platform::AudioService audio_;
};

}  // namespace app
