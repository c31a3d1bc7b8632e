// Compact Language Detector 2 over a text's UTF-8 bytes; its tables are compiled in and read-only, so calls from
// several threads need no lock.
#include "LanguageIdentification.h"

#include <cld2/public/compact_lang_det.h>

#include <QByteArray>

namespace {

class Cld2LanguageIdentification final : public LanguageIdentification {
public:
    std::optional<LanguageGuess> dominantLanguage(const QString& text) const override
    {
        // QString::toUtf8 writes valid UTF-8 only (lone surrogates become U+FFFD), which this entry point requires.
        const QByteArray utf8 = text.toUtf8();
        CLD2::Language languages[3] = {CLD2::UNKNOWN_LANGUAGE, CLD2::UNKNOWN_LANGUAGE, CLD2::UNKNOWN_LANGUAGE};
        int percents[3] = {0, 0, 0};
        int textBytes = 0;
        bool reliable = false;
        CLD2::ExtDetectLanguageSummary(utf8.constData(), static_cast<int>(utf8.size()), true, languages, percents,
                                       &textBytes, &reliable);
        if (languages[0] == CLD2::UNKNOWN_LANGUAGE || percents[0] <= 0) return std::nullopt;
        return LanguageGuess{QString::fromLatin1(CLD2::LanguageCode(languages[0])), percents[0] / 100.0};
    }
};

}  // namespace

const LanguageIdentification& systemLanguageIdentification()
{
    static const Cld2LanguageIdentification identification;
    return identification;
}
