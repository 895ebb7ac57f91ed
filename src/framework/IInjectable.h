// Anything that can sit on the injection list: the shared records, the framework
// configuration, configuration tables and the UI screens. Systems receive them by type.
#pragma once

namespace Corvane {

class IInjectable {
public:
    virtual ~IInjectable() = default;

protected:
    IInjectable() = default;
    IInjectable(const IInjectable&) = default;
    IInjectable& operator=(const IInjectable&) = default;
};

}  // namespace Corvane
