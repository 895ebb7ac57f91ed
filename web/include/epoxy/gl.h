// The browser's OpenGL is WebGL 2, i.e. OpenGL ES 3.0, linked directly: no loader needed.
#pragma once

#include <GLES3/gl3.h>
