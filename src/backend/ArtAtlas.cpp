/*
 * Loads the atlas in one pass through the constructor: the index text, then the image, then the
 * upload to a mipmapped texture. Each failed check logs its reason and returns early with texture_
 * still 0, which lookups take as "no pictures". The index is stored only after the upload, so the
 * two become usable together.
 */
#include "backend/ArtAtlas.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <fstream>
#include <memory>

#include "platform/Log.h"

#ifndef CELLBLOCK_ART_DIR
#define CELLBLOCK_ART_DIR "art"
#endif

namespace backend {

namespace {

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

}  // namespace

std::filesystem::path ArtAtlas::DefaultDir() { return CELLBLOCK_ART_DIR; }

ArtAtlas::ArtAtlas(const std::filesystem::path& dir) {
    const auto warn = [&](const std::string& what) {
        platform::DebugLog().Write("RENDER", "pictures: " + what + " (" + dir.string() +
                                                 "): every picture shows as a magenta checker");
    };
    std::ifstream file(dir / "atlas.txt");
    if (!file) { warn("no atlas.txt"); return; }
    std::string error;
    ArtIndex index = ArtIndex::Parse(file, error);
    if (!error.empty()) { warn(error); return; }
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels whatever the PNG holds, matching the GL_RGBA upload
    // below. The deleter frees the pixels on the early returns too.
    const std::unique_ptr<unsigned char, StbFree> pixels(
        stbi_load((dir / "atlas.png").string().c_str(), &w, &h, &channels, 4));
    if (!pixels) { warn(std::string("atlas.png: ") + stbi_failure_reason()); return; }
    // Texture coordinates were divided by the index's size, so an image of another size would
    // shift the pictures.
    if (glm::ivec2(w, h) != index.Size()) { warn("atlas.png is not the size atlas.txt says"); return; }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    glGenerateMipmap(GL_TEXTURE_2D);  // signs far away in the world
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    index_ = std::move(index);
    platform::DebugLog().Write("RENDER", "pictures: " + std::to_string(index_.Count()) + " in a " + std::to_string(w) +
                                             "x" + std::to_string(h) + " atlas");
}

ArtAtlas::~ArtAtlas() {
    // Deleting the texture needs the GL context still current, so the atlas must go before it.
    if (texture_) glDeleteTextures(1, &texture_);
}

}  // namespace backend
