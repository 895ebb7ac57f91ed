#include "app/GameSession.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "actors/PlayerComponent.h"
#include "content/ContentErrors.h"
#include "content/GameSounds.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/SaveExtension.h"
#include "model/GameData.h"
#include "platform/Log.h"
#include "tutorial/TutorialDataController.h"

namespace app {

namespace {
constexpr int kPrisonScene = 0;

platform::EngineSettings Settings(const SessionOptions& o) {
    platform::EngineSettings s;
    s.seed = o.seed;
    return s;
}
}  // namespace

GameSession::GameSession(const SessionOptions& options)
    : dt_(options.dt),
      assetsDir_(options.assetsDir),
      level_(content::Level::Load(options.assetsDir)),
      database_(options.dataDir),
      preferences_(database_),
      analytics_(database_),
      engine_(Settings(options)),
      levelNavigation_(engine_, navigation_),
      cameraRig_(engine_),
      vibration_(engine_.GetTime()),
      audio_(engine_.GetTime()) {
    if (options.reset) KeepOldSaveAside();
    if (options.watchAssets) watcher_.emplace(options.assetsDir, content::Level::DataFiles());
    levelNavigation_.CacheFile(options.dataDir / "level.navmesh");
    engine_.AddService(input_);
    engine_.AddService(screen_);
    engine_.AddService(analytics_);
    engine_.AddService(vibration_);
    content::AddGameSounds(audio_);
    audio_.PlayMusic(content::kMusicName);  // heard once a device is attached, if music is on
    engine_.AddService(audio_);
    // Agents move before the physics step, so their colliders are where they stand.
    engine_.AddService(navigation_);
    engine_.AddService(physics_);
    engine_.AddService(levelNavigation_);
    engine_.AddService(cameraRig_);
    engine_.AddService(preferences_);  // last: commits what the frame's other work wrote
    Source::Scripts::GameData::AnalyticsSink([this](std::string_view name) { analytics_.Send(name); });
    engine_.RegisterScene(kPrisonScene, [this](platform::Scene& scene) { level_.Build(scene); });
    engine_.LoadScene(kPrisonScene);
    // The first frame starts the game, so the first command already meets a running game.
    engine_.Frame(dt_);
}

GameSession::~GameSession() {
    Source::Scripts::GameData::AnalyticsSink(nullptr);
    if (!preferences_.TrySave())
        platform::DebugLog().Write("PREFS", "could not commit at exit: " + preferences_.Notice());
}

// Both records go aside, so a reset game is a first launch: its player record and the
// tutorial's progress start from nothing.
void GameSession::KeepOldSaveAside() {
    using Source::Scripts::Tutorial::TutorialDataController;
    for (const char* key : {Corvane::PlayerDataInstaller::saveKey, TutorialDataController::saveKey}) {
        if (!preferences_.Has(key)) continue;
        const std::string backup =
            Corvane::SaveExtension::KeepAside(preferences_, key, preferences_.Get(key), "before-reset");
        preferences_.Delete(key);
        preferences_.Commit();
        platform::DebugLog().Write("SAVE", "--reset: '" + std::string(key) + "' was kept under '" + backup + "'");
    }
}

void GameSession::Restart() {
    Corvane::Bootstrap::GameRestart(kPrisonScene);
    engine_.Frame(dt_);
}

bool GameSession::WatchAssets() { return watcher_ && watcher_->Changed() && ReloadAssets(); }

bool GameSession::ReloadAssets() {
    content::ContentErrors errors;
    content::Level fresh = content::Level::Load(assetsDir_, errors);
    if (!errors.Empty()) {
        assetsNotice_ = "The changed data files are not used (the game goes on with the old ones):\n" + errors.Summary();
        platform::DebugLog().Write("LEVEL", assetsNotice_);
        return false;
    }
    const auto* player = engine_.GetScene().FindFirst<Source::Scripts::Components::PlayerComponent>();
    const std::optional<glm::vec3> stood = player ? std::optional(player->Object().Node().Position()) : std::nullopt;
    // The old scene reads its tables until it is gone: the old level lives to the end of this.
    const content::Level old = std::exchange(level_, std::move(fresh));
    Restart();
    if (auto* now = engine_.GetScene().FindFirst<Source::Scripts::Components::PlayerComponent>(); now && stood)
        now->Object().Node().Position(*stood);
    assetsNotice_.clear();
    platform::DebugLog().Write("LEVEL", "the data files changed: the prison was rebuilt from them");
    return true;
}

// Through TrySave: a database lost under the game is made again and written back first, so
// "committed" never means written into a deleted file.
void GameSession::CommitToDisk() {
    if (!preferences_.TrySave()) throw platform::StorageError(preferences_.Notice());
    database_.Sync();
}

long long GameSession::FramesFor(double seconds) {
    const double dt = static_cast<double>(dt_);
    owedSeconds_ += seconds;
    // Rounded, ties up: the owed time stays in [-dt/2, dt/2), so a call never owes frames back.
    const auto frames = std::max(0LL, static_cast<long long>(std::floor(owedSeconds_ / dt + 0.5)));
    owedSeconds_ -= static_cast<double>(frames) * dt;
    return frames;
}

void GameSession::Advance(double seconds, const std::function<bool()>& afterFrame) {
    const long long frames = FramesFor(seconds);
    for (long long i = 0; i < frames; ++i) {
        Frame();
        if (afterFrame && !afterFrame()) return;
    }
}

}  // namespace app
