// Every fault of the data files, not only the first: each read that throws a ContentError adds
// its message here and the reading goes on with the next file, object or row. The readers
// themselves still stop at their first fault, so one object gives one line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "content/ContentError.h"

namespace content {

class ContentErrors {
public:
    // Runs one read; false (and its message kept) when it threw a ContentError.
    template <class Read>
    bool Collect(Read&& read) {
        try {
            read();
            return true;
        } catch (const ContentError& e) {
            messages_.emplace_back(e.what());
            return false;
        }
    }
    void Add(std::string message) { messages_.push_back(std::move(message)); }

    bool Empty() const { return messages_.empty(); }
    const std::vector<std::string>& Messages() const { return messages_; }

    // What the game's start shows: the first few faults, one a line, and how many more.
    std::string Summary(std::size_t shown = kShownAtStart) const;
    // Throws Summary() as one ContentError when there is any fault.
    void ThrowIfAny() const;

    static constexpr std::size_t kShownAtStart = 3;

private:
    std::vector<std::string> messages_;
};

}  // namespace content
