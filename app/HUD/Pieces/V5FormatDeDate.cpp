/*
 * Builds ICU date formatters and short weekday lists on first request and keeps them in two
 * process-wide tables under one mutex. A request looks its key up, creates the entry if absent and
 * returns the shared result. Formatting itself runs outside the lock, which works because a
 * formatter is never changed once stored.
 */
#include "V5FormatDeDate.h"

#include <QHash>
#include <QMutex>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <string>

namespace {

// The length is passed along because ICU's buffer need not end with a null character.
QString depuisIcu(const icu::UnicodeString& texte)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(texte.getBuffer()), texte.length());
}

icu::UnicodeString versIcu(const QString& texte)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(texte.utf16()), int32_t(texte.size()));
}

// Immutable after construction. A null format is allowed and makes texte() return an empty string.
class FormateurIcu final : public V5FormateurDeDate {
public:
    FormateurIcu(std::unique_ptr<icu::SimpleDateFormat> format, QString motif)
        : m_format(std::move(format)), m_motif(std::move(motif))
    {}

    QString texte(Date instant, const QTimeZone& zone) const override
    {
        const double ms = instant.toUnix() * 1000.0;
        if (!std::isfinite(ms) || !m_format) return {};
        // A formatter changes state while it formats: each call works on its own copy.
        std::unique_ptr<icu::SimpleDateFormat> copie(m_format->clone());
        if (!copie) return {};
        // An invalid zone falls back to the system's, read at each call, so a change of system
        // zone is followed.
        const QByteArray id = zone.isValid() ? zone.id() : QTimeZone::systemTimeZoneId();
        // The copy takes ownership of the new time zone, so it must not be deleted here.
        copie->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.constData())));
        icu::UnicodeString sortie;
        copie->format(ms, sortie);
        return depuisIcu(sortie);
    }

    QString motif() const override { return m_motif; }

private:
    std::unique_ptr<icu::SimpleDateFormat> m_format;
    QString m_motif;
};

QMutex g_verrou;
QHash<QString, std::shared_ptr<const V5FormateurDeDate>> g_formateurs;  // guarded by g_verrou
QHash<QString, QStringList> g_symboles;                                 // guarded by g_verrou

// Asks ICU for the locale's best pattern: "jmm" gives a 24-hour pattern in French and a 12-hour
// one with a day period in US English. If the generator fails, the template itself serves as the
// pattern.
std::shared_ptr<const V5FormateurDeDate> creer(const QString& modele, const QLocale& locale)
{
    const icu::Locale icuLocale(locale.name().toUtf8().constData());
    UErrorCode etat = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generateur(
        icu::DateTimePatternGenerator::createInstance(icuLocale, etat));
    icu::UnicodeString motif = versIcu(modele);
    if (U_SUCCESS(etat) && generateur) {
        const icu::UnicodeString meilleur = generateur->getBestPattern(versIcu(modele), etat);
        if (U_SUCCESS(etat)) motif = meilleur;
    }
    // ICU functions return at once when handed a failed status, so it is cleared before the
    // formatter is built; a generator failure would otherwise spoil the fallback too.
    etat = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(motif, icuLocale, etat);
    if (U_FAILURE(etat)) format.reset();
    return std::make_shared<FormateurIcu>(std::move(format), depuisIcu(motif));
}

}  // namespace

namespace V5FormatDeDate {

// The key, such as "jmm|fr_FR", holds exactly what creer() uses. The lock stays held during
// creation, so two threads asking together cannot build the same formatter twice.
std::shared_ptr<const V5FormateurDeDate> formateur(const QString& modele, const QLocale& locale)
{
    const QString cle = modele + QLatin1Char('|') + locale.name();
    QMutexLocker verrou(&g_verrou);
    auto trouve = g_formateurs.constFind(cle);
    if (trouve != g_formateurs.constEnd()) return *trouve;
    auto nouveau = creer(modele, locale);
    g_formateurs.insert(cle, nouveau);
    return nouveau;
}

// All or nothing: a single blank name, spaces included, replaces the whole list, so names and
// initials are never mixed.
QStringList joursCourtsOuInitiales(const QStringList& donnes)
{
    bool complets = donnes.size() == 7;
    for (const QString& nom : donnes) complets = complets && !nom.trimmed().isEmpty();
    if (complets) return donnes;
    return {QStringLiteral("D"), QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("M"),
            QStringLiteral("J"), QStringLiteral("V"), QStringLiteral("S")};
}

// Sunday is fetched first and the other days follow, which gives the Sunday-first order callers
// index by.
QStringList joursCourts(const QLocale& locale)
{
    const QString cle = QStringLiteral("symboles|") + locale.name();
    QMutexLocker verrou(&g_verrou);
    auto trouve = g_symboles.constFind(cle);
    if (trouve != g_symboles.constEnd()) return *trouve;
    QStringList noms;
    noms << locale.dayName(7, QLocale::ShortFormat);  // Qt counts Monday = 1 ... Sunday = 7
    for (int jour = 1; jour <= 6; ++jour) noms << locale.dayName(jour, QLocale::ShortFormat);
    const QStringList liste = joursCourtsOuInitiales(noms);
    g_symboles.insert(cle, liste);
    return liste;
}

}  // namespace V5FormatDeDate
