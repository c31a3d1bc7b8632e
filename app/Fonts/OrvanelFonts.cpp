#include "OrvanelFonts.h"

#include "LumenoFonts.h"
#include "V5QmlValues.h"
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
    // 13 pixels given in points, as the design's faces are: an SVG picture whose text is sized on an inner element
    // draws it from the inherited font's point size, which a font set in pixels lacks; Qt then warns and draws that
    // text nowhere.
    QGuiApplication::setFont(v5FontAtPixels(QString::fromLatin1(kTextFamily), 13, QFont::Normal));
    return loaded;
}
}  // namespace OrvanelFonts
