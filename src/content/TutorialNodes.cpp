/*
 * Reads a tutorial file into nodes, each with a unique key and at least one step, and picks the
 * step class from the "step" field. Load and Copy share one reading function: Load hands it the
 * parsed file, Copy the JSON kept in source. Copies are therefore built from data and never from
 * steps that have already run.
 */
#include "content/TutorialNodes.h"

#include <set>

#include "content/JsonReader.h"
#include "tutorial/TutorialSteps.h"

namespace content {

namespace {

using namespace Source::Scripts::Tutorial;

// Both texts are required; a step that lacks either fails to load.
StepTexts Texts(const JsonReader& r) { return {r.String("text"), r.String("buttonText")}; }

// Each branch lists its own allowed fields before reading them, so a field that belongs to another
// kind is an error: "delay" is accepted for LetsMakeMoney but refused for BringLoot. A new kind
// needs a branch here with its own list.
std::unique_ptr<TutorialStep> ReadStep(const JsonReader& r) {
    const std::string kind = r.String("step");
    if (kind == "LetsMakeMoney") {
        r.OnlyFields({"step", "text", "buttonText", "delay"});
        // The delay may be left out and is then 8; values outside 0 to 600 are refused.
        return std::make_unique<LetsMakeMoneyTutorialStep>(Texts(r), r.Number("delay", 8.0f, 0.0f, 600.0f));
    }
    if (kind == "ShowLockPrisonCell") {
        r.OnlyFields({"step", "text", "buttonText"});
        return std::make_unique<ShowLockPrisonCellTutorialStep>(Texts(r));
    }
    if (kind == "UnlockSpawnLoot") {
        r.OnlyFields({"step", "text", "buttonText"});
        return std::make_unique<UnlockSpawnLootTutorialStep>(Texts(r));
    }
    if (kind == "NewLoot") {
        r.OnlyFields({"step"});
        return std::make_unique<NewLootTutorialStep>();
    }
    if (kind == "ArrowToShop") {
        r.OnlyFields({"step", "type"});
        Source::Scripts::LootType type{};
        const std::string name = r.String("type");
        // The order matters: FromString fills type, and the comparison may look at it only once
        // that has succeeded. Money is a valid loot type but is refused here as a shop target.
        if (!Source::Scripts::FromString(name, type) || type == Source::Scripts::LootType::Money)
            r.Fail("type", "'" + name + "' is not sold in shops (Things, Knife)");
        return std::make_unique<ArrowToShopTutorialStep>(type);
    }
    if (kind == "WaitUnlockMainZone") {
        r.OnlyFields({"step"});
        return std::make_unique<WaitUnlockMainZoneTutorialStep>();
    }
    if (kind == "BringLoot") {
        r.OnlyFields({"step", "text", "buttonText"});
        return std::make_unique<BringLootTutorialStep>(Texts(r));
    }
    if (kind == "TakeKnives") {
        r.OnlyFields({"step", "text", "buttonText"});
        return std::make_unique<TakeKnivesTutorialStep>(Texts(r));
    }
    if (kind == "TestStep1" || kind == "TestStep2" || kind == "TestStep3") {
        r.OnlyFields({"step"});
        if (kind == "TestStep1") return std::make_unique<TestStep1>();
        if (kind == "TestStep2") return std::make_unique<TestStep2>();
        return std::make_unique<TestStep3>();
    }
    // Fail does not return, so no value is needed after it.
    r.Fail("step", "'" + kind + "' is not a tutorial step of the game");
}

}  // namespace

namespace {

std::unique_ptr<TutorialNodes> Read(const nlohmann::json& file, const std::string& shown) {
    const JsonReader root(file, shown);
    root.OnlyFields({"nodes"});
    auto out = std::make_unique<TutorialNodes>();
    // Kept in every result, copies included, so a copy can itself be copied.
    out->source = file;
    out->shown = shown;
    std::set<std::string> keys;
    for (const JsonReader& n : root.Items("nodes")) {
        n.OnlyFields({"key", "steps"});
        const std::string key = n.String("key");
        if (key.empty()) n.Fail("key", "must not be empty");
        // insert reports false for a key already in the set, so the second of two equal keys is
        // the one named in the error.
        if (!keys.insert(key).second) n.Fail("key", "'" + key + "' is used twice");
        const JsonReader named = n.Named("'" + key + "'");
        auto node = std::make_unique<TutorialNode>(key);
        for (const JsonReader& s : named.Items("steps")) node->steps.push_back(ReadStep(s));
        // An empty array passes Items, so it has to be caught here.
        if (node->steps.empty()) named.Fail("steps", "needs at least one step");
        out->nodes.push_back(std::move(node));
    }
    return out;
}

}  // namespace

std::unique_ptr<TutorialNodes> TutorialNodes::Load(const std::filesystem::path& assetsDir, const std::string& fileName) {
    const std::string shown = "assets/tutorial/" + fileName;
    // The parsed value is a temporary that lives until Read returns. That is long enough for the
    // readers pointing into it, and the result holds its own copy.
    return Read(JsonReader::ParseFile(assetsDir / "tutorial" / fileName, shown), shown);
}

// Checked when loaded, so reading the same text again cannot fail.
std::unique_ptr<TutorialNodes> TutorialNodes::Copy() const { return Read(source, shown); }

}  // namespace content
