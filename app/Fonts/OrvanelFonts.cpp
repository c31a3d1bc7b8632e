#include "OrvanelFonts.h"

#include "LumenoFonts.h"
#include "V5Type.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace OrvanelFonts {
bool install()
{
    bool loaded = true;
    for (const char* face : {":/fonts/Lato-Regular.ttf", ":/fonts/Lato-Bold.ttf", ":/fonts/Lato-Italic.ttf",
                             ":/fonts/MaterialIcons-Regular.ttf"})
        loaded = QFontDatabase::addApplicationFont(QString::fromLatin1(face)) >= 0 && loaded;
    loaded = V5Type::installFaces() && loaded;  // the type scale's extra weights and the mono face
    loaded = LumenoFonts::installFaces() && loaded;
    // 13 pixels, given in points (Qt's logical inch holds 72 points and 96 pixels): an SVG picture whose text is
    // sized on an inner element draws it from the inherited font's point size, which a font set in pixels lacks;
    // Qt then warns and draws that text nowhere.
    QFont font(QString::fromLatin1(kTextFamily));
    font.setPointSizeF(13 * 72.0 / 96.0);
    QGuiApplication::setFont(font);
    return loaded;
}
}  // namespace OrvanelFonts
