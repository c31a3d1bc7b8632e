// Renderer names of processor rasterizers and of graphics cards, as their drivers give them.

#include "System/GraphicsRenderer.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <vector>

namespace {

struct RendererCase {
    const char* name;
    bool onProcessor;
};

const std::vector<RendererCase> kRenderers = {
    {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
    {"softpipe", true},
    {"Mesa X11 swrast", true},
    {"SWR (LLVM 11.0.1, 256 bits)", true},
    {"Software Rasterizer", true},
    {"D3D12 (Microsoft Basic Render Driver)", true},
    {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
    {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
    {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
    {"virgl (NVIDIA GeForce RTX 3070)", false},
    {"SVGA3D; build: RELEASE;  LLVM;", false},
    {"", false},
};

TEST(GraphicsRenderer, ProcessorRasterizersAreKnownByName)
{
    for (const RendererCase& c : kRenderers)
        EXPECT_EQ(GraphicsRenderer::drawsOnProcessor(QString::fromUtf8(c.name)), c.onProcessor) << c.name;
}

// A /dev with a DRM node or NVIDIA's device has a graphics device; one with neither (a container, a virtual
// machine without a graphics card) has none.
TEST(GraphicsRenderer, GraphicsDevices)
{
    TempHome temp;
    const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
        {{"dri/card0", "dri/renderD128"}, true},       {{"dri/renderD128"}, true}, {{"nvidia0", "nvidiactl"}, true},
        {{"dri/by-path", "null", "nvidiactl"}, false}, {{"null", "zero"}, false},
    };
    int index = 0;
    for (const auto& [entries, expected] : cases) {
        const std::filesystem::path devices = temp.root() / ("dev" + std::to_string(index++));
        for (const std::string& entry : entries) temp.write(devices.filename() / entry, "");
        std::filesystem::create_directories(devices);
        EXPECT_EQ(GraphicsRenderer::hasGraphicsDevice(devices), expected) << devices;
    }
}

}  // namespace
