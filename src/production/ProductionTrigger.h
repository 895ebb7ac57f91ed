// Marks a trigger volume of a production line: its take point (knives are collected there) or
// its give point (carried things are delivered there). The line sits on this object or above.
#pragma once

#include "platform/Component.h"

namespace Source::Scripts::Components {

class ProductionTrigger : public platform::Component {
public:
    explicit ProductionTrigger(bool isTakeTrigger = false) : isTakeTrigger_(isTakeTrigger) {}

    bool IsTakeTrigger() const { return isTakeTrigger_; }
    void IsTakeTrigger(bool on) { isTakeTrigger_ = on; }

private:
    bool isTakeTrigger_ = false;
};

}  // namespace Source::Scripts::Components
