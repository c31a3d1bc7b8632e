#include "LumenoFonts.h"

#include "Design/V5/V5QmlValues.h"
#include "Lumeno.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace LumenoFonts {
namespace {
QString& registeredFamily()
{
    static QString family;
    return family;
}
}  // namespace

bool installFaces()
{
    static const bool loaded = [] {
        bool all = true;
        for (const char* face : {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold"}) {
            const int id = QFontDatabase::addApplicationFont(
                QStringLiteral(":/fonts/BricolageGrotesque-%1.ttf").arg(QString::fromLatin1(face)));
            if (id < 0) {
                all = false;
                continue;
            }
            if (const QStringList families = QFontDatabase::applicationFontFamilies(id);
                !families.isEmpty() && registeredFamily().isEmpty())
                registeredFamily() = families.first();
        }
        return all;
    }();
    return loaded;
}

QString family() { return registeredFamily(); }

QFont font(const QString& postScriptName, double pixels)
{
    const QString name = family();
    QFont face = v5FontAtPixels(name.isEmpty() ? QGuiApplication::font().family() : name, pixels,
                                Lumeno::weightOfFace(postScriptName));
    return face;
}
}  // namespace LumenoFonts
