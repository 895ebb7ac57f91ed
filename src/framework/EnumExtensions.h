// The names of enumeration values: every enumeration of the game offers ToString(value)
// next to it, and these helpers find it by argument-dependent lookup.
#pragma once

#include <string>
#include <vector>

namespace Corvane {

struct EnumExtensions {
    template <class E>
    static std::string GetName(E value) {
        return ToString(value);
    }
    template <class E>
    static std::vector<std::string> GetNames(const std::vector<E>& values) {
        std::vector<std::string> out;
        out.reserve(values.size());
        for (E v : values) out.push_back(ToString(v));
        return out;
    }
};

}  // namespace Corvane
