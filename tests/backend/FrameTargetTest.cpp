// The window's multisampling follows the renderer unless one is asked for.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/FrameTarget.h"

// A requested count wins over everything, and the optional keeps a requested 0 apart from no
// request. Otherwise software rasterizers get 0 at any density listed, and hardware gets 4, or 2
// at a density of 2.
TEST(FrameTarget, MultisamplesOnHardwareNotOnASoftwareRasterizerUnlessAsked) {
    struct Case {
        std::string renderer;
        std::optional<int> asked;
        int samples;
        float pixelsPerPoint = 1.0f;
    };
    // LLVM in a name does not mark a software rasterizer: one hardware row contains it too and
    // still expects 4.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", std::nullopt, 0},
        {"softpipe", std::nullopt, 0},
        {"Google SwiftShader", std::nullopt, 0},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", std::nullopt, 4},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", std::nullopt, 4},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 4},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", 0, 0},
        {"Adreno (TM) 618", std::nullopt, 4, 1.5f},
        {"Adreno (TM) 618", std::nullopt, 2, 2.0f},
        {"Google SwiftShader", std::nullopt, 0, 3.0f},
        {"Adreno (TM) 618", 4, 4, 3.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backend::SamplesForRenderer(c.renderer, c.asked, c.pixelsPerPoint), c.samples) << c.renderer;
}
