#include "content/ConfigTables.h"

namespace content {

std::vector<Corvane::IInjectable*> ConfigTables::Injections() { return {}; }

std::shared_ptr<ConfigTables> ConfigTables::Load(const std::filesystem::path&) {
    return std::make_shared<ConfigTables>();
}

}  // namespace content
