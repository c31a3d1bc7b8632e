/*
 * Works out whether OpenGL on this machine would be drawn by hardware or on the processor, from
 * the cheapest evidence to the most telling. One function only looks for device nodes, one makes a
 * short-lived context and reads its renderer string, and the last matches such a string against
 * known software rasterizers. They share no state, and what the second returns is what the third
 * takes.
 */
#include "System/GraphicsRenderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <array>

namespace GraphicsRenderer {

bool hasGraphicsDevice(const std::filesystem::path& devices)
{
    std::error_code error;
    // A missing or unreadable dri folder sets the error, which ends the loop without an exception
    // and leaves the NVIDIA node to decide.
    for (std::filesystem::directory_iterator it(devices / "dri", error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().starts_with("card") || it->path().filename().string().starts_with("renderD"))
            return true;
    return std::filesystem::exists(devices / "nvidia0", error);
}

std::optional<QString> openGlRendererName()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface)) return std::nullopt;
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::optional<QString> renderer;
    // The text belongs to the driver, so it is copied while the context is still current.
    if (name != nullptr) renderer = QString::fromUtf8(name);
    context.doneCurrent();
    return renderer;
}

bool drawsOnProcessor(const QString& rendererName)
{
    // Names as the drivers give them; "LLVM" alone is not one: hardware drivers name the compiler they use too.
    static const std::array<QString, 6> kProcessorRasterizers = {QStringLiteral("llvmpipe"),
                                                                 QStringLiteral("softpipe"),
                                                                 QStringLiteral("swrast"),
                                                                 QStringLiteral("SWR ("),
                                                                 QStringLiteral("Software Rasterizer"),
                                                                 QStringLiteral("Basic Render Driver")};
    for (const QString& rasterizer : kProcessorRasterizers)
        if (rendererName.contains(rasterizer, Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace GraphicsRenderer
