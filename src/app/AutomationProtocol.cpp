#include "app/AutomationProtocol.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AmountInvariant.h"
#include "app/GameSession.h"
#include "app/SetPlayerCommand.h"
#include "app/StateReport.h"
#include "framework/Bootstrap.h"
#include "app/WalkToCommand.h"
#include "app/bot/Autopilot.h"
#include "app/bot/BotMode.h"
#include "platform/services/StorageError.h"
#include "platform/ui/UIButton.h"

namespace app {

namespace {

using nlohmann::json;

// A request that cannot be carried out; its message is the error answer.
struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double NumberField(const json& request, const char* name) {
    const auto it = request.find(name);
    if (it == request.end()) throw BadRequest(std::string("missing field '") + name + "'");
    if (!it->is_number()) throw BadRequest(std::string("field '") + name + "' must be a number");
    const double v = it->get<double>();
    // NaN would pass the callers' range tests, since comparisons such as v < 0 and v > 3600 are
    // both false for it.
    if (!std::isfinite(v)) throw BadRequest(std::string("field '") + name + "' must be finite");
    return v;
}

// Clamped to length 1 in double: a huge deflection (1e300) would be inf as a float and its
// direction lost.
glm::vec2 StickDeflection(double x, double y) {
    const double largest = std::max(std::abs(x), std::abs(y));
    if (largest > 1.0) {
        x /= largest;
        y /= largest;
    }
    const double length = std::hypot(x, y);
    if (length > 1.0) {
        x /= length;
        y /= length;
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

std::string StringField(const json& request, const char* name) {
    const auto it = request.find(name);
    if (it == request.end()) throw BadRequest(std::string("missing field '") + name + "'");
    if (!it->is_string()) throw BadRequest(std::string("field '") + name + "' must be a string");
    return it->get<std::string>();
}

// Each command and the fields it takes besides "cmd". A field not listed is refused by name,
// so a typo ("second") never passes silently.
const std::map<std::string, std::vector<std::string>, std::less<>> kCommandFields = {
    {"tick", {"seconds"}},
    {"state", {}},
    {"stick", {"x", "y"}},
    {"press", {"button"}},
    {"walk_to", {"object", "position", "timeout"}},
    {"bot", {"seconds", "mode"}},
    {"set", {"player"}},
    {"restart", {}},
    {"commit", {}},
    {"quit", {}},
};

void CheckFields(const json& request, const std::string& cmd) {
    const auto known = kCommandFields.find(cmd);
    if (known == kCommandFields.end()) throw BadRequest("unknown command '" + cmd + "'");
    for (const auto& field : request.items()) {
        const std::string& name = field.key();
        if (name != "cmd" && std::find(known->second.begin(), known->second.end(), name) == known->second.end())
            throw BadRequest("unknown field '" + name + "'");
    }
}

// The autopilot's way of deciding; "state" when the request names none.
bot::BotMode Mode(const json& request) {
    if (!request.contains("mode")) return bot::BotMode::State;
    const std::string name = StringField(request, "mode");
    const auto mode = bot::FindBotMode(name);
    if (!mode) throw BadRequest("field 'mode': '" + name + "' is not a bot mode (" + bot::BotModeNames() + ")");
    return *mode;
}

// The longest tick one line may ask for; a typo must not freeze a test for hours.
constexpr double kMaxTick = 3600.0;  // [Units: s]

// Game time as tests compare it: frame deltas are floats, so trim the float noise.
double Seconds(double t) { return std::round(t * 1e6) / 1e6; }

}  // namespace

// Only the pointer is kept, so the session must outlive this object.
AutomationProtocol::AutomationProtocol(GameSession& session) : session_(&session) {}

AutomationProtocol::~AutomationProtocol() = default;

std::string AutomationProtocol::Handle(const std::string& line) {
    json answer;
    try {
        // A client waits for one answer a line, so a blank one is answered too.
        if (line.find_first_not_of(" \t\r\n") == std::string::npos) throw BadRequest("empty line: expected a JSON object");
        const json request = json::parse(line, nullptr, false);
        if (request.is_discarded()) throw BadRequest("not valid JSON");
        if (!request.is_object()) throw BadRequest("expected a JSON object");
        const std::string cmd = StringField(request, "cmd");
        CheckFields(request, cmd);
        GameSession& s = *session_;
        if (cmd == "tick") {
            const double seconds = NumberField(request, "seconds");
            if (seconds < 0 || seconds > kMaxTick) throw BadRequest("field 'seconds' must be between 0 and 3600");
            if (botTicks_) {
                Autopilot().Play(seconds, [this] { return CheckAmounts(); });
            } else {
                s.Advance(seconds, [this] { return CheckAmounts(); });
            }
            answer = {{"ok", true}, {"time", Seconds(s.Time())}};
        } else if (cmd == "state") {
            answer = {{"ok", true}, {"state", StateReport(s)}};
        } else if (cmd == "stick") {
            s.Input().Stick(StickDeflection(NumberField(request, "x"), NumberField(request, "y")));
            answer = {{"ok", true}};
        } else if (cmd == "press") {
            const std::string name = StringField(request, "button");
            platform::SceneObject* o = s.GetEngine().GetScene().Find(name);
            platform::UIButton* button = o ? o->GetComponent<platform::UIButton>() : nullptr;
            if (!button) throw BadRequest("no button named '" + name + "'");
            answer = {{"ok", true}, {"pressed", button->Press()}};
        } else if (cmd == "walk_to") {
            answer = WalkToCommand(s).Run(request, [this] { return CheckAmounts(); });
        } else if (cmd == "bot") {
            const double seconds = NumberField(request, "seconds");
            if (seconds < 0 || seconds > kMaxTick) throw BadRequest("field 'seconds' must be between 0 and 3600");
            Mode(request);  // one mode so far: it only has to be known
            Autopilot().Play(seconds, [this] { return CheckAmounts(); });
            answer = {{"ok", true}, {"time", Seconds(s.Time())}, {"doing", bot_->Doing()}};
        } else if (cmd == "set") {
            answer = SetPlayerCommand(s).Run(request);
        } else if (cmd == "restart") {
            s.Restart();
            answer = {{"ok", true}, {"time", Seconds(s.Time())}};
        } else if (cmd == "commit") {
            try {
                s.CommitToDisk();
            } catch (const platform::StorageError& e) {
                throw BadRequest(std::string("cannot write to disk: ") + e.what());
            }
            answer = {{"ok", true}};
        } else if (cmd == "quit") {
            quit_ = true;  // committed below, and again at exit
            answer = {{"ok", true}};
        }
    } catch (const BadRequest& e) {
        answer = {{"ok", false}, {"error", e.what()}};
    }
    CommitWrites(answer);
    if (!CheckAmounts()) {
        // The rest of the answer (a state, a time) stays: it shows what the game looked like.
        answer["ok"] = false;
        answer["error"] = "invariant broken: " + breach_;
        quit_ = true;
    }
    return answer.dump();
}

// Created on first use and then kept, so later commands go on with the same bot.
bot::Autopilot& AutomationProtocol::Autopilot() {
    if (!bot_) bot_ = std::make_unique<bot::Autopilot>(*session_);
    return *bot_;
}

bool AutomationProtocol::CheckAmounts() {
    // The first breach sticks: its text and time are kept even if the amounts recover. Without
    // player data there is nothing to check and the result is true.
    if (!breach_.empty()) return false;
    const Source::Scripts::PlayerData* player = Corvane::Bootstrap::PlayerData();
    const std::string negative = player ? NegativeAmounts(*player) : std::string();
    if (negative.empty()) return true;
    // Dumping through json gives the short form of the number, as in "dollars -10 at 12.5 s",
    // where std::to_string would print 12.500000.
    breach_ = negative + " at " + json(Seconds(session_->Time())).dump() + " s";
    return false;
}

// A press that bought something is on disk before the answer, so a kill right after it
// loses nothing (frames commit at their end; a command outside a frame must do it itself).
void AutomationProtocol::CommitWrites(json& answer) {
    platform::PreferencesStore& store = session_->Preferences();
    // A quit looks at the data dir even with nothing new to write: the record must be there.
    if ((store.PendingCount() == 0 && !quit_) || store.TrySave()) return;
    answer["ok"] = false;
    answer["error"] = "the change could not be saved: " + store.Notice();
}

}  // namespace app
