// Fills fields by type from an ordered list of objects: a field takes every object that is
// of its type or derives from it, so the last match on the list wins; a field nothing
// matches keeps its value.
#pragma once

#include <span>

#include "framework/IInjectable.h"

namespace Corvane {

class Injector {
public:
    explicit Injector(std::span<IInjectable* const> items) : items_(items) {}

    template <class T>
    void operator()(T*& field) const {
        for (IInjectable* item : items_)
            if (auto* match = dynamic_cast<T*>(item)) field = match;
    }

private:
    std::span<IInjectable* const> items_;
};

}  // namespace Corvane
