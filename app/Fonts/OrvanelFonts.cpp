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
    QFont font(QString::fromLatin1(kTextFamily));
    font.setPixelSize(13);
    QGuiApplication::setFont(font);
    return loaded;
}
}  // namespace OrvanelFonts
