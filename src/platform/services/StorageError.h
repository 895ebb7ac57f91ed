// What opening or using the data dir and its database throws: a message for the player that
// names the path and what to do. Nothing on disk is changed when it is thrown at open.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// What went wrong, as far as the game acts on it: a busy database is tried again on a later
// frame, a lost one is opened again, the rest are reported until a commit goes through.
enum class StorageFault { Other, Busy, Full, Damaged, Lost };

class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message, StorageFault fault = StorageFault::Other)
        : std::runtime_error(message), fault_(fault) {}
    StorageFault Fault() const { return fault_; }

private:
    StorageFault fault_;
};

}  // namespace platform
