/*
 * Collects one step's overlapping pairs with Add and compares them with the previous step's in
 * Finish, which then makes this step's list the previous one. previous_ stays sorted and free of
 * repeats, as set_difference needs.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

namespace platform {

void ContactTracker::Add(Collider& a, std::uint64_t serialA, Collider& b, std::uint64_t serialB,
                         bool trigger) {
    ContactPair p;
    p.trigger = trigger;
    // Serials 7 and 3 give first 3 and second 7, so both orders of a pair compare equal.
    const bool inOrder = serialA < serialB;
    p.first = inOrder ? serialA : serialB;
    p.second = inOrder ? serialB : serialA;
    p.a = inOrder ? &a : &b;
    p.b = inOrder ? &b : &a;
    current_.push_back(p);
}

ContactChanges ContactTracker::Finish() {
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    ContactChanges out;
    std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(),
                        std::back_inserter(out.exits));
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(out.enters));
    previous_.swap(current_);
    current_.clear();
    return out;
}

// Erasing from previous_ means no exit is reported later; the rest stays sorted.
void ContactTracker::Forget(std::uint64_t serial) {
    std::erase_if(previous_, [&](const ContactPair& p) { return p.first == serial || p.second == serial; });
}

void ContactTracker::Clear() {
    current_.clear();
    previous_.clear();
}

}  // namespace platform
