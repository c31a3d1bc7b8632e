/*
 * Builds the rows of an event's detail card: when it takes place, how long it lasts, where if a
 * place is known, and its state. champs classifies the event once through
 * V5Agenda::quandDUnEvenement, and that result feeds both the first row and the state row. The
 * wording comes from V5Agenda::texteDuQuand, to which this code supplies the hour and day formats.
 * The same calendar must serve throughout, as it gives the zone, the locale and the meaning of
 * today.
 */
#include "V5FichesDAgenda.h"

#include "HUD/Pieces/V5FormatDeDate.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr V5DynColor kBleuDeLAgenda = V5Color::dyn(0x229BC2, 0x48C4EB, 1.0);
constexpr V5DynColor kVertEnCours = V5Color::dyn(0x006744, 0x51D79C, 1.0);

// Without a locale in the calendar, Qt's default locale for the application is used.
QLocale localeDe(const V5Calendrier& calendrier) { return calendrier.locale.value_or(QLocale()); }

QString selon(const char* modele, Date instant, const V5Calendrier& calendrier)
{
    return V5FormatDeDate::formateur(QString::fromLatin1(modele), localeDe(calendrier))
        ->texte(instant, calendrier.zone);
}

}  // namespace

namespace V5FichesDAgenda {

// Only an event yet to start can qualify, bound included; one that has begun does not, unlike in
// V5Agenda::imminent, which allows 5 minutes after the start.
bool estImminent(const V5QuandDEvenement& quand)
{
    const auto* dans = std::get_if<V5QuandDEvenement::Dans>(&quand.cas);
    return dans && dans->secondes <= kImminence;
}

QString heure(Date instant, const V5Calendrier& calendrier) { return selon("jmm", instant, calendrier); }

QString jour(Date instant, const V5Calendrier& calendrier) { return selon("EEEdMMM", instant, calendrier); }

QString texteDuQuand(const V5QuandDEvenement& quand, const V5Calendrier& calendrier)
{
    // The lambdas hold the calendar by reference, which is valid because V5Agenda::texteDuQuand
    // calls them before returning and keeps neither.
    return V5Agenda::texteDuQuand(
        quand, [&calendrier](Date d) { return heure(d, calendrier); },
        [&calendrier](Date d) { return jour(d, calendrier); });
}

// Rounds to the nearest minute, where V5Agenda::dureeCourte rounds up: 20 s reads "0 min", 3570 s
// is 59.5 minutes and reads "1 h", and 5400 s reads "1 h 30".
QString duree(const V5EvenementDAgenda& evenement)
{
    if (evenement.journeeEntiere) return QStringLiteral("Journée entière");
    const double secondes = evenement.fin.secondsSinceReference() - evenement.debut.secondsSinceReference();
    // Any span the calendar can hold fits a 64-bit count of minutes; a span that is not a number reads as none.
    const double arrondi = std::isfinite(secondes) ? std::round(secondes / 60) : 0;
    // The clamp turns a negative span into 0 and keeps the conversion to an integer defined.
    const std::int64_t m = static_cast<std::int64_t>(std::clamp(arrondi, 0.0, 9.0e15));
    if (m < 60) return QString::number(m) + QStringLiteral(" min");
    const std::int64_t h = m / 60;
    const std::int64_t reste = m % 60;
    if (reste == 0) return QString::number(h) + QStringLiteral(" h");
    return QString::number(h) + QStringLiteral(" h ") + QString::number(reste);
}

std::vector<V5ChampDeDetail> champs(const V5EvenementDAgenda& evenement, Date maintenant,
                                    const V5Calendrier& calendrier)
{
    const V5QuandDEvenement quand = V5Agenda::quandDUnEvenement(evenement, maintenant, calendrier);
    std::vector<V5ChampDeDetail> liste;

    V5ChampDeDetail quandChamp{.id = QStringLiteral("quand"),
                               .etiquette = QStringLiteral("Quand"),
                               .glyphe = V5Icon::contentCalendar,
                               .teinte = kBleuDeLAgenda};
    // An all-day event has no meaningful clock time, so its relative day takes the place of the
    // hours.
    if (evenement.journeeEntiere) {
        quandChamp.valeur = texteDuQuand(quand, calendrier);
        quandChamp.precision = QStringLiteral("sans heure");
    } else {
        // For a timed event this row gives the hours alone, whatever the day; how far off it is
        // appears in the state row.
        quandChamp.valeur = heure(evenement.debut, calendrier);
        quandChamp.precision = QStringLiteral("jusqu’à ") + heure(evenement.fin, calendrier);
    }
    liste.push_back(quandChamp);

    liste.push_back(V5ChampDeDetail{.id = QStringLiteral("duree"),
                                    .etiquette = QStringLiteral("Durée"),
                                    .valeur = duree(evenement),
                                    .glyphe = V5Icon::actionPomodoro,
                                    .teinte = kBleuDeLAgenda});

    // An empty place is treated like an absent one, so the card has no blank row.
    if (evenement.lieu && !evenement.lieu->isEmpty()) {
        liste.push_back(V5ChampDeDetail{.id = QStringLiteral("lieu"),
                                        .etiquette = QStringLiteral("Lieu"),
                                        .valeur = *evenement.lieu,
                                        .glyphe = V5Icon::statusLocal});
    }

    V5ChampDeDetail etat{.id = QStringLiteral("etat"), .etiquette = QStringLiteral("État")};
    // EnCours means only that the start has passed, so the end must be checked first. An event
    // from 14:00 to 15:30 is "En cours" at 14:10 and "Terminé" from 15:30 on.
    const bool enCours = std::holds_alternative<V5QuandDEvenement::EnCours>(quand.cas);
    if (enCours && evenement.fin <= maintenant) {
        // Opened on an ended event of a chosen day: it is over, not in progress with nothing left.
        etat.valeur = QStringLiteral("Terminé");
        etat.glyphe = V5Icon::contentCalendar;
    } else if (enCours) {
        etat.valeur = QStringLiteral("En cours");
        etat.glyphe = V5Icon::statusOK;
        etat.teinte = kVertEnCours;
    } else {
        // Reached by events yet to start, such as "dans 20 min", and by all-day events, which
        // repeat the text of the first row.
        etat.valeur = texteDuQuand(quand, calendrier);
        etat.glyphe = V5Icon::contentCalendar;
    }
    liste.push_back(etat);
    return liste;
}

}  // namespace V5FichesDAgenda
