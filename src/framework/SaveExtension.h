// Stores a record under a preferences key as Base64 text of its binary form. A record type
// says how it becomes bytes by specialising SaveCodec. Text that cannot be read back is never
// thrown away: Load copies it under a backup key and reports what happened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Base64.h"
#include "framework/BoundedTree.h"
#include "platform/services/PreferencesStore.h"

namespace Corvane {

// Specialise with: static std::vector<std::uint8_t> Encode(const T&);
//                  static bool Decode(const std::vector<std::uint8_t>&, T& out, std::string& error);
template <class T>
struct SaveCodec;

template <class T>
struct SaveLoad {
    T value;
    // Empty when the stored value was read (or there was none); else what went wrong and
    // where the unreadable text was kept.
    std::string problem;
    std::string backupKey;
};

struct SaveExtension {
    // The Base64 text of a record of 1 MB; a longer text is refused before it is decoded.
    static constexpr std::size_t kMaxStoredText = (TreeLimits::kMaxRecordBytes + 2) / 3 * 4;

    template <class T>
    static void Save(platform::PreferencesStore& store, const T& value, std::string_view key) {
        store.Set(key, EncodeBase64(SaveCodec<T>::Encode(value)));
    }

    template <class T>
    static SaveLoad<T> Load(platform::PreferencesStore& store, std::string_view key, T defaultValue) {
        return Load(store, key, std::move(defaultValue), &SaveCodec<T>::Decode);
    }

    // The same with a decoder of the caller's (one that knows more limits than the codec).
    template <class T, class Decode>
    static SaveLoad<T> Load(platform::PreferencesStore& store, std::string_view key, T defaultValue, Decode decode) {
        SaveLoad<T> result{std::move(defaultValue), {}, {}};
        if (!store.Has(key)) return result;
        const std::string text = store.Get(key);
        std::string error;
        if (text.size() > kMaxStoredText) {
            error = "the stored text is over 1 MB";
        } else if (const auto bytes = DecodeBase64(text); !bytes) {
            error = "the stored text is not Base64";
        } else {
            T loaded = result.value;
            if (decode(*bytes, loaded, error)) {
                result.value = std::move(loaded);
                return result;
            }
        }
        result.backupKey = KeepAside(store, key, text, "unreadable");
        result.problem = error;
        return result;
    }

    // Copies the text under a fresh key next to the original ("saveKey.<why>", numbered when
    // taken) and returns that key.
    static std::string KeepAside(platform::PreferencesStore& store, std::string_view key,
                                 const std::string& text, std::string_view why);
};

}  // namespace Corvane
