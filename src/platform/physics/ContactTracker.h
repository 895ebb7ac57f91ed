// The overlapping pairs of the last step, diffed with this step's: what began, what ended.
// Pairs are keyed and sorted by the colliders' serials (the order they first joined the world),
// so notifications come in the same order on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Collider;

struct ContactPair {
    std::uint64_t first = 0;  // the lower serial
    std::uint64_t second = 0;
    bool trigger = false;     // a trigger overlap, else a solid contact
    Collider* a = nullptr;    // the collider with serial `first`
    Collider* b = nullptr;

    bool operator<(const ContactPair& o) const {
        if (first != o.first) return first < o.first;
        if (second != o.second) return second < o.second;
        return trigger < o.trigger;
    }
    bool operator==(const ContactPair& o) const {
        return first == o.first && second == o.second && trigger == o.trigger;
    }
};

struct ContactChanges {
    std::vector<ContactPair> exits;   // in pair order
    std::vector<ContactPair> enters;  // in pair order
};

class ContactTracker {
public:
    // This step's pairs, in any order and with repeats.
    void Add(Collider& a, std::uint64_t serialA, Collider& b, std::uint64_t serialB, bool trigger);
    // Ends the step: what changed since the previous one.
    ContactChanges Finish();
    // Drops a collider's pairs without reporting them (it left the world).
    void Forget(std::uint64_t serial);
    void Clear();

    const std::vector<ContactPair>& Pairs() const { return previous_; }

private:
    std::vector<ContactPair> current_;
    std::vector<ContactPair> previous_;
};

}  // namespace platform
