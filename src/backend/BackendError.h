// What the desktop backend throws when the window or the drawing cannot start: the message is
// for the player (no display, no OpenGL 3.3, a shader the driver refuses).
#pragma once

#include <stdexcept>

namespace backend {

class BackendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace backend
