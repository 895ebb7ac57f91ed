/*
 * Turns the atlas text into a map from picture name to rectangle, checking each row against the
 * size in the header before scaling it to texture coordinates. The first bad line discards what
 * was gathered and returns an empty index, so callers test the error string.
 */
#include "backend/ArtIndex.h"

#include <sstream>

namespace backend {

ArtIndex ArtIndex::Parse(std::istream& in, std::string& error) {
    ArtIndex index;
    error.clear();
    std::string line;
    std::string word;
    int number = 0;
    const auto fail = [&](const std::string& what) {
        error = "atlas.txt line " + std::to_string(number) + ": " + what;
        return ArtIndex{};
    };
    ++number;
    if (!std::getline(in, line)) return fail("empty");
    std::istringstream head(line);
    int w = 0, h = 0;
    if (!(head >> word >> w >> h) || word != "atlas" || w <= 0 || h <= 0) return fail("expected \"atlas WIDTH HEIGHT\"");
    index.size_ = {w, h};
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream row(line);
        std::string name;
        int x = 0, y = 0, pw = 0, ph = 0, slice = 0;
        // The extra read must fail: a seventh word on the row makes it an error.
        if (!(row >> name >> x >> y >> pw >> ph >> slice) || (row >> word))
            return fail("expected \"NAME X Y W H SLICE\"");
        // The two borders must fit the shorter side: a 64 by 32 picture allows a slice up to 16.
        if (x < 0 || y < 0 || pw <= 0 || ph <= 0 || x + pw > w || y + ph > h || slice < 0 || 2 * slice > std::min(pw, ph))
            return fail("'" + name + "' lies outside the atlas or its slice does not fit");
        const glm::vec2 size(index.size_);
        // A repeated name overwrites the earlier entry, so the last row wins.
        index.pictures_[name] = ArtPicture{glm::vec2(x, y) / size, glm::vec2(x + pw, y + ph) / size,
                                           glm::vec2(pw, ph), static_cast<float>(slice)};
    }
    return index;
}

const ArtPicture* ArtIndex::Find(std::string_view name) const {
    const auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace backend
