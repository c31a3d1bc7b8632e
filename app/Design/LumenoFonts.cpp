/*
 * Loads the bundled faces once and hands out fonts by PostScript name. Installation fills a table
 * from name prefix to the family name Qt reported; later lookups cut the prefix from the asked
 * name and read that table, so installFaces() has to run first. A family that is absent gives an
 * empty name, which font() replaces with the application's default family.
 */
#include "LumenoFonts.h"

#include "Design/V5/V5QmlValues.h"
#include "Lumeno.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

namespace LumenoFonts {
namespace {
struct Family {
    const char* filePrefix;  // ":/fonts/<prefix>-<face>.ttf", also the faces' PostScript prefix
    std::initializer_list<const char*> faces;
};
const Family kFamilies[] = {
    {"BricolageGrotesque", {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold"}},
    {"Fraunces", {"Italic", "MediumItalic"}},
    {"Archivo", {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold", "Black"}},
    {"SplineSansMono", {"Regular", "Medium", "SemiBold", "Bold"}},
    {"Newsreader", {"Italic"}},
};

// PostScript prefix -> the family name the faces registered under.
QHash<QString, QString>& registeredFamilies()
{
    static QHash<QString, QString> families;
    return families;
}

QString prefixOf(const QString& postScriptName) { return postScriptName.section(QLatin1Char('-'), 0, 0); }
}  // namespace

bool installFaces()
{
    // The lambda runs on the first call alone; later calls return the stored result, so a face
    // that failed is not tried again.
    static const bool loaded = [] {
        bool all = true;
        for (const Family& family : kFamilies) {
            const QString prefix = QString::fromLatin1(family.filePrefix);
            for (const char* face : family.faces) {
                const int id = QFontDatabase::addApplicationFont(
                    QStringLiteral(":/fonts/%1-%2.ttf").arg(prefix, QString::fromLatin1(face)));
                if (id < 0) {
                    // One failed face makes the result false, but the remaining faces are still
                    // loaded.
                    all = false;
                    continue;
                }
                // The first face to load names its family, so the family stays usable when a
                // sibling fails.
                if (const QStringList names = QFontDatabase::applicationFontFamilies(id);
                    !names.isEmpty() && !registeredFamilies().contains(prefix))
                    registeredFamilies().insert(prefix, names.first());
            }
        }
        // Without the colour emoji a pictograph draws as the system's fallback finds it.
        if (const QString emoji = QStringLiteral(ORVANEL_EMOJI_FONT); QFile::exists(emoji))
            if (const int id = QFontDatabase::addApplicationFont(emoji); id >= 0)
                if (const QStringList names = QFontDatabase::applicationFontFamilies(id); !names.isEmpty())
                    registeredFamilies().insert(QStringLiteral("NotoColorEmoji"), names.first());
        // The emoji font has no part in this result: its absence does not make it false.
        return all;
    }();
    return loaded;
}

QString family() { return familyOf(QStringLiteral("BricolageGrotesque-Regular")); }

// "Archivo-SemiBold" is looked up as "Archivo": the answer tells that the family is there, not
// that this very face loaded.
QString familyOf(const QString& postScriptName) { return registeredFamilies().value(prefixOf(postScriptName)); }

QFont font(const QString& postScriptName, double pixels)
{
    const QString name = familyOf(postScriptName);
    QFont font = v5FontAtPixels(name.isEmpty() ? QGuiApplication::font().family() : name, pixels,
                                Lumeno::weightOfFace(postScriptName));
    // The slant is read from the name's ending, so "Fraunces-MediumItalic" is italic and
    // "Archivo-Medium" is not.
    font.setItalic(postScriptName.endsWith(QLatin1String("Italic")));
    return font;
}
}  // namespace LumenoFonts
