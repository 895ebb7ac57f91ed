// The player record as the start-up reads it: Base64 text from the store, then the decoder. No
// input may crash, hang or throw, and a record that loads must save and load back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Base64.h"
#include "model/PlayerDataFormat.h"

using namespace Source::Scripts;

namespace {

// The shipped tables' tops, so both the widest limits and narrow ones are walked.
SaveLimits ShippedLimits() {
    SaveLimits limits;
    for (auto type : {PlayerUpgradeType::Weapon, PlayerUpgradeType::Speed, PlayerUpgradeType::Health})
        limits.playerTopLevel[type] = 4;
    for (auto type : {ProductionUpgradeType::Courier, ProductionUpgradeType::Employee})
        limits.productionTopLevel[type] = 2;
    limits.topRank = 200000000;
    return limits;
}

void Check(const std::vector<std::uint8_t>& bytes, const SaveLimits& limits) {
    std::string error;
    const auto record = DecodePlayerData(bytes, limits, error);
    if (!record) {
        if (error.empty()) std::abort();  // a refusal always says why
        return;
    }
    const auto again = DecodePlayerData(EncodePlayerData(*record), limits, error);
    if (!again || PlayerDataFields::ToJson(*again) != PlayerDataFields::ToJson(*record)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SaveLimits shipped = ShippedLimits();
    const std::vector<std::uint8_t> bytes(data, data + size);
    Check(bytes, {});
    Check(bytes, shipped);
    // The same bytes as the stored text (what Base64 lets through is decoded too).
    if (const auto decoded = Corvane::DecodeBase64(std::string(bytes.begin(), bytes.end()))) Check(*decoded, shipped);
    return 0;
}
