// stb_image_write's implementation, which the desktop build takes from Debian's libstb.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
