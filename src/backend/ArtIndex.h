// Where each picture lies in the texture atlas the build packs from assets/art/*.svg
// (scripts/art_atlas.py writes atlas.txt next to atlas.png). Plain data, no GL.
#pragma once

#include <glm/glm.hpp>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

struct ArtPicture {
    glm::vec2 uvMin{0.0f};  // top-left in texture coordinates
    glm::vec2 uvMax{0.0f};
    glm::vec2 pixels{0.0f};  // its size in the atlas [Units: px]
    float slice = 0.0f;      // nine-slice border in the atlas, 0 for a picture drawn whole [Units: px]
};

class ArtIndex {
public:
    // Reads "atlas W H" then "NAME X Y W H SLICE" lines; a line that does not parse, or a
    // rect outside the atlas, is an error naming its line (nothing is read then).
    static ArtIndex Parse(std::istream& in, std::string& error);

    const ArtPicture* Find(std::string_view name) const;
    glm::ivec2 Size() const { return size_; }
    std::size_t Count() const { return pictures_.size(); }

private:
    glm::ivec2 size_{0};
    std::map<std::string, ArtPicture, std::less<>> pictures_;
};

}  // namespace backend
