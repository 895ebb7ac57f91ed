// libc++ 13 (emscripten 3.1) has <ranges> but none of the std::ranges algorithms; the few the
// game calls are given here over whole ranges (no projections), with the standard's meaning.
// Included into every file of the web build, it is empty on a library that has them.
#pragma once

#include <algorithm>
#include <iterator>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std::ranges {

inline constexpr struct {
    template <class R, class T>
    constexpr auto operator()(R&& r, const T& value) const {
        return std::find(std::begin(r), std::end(r), value);
    }
} find{};

inline constexpr struct {
    template <class R, class P>
    constexpr auto operator()(R&& r, P pred) const {
        return std::find_if(std::begin(r), std::end(r), pred);
    }
} find_if{};

inline constexpr struct {
    template <class R, class P>
    constexpr bool operator()(R&& r, P pred) const {
        return std::any_of(std::begin(r), std::end(r), pred);
    }
} any_of{};

inline constexpr struct {
    template <class R, class P>
    constexpr bool operator()(R&& r, P pred) const {
        return std::all_of(std::begin(r), std::end(r), pred);
    }
} all_of{};

inline constexpr struct {
    template <class R, class P>
    constexpr auto operator()(R&& r, P pred) const {
        return std::count_if(std::begin(r), std::end(r), pred);
    }
} count_if{};

}  // namespace std::ranges
#endif
