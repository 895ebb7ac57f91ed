// The atlas index the build writes: pictures found by name in texture coordinates, and a
// broken index refused with its line named, never half read.
#include <gtest/gtest.h>

#include <sstream>

#include "backend/ArtIndex.h"

namespace {

// Wraps the text in a stream for the real parser. The error comes back through the reference and
// is empty on success.
backend::ArtIndex Parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return backend::ArtIndex::Parse(in, error);
}

TEST(ArtIndex, FindsPicturesInTextureCoordinates) {
    std::string error;
    // Rows are in pixels, the results in fractions of the 256 by 128 atlas. The panel starts at
    // 64/256 and 32/128, both 0.25, and ends at 192/256 and 96/128, both 0.75. The blank row is
    // skipped.
    const backend::ArtIndex index = Parse("atlas 256 128\nicon_a 0 0 64 64 0\n\npanel 64 32 128 64 20\n", error);
    ASSERT_EQ(error, "");
    const backend::ArtPicture* panel = index.Find("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->uvMin, glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(panel->uvMax, glm::vec2(0.75f, 0.75f));
    EXPECT_EQ(panel->pixels, glm::vec2(128, 64));
    EXPECT_EQ(panel->slice, 20.0f);
    EXPECT_EQ(index.Find("icon_b"), nullptr);
}

// Two rows break the bounds: 40 + 32 = 72 passes the width of 64, and a slice of 17 on both sides
// needs 34 of 32 pixels.
TEST(ArtIndex, RefusesABrokenIndex) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "atlas.txt line 1: empty"},
        {"atlas 0 64\n", "atlas.txt line 1: expected \"atlas WIDTH HEIGHT\""},
        {"png 64 64\n", "atlas.txt line 1: expected \"atlas WIDTH HEIGHT\""},
        {"atlas 64 64\nicon 0 0 32\n", "atlas.txt line 2: expected \"NAME X Y W H SLICE\""},
        {"atlas 64 64\nicon 0 0 32 32 0 extra\n", "atlas.txt line 2: expected \"NAME X Y W H SLICE\""},
        {"atlas 64 64\nicon 40 0 32 32 0\n", "atlas.txt line 2: 'icon' lies outside the atlas or its slice does not fit"},
        {"atlas 64 64\npanel 0 0 32 32 17\n", "atlas.txt line 2: 'panel' lies outside the atlas or its slice does not fit"},
    };
    for (const auto& c : cases) {
        std::string error;
        const backend::ArtIndex index = Parse(c.text, error);
        EXPECT_EQ(error, c.error) << c.text;
        // Nothing is kept even when the header line was good and a later row failed.
        EXPECT_EQ(index.Count(), 0u) << c.text;
    }
}

}  // namespace
