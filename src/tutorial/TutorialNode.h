// A group of tutorial steps, recorded as done once its last step completes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tutorial/TutorialStep.h"

namespace Source::Scripts::Tutorial {

class TutorialNode {
public:
    explicit TutorialNode(std::string key) : key_(std::move(key)) {}

    std::vector<std::unique_ptr<TutorialStep>> steps;  // in the order they run; at least one

    const std::string& Key() const { return key_; }
    const std::vector<std::unique_ptr<TutorialStep>>& Steps() const { return steps; }

private:
    std::string key_;
};

}  // namespace Source::Scripts::Tutorial
