#pragma once

#include "platform/Component.h"

namespace Corvane {

// A start-up step; the bootstrap runs them by Order, lowest first.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual int Order() const = 0;
    virtual void Process() = 0;
};

class Installer : public platform::Component, public IInstaller {};

}  // namespace Corvane
