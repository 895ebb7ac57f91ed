// Random picks from lists and a bounded history.
#pragma once

#include <cassert>
#include <vector>

#include "platform/Random.h"

namespace Corvane {

struct CollectionExtensions {
    // An element at an index in [min, max); max 0 means the list's count. The list must not
    // be empty.
    template <class T>
    static T& GetRandom(std::vector<T>& list, platform::Random& random, int& index, int min = 0,
                        int max = 0) {
        assert(!list.empty() && "GetRandom needs a non-empty list");
        const int end = max == 0 ? static_cast<int>(list.size()) : max;
        index = random.Range(min, end);
        return list[static_cast<std::size_t>(index)];
    }

    template <class T>
    static T& GetRandom(std::vector<T>& list, platform::Random& random, int min = 0, int max = 0) {
        int index = 0;
        return GetRandom(list, random, index, min, max);
    }

    // Appends while there is room; when full, drops the first and puts item last.
    template <class T>
    static void Push(std::vector<T>& list, T item, std::size_t maxCount) {
        assert(maxCount >= 1 && "Push needs room for at least one item");
        if (list.size() < maxCount) {
            list.push_back(std::move(item));
            return;
        }
        for (std::size_t i = 0; i + 1 < list.size(); ++i) list[i] = std::move(list[i + 1]);
        list.back() = std::move(item);
    }
};

}  // namespace Corvane
