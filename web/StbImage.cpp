// stb_image's implementation (PNG only: the pictures' atlas), which the desktop build takes from Debian's libstb.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
