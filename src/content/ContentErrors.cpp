/*
 * Joins the collected fault messages into one shortened text, which can be thrown as a single
 * ContentError.
 */
#include "content/ContentErrors.h"

namespace content {

std::string ContentErrors::Summary(std::size_t shown) const {
    std::string text;
    for (std::size_t i = 0; i < messages_.size() && i < shown; ++i) text += (i ? "\n" : "") + messages_[i];
    // Five messages with shown at 3 give three lines, then "and 2 more".
    if (messages_.size() > shown)
        text += "\n(and " + std::to_string(messages_.size() - shown) +
                " more; cellblock --check-assets lists every one)";
    return text;
}

void ContentErrors::ThrowIfAny() const {
    if (!messages_.empty()) throw ContentError(Summary());
}

}  // namespace content
