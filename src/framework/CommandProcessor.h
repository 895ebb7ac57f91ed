// Runs commands and undoes them oldest first. Unused by the game; kept for tools.
#pragma once

#include <deque>
#include <memory>

namespace Corvane {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

class CommandProcessor {
public:
    explicit CommandProcessor(std::size_t maxCount = 0) { (void)maxCount; }

    void Process(std::unique_ptr<ICommand> command) {
        ICommand& c = *command;
        queue_.push_back(std::move(command));
        c.Execute();
    }

    // Takes the oldest queued command out and undoes it; nothing when the queue is empty.
    void Undo() {
        if (queue_.empty()) return;
        std::unique_ptr<ICommand> c = std::move(queue_.front());
        queue_.pop_front();
        c->Undo();
    }

    std::size_t Count() const { return queue_.size(); }

private:
    std::deque<std::unique_ptr<ICommand>> queue_;
};

}  // namespace Corvane
