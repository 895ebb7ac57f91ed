#include "framework/SaveExtension.h"

namespace Corvane {

std::string SaveExtension::KeepAside(platform::PreferencesStore& store, std::string_view key,
                                     const std::string& text, std::string_view why) {
    const std::string base = std::string(key) + "." + std::string(why);
    std::string backup = base;
    for (int n = 2; store.Has(backup); ++n) backup = base + "." + std::to_string(n);
    store.Set(backup, text);
    store.Commit();  // the copy must be on disk before anything can overwrite the original
    return backup;
}

}  // namespace Corvane
