#pragma once
// Which OpenGL renderer this display gives the window. Without a graphics driver (a virtual display, a virtual
// machine, a remote session) Mesa draws on the processor; Qt Quick over such a renderer redraws the whole window
// for every change, where Qt Quick's own software renderer redraws only the parts that changed.

#include <QString>

#include <filesystem>
#include <optional>

namespace GraphicsRenderer {

// Whether `devices` (the system's /dev) holds a graphics device a driver could draw with: a DRM node under dri/,
// or the proprietary NVIDIA driver's. Without one, OpenGL can only be drawn on the processor.
bool hasGraphicsDevice(const std::filesystem::path& devices = "/dev");

// The renderer's name as the driver gives it ("llvmpipe (LLVM 15.0.6, 256 bits)"); nothing when no OpenGL
// context can be made. Needs the application object; makes and drops a small context (tens of milliseconds).
std::optional<QString> openGlRendererName();

// Whether a renderer name is one of the rasterizers that draw on the processor: Mesa's llvmpipe, softpipe, swrast
// and SWR, and the basic render driver that stands in for a missing graphics card under WSL.
bool drawsOnProcessor(const QString& rendererName);

}  // namespace GraphicsRenderer
