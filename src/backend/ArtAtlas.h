// The pictures' texture atlas on the GPU: atlas.png (decoded by stb_image) and its index.
// A missing or broken atlas is logged once and leaves the atlas empty: every picture then
// draws as the magenta checker, and the game plays on.
#pragma once

#include <filesystem>

#include "backend/ArtIndex.h"

namespace backend {

class ArtAtlas {
public:
    // Where the build wrote the atlas (the page: /art in its data).
    static std::filesystem::path DefaultDir();

    // Needs a current context.
    explicit ArtAtlas(const std::filesystem::path& dir);
    ~ArtAtlas();
    ArtAtlas(const ArtAtlas&) = delete;
    ArtAtlas& operator=(const ArtAtlas&) = delete;

    const ArtPicture* Find(std::string_view name) const { return texture_ ? index_.Find(name) : nullptr; }
    unsigned int Texture() const { return texture_; }

private:
    ArtIndex index_;
    unsigned int texture_ = 0;
};

}  // namespace backend
