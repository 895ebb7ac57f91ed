// What opening or using the data dir and its database throws: a message for the player that
// names the path and what to do. Nothing on disk is changed when it is thrown at open.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
