#include "QtFrenchGaps.h"

#include <cstring>

QString QtFrenchGaps::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!context || !sourceText || std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
    static constexpr struct {
        const char* english;
        const char16_t* french;
    } kKinds[] = {
        {"Folder", u"Dossier"}, {"Drive", u"Lecteur"},   {"Shortcut", u"Raccourci"},
        {"Alias", u"Alias"},    {"Unknown", u"Inconnu"},
    };
    for (const auto& kind : kKinds)
        if (std::strcmp(sourceText, kind.english) == 0) return QString::fromUtf16(kind.french);
    return {};
}
