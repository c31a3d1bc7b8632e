/*
 * Chooses the one thing the band shows at a given date, then derives its texts, ornaments and
 * width templates from that choice. afficher reads an Etat and returns an Affiche; textes,
 * ornements and gabarits take the Affiche alone, so a new content case has to be handled in each
 * of them alike. avecLaSeance has to fill the Etat before afficher runs for a focus session to be
 * seen. Dates come in as arguments, and the pinned activity is the one value that is stored, under
 * a key in Defaults.
 */
#include "V5BandeReduite.h"

#include "Defaults/Defaults.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace V5BandeReduite {

// These words are what ecrireLEpingle stores, so a changed word makes a pin stored earlier read
// back as none.
QString rawValue(Activite activite)
{
    switch (activite) {
    case Activite::evenement: return QStringLiteral("evenement");
    case Activite::minuteur: return QStringLiteral("minuteur");
    case Activite::media: return QStringLiteral("media");
    case Activite::etagere: return QStringLiteral("etagere");
    }
    return {};
}

std::optional<Activite> activiteDepuis(const QString& raw)
{
    for (const Activite activite : activites)
        if (raw == rawValue(activite)) return activite;
    return std::nullopt;
}

// The copy keeps the pin and decalage; freezing twice does not move the date, so the shown turn
// stays put.
Rotation Rotation::figee(Date a) const
{
    if (figeeA) return *this;
    Rotation copie = *this;
    copie.figeeA = a;
    return copie;
}

std::optional<Activite> Rotation::lireLEpingle(const Defaults& defaults)
{
    const std::optional<std::string> texte = defaults.stringValue(kCleEpinglee);
    if (!texte) return std::nullopt;
    return activiteDepuis(QString::fromStdString(*texte));
}

void Rotation::ecrireLEpingle(std::optional<Activite> activite, Defaults& defaults)
{
    if (activite)
        defaults.setString(kCleEpinglee, rawValue(*activite).toStdString());
    else
        defaults.remove(kCleEpinglee);
}

}  // namespace V5BandeReduite

namespace V5BandeReduite {

namespace {

using Cas = Contenu::Cas;

bool numerique(QChar c) { return c.isNumber(); }

}  // namespace

// With no session the fields keep whatever they held, so an Etat that is reused keeps the previous
// session's text. A phase other than travail reads as "pause".
void avecLaSeance(Etat& etat, const std::optional<V5Pomodoro>& seance, Date a)
{
    if (!seance) return;
    const V5PomodoroInstant instant = seance->instant(a);
    etat.seanceRestante = instant.texte();
    etat.seanceMot =
        instant.phase == V5PomodoroPhase::travail ? QStringLiteral("concentration") : QStringLiteral("pause");
}

Affiche afficher(const Etat& etat, Date maintenant)
{
    // Both the figure and the culprit are needed; one alone falls through to the cases below.
    if (etat.alerteMesure && etat.alerteCoupable)
        return {Contenu::alerte(*etat.alerteMesure, *etat.alerteCoupable), false, true};
    if (etat.mediaTitre && etat.mediaChangeA) {
        const double depuis = maintenant.secondsSinceReference() - etat.mediaChangeA->secondsSinceReference();
        // The lower bound rejects a change dated after maintenant, which would otherwise count as
        // fresh until the clock caught up.
        if (depuis >= 0 && depuis < 2.5) return {Contenu::media(*etat.mediaTitre, etat.mediaArtiste), false, true};
    }

    // The order of insertion is the order of the turns. Each activity enters at most once, because
    // the countdown and the focus session share the minuteur entry and the countdown wins.
    std::vector<std::pair<Activite, Contenu>> enCours;
    if (etat.evenementTitre)
        enCours.emplace_back(Activite::evenement,
                             Contenu::evenement(*etat.evenementTitre, etat.evenementQuand.value_or(QString())));
    if (etat.minuteurRestant)
        enCours.emplace_back(Activite::minuteur, Contenu::minuteur(*etat.minuteurRestant));
    else if (etat.seanceRestante)
        enCours.emplace_back(Activite::minuteur, Contenu::minuteur(*etat.seanceRestante, etat.seanceMot));
    if (etat.mediaTitre) enCours.emplace_back(Activite::media, Contenu::media(*etat.mediaTitre, etat.mediaArtiste));
    if (etat.fichiersPoses >= 1) enCours.emplace_back(Activite::etagere, Contenu::etagere(etat.fichiersPoses));

    if (enCours.empty()) {
        if (etat.mesureValeur)
            return {Contenu::mesure(*etat.mesureValeur, etat.mesureSeconde, etat.mesureSeverite,
                                    etat.mesureSecondeSeverite),
                    false, false};
        return {Contenu::attente(motDAttente(etat.attente, etat.attendDepuis, maintenant)), false, false};
    }
    // A lone activity needs neither the pin nor the clock. Below, a pin on an activity that is not
    // running matches nothing, and the rotation goes on.
    if (enCours.size() == 1) return {enCours.front().second, false, false};
    if (etat.rotation.epinglee)
        for (const auto& [activite, contenu] : enCours)
            if (activite == *etat.rotation.epinglee) return {contenu, false, false};
    const Date reference = etat.rotation.figeeA.value_or(maintenant);
    // Taking the frozen seconds off the clock resumes the turn where it stopped: with decalage 25,
    // Unix second 1025 is counted as 1000. The subtraction also applies while frozen, so an
    // earlier freeze stays accounted for.
    const Date recule(reference.secondsSinceReference() - etat.rotation.decalage);
    const int indice = indexDuTour(recule, static_cast<int>(enCours.size()));
    return {enCours[static_cast<std::size_t>(indice)].second, false, false};
}

// A tight alert loses its culprit, and a track shows its artist only when widened. For etagere, 1
// gives "fichier posé" and 2 gives "fichiers posés".
std::pair<QString, QString> textes(const Affiche& affiche)
{
    const Contenu& c = affiche.contenu;
    switch (c.cas) {
    case Cas::attente: return {c.texte, {}};
    case Cas::alerte: return {c.texte, affiche.serre ? QString() : c.second.value_or(QString())};
    case Cas::evenement: return {c.texte, c.second.value_or(QString())};
    case Cas::minuteur: return {c.texte, c.second.value_or(QStringLiteral("minuteur"))};
    case Cas::media: return {c.texte, affiche.elargie ? c.second.value_or(QString()) : QString()};
    case Cas::etagere:
        return {QString::number(c.fichiers),
                c.fichiers > 1 ? QStringLiteral("fichiers posés") : QStringLiteral("fichier posé")};
    case Cas::mesure: return {c.texte, c.second.value_or(QString())};
    case Cas::rien: return {};
    }
    return {};
}

// A widened track has the artist on its right, so the visualiser is left out there; a tight one
// has no ornament at all.
std::pair<Ornement, Ornement> ornements(const Affiche& affiche)
{
    const Contenu& c = affiche.contenu;
    if (c.cas == Cas::media && !affiche.serre)
        return {Ornement::pochette(), affiche.elargie ? Ornement::aucun() : Ornement::visualiseur()};
    if (c.cas == Cas::mesure)
        return {Ornement::organe(V5Icon::measureCPU, c.severite),
                c.second ? Ornement::organe(V5Icon::measureTemperature, c.severiteSeconde) : Ornement::aucun()};
    return {};
}

std::pair<QString, QString> gabarits(const Affiche& affiche)
{
    const Contenu& c = affiche.contenu;
    switch (c.cas) {
    case Cas::alerte: {
        // Each number is replaced whole, decimals included: "97,5 %" becomes "888 %", and so does
        // "8 %".
        static const QRegularExpression chiffres(QStringLiteral("[0-9]+([,.][0-9]+)?"));
        QString gauche = c.texte;
        gauche.replace(chiffres, QStringLiteral("888"));
        return {gauche, affiche.serre ? QString() : c.second.value_or(QString())};
    }
    case Cas::evenement: return {c.texte, gabaritDuQuand(c.second.value_or(QString()))};
    // The template ignores the time left, so the width does not jump when the hours run out.
    case Cas::minuteur: return {QStringLiteral("8:88:88"), c.second.value_or(QStringLiteral("minuteur"))};
    case Cas::mesure: return {gabaritDeMesure(c.texte), c.second ? gabaritDeMesure(*c.second) : QString()};
    default: return textes(affiche);
    }
}

QString motDAttente(V5HudAttente attente, std::optional<Date> depuis, Date maintenant)
{
    if (attente == V5HudAttente::aucuneReponse && depuis &&
        maintenant.secondsSinceReference() - depuis->secondsSinceReference() >= 8)
        return QStringLiteral("Sans réponse");
    return QStringLiteral("Mesure en cours");
}

int indexDuTour(Date a, int nombre)
{
    if (nombre < 1) return 0;
    // Turns are cut on multiples of ten Unix seconds, not from when an activity began, so the
    // first one shown may last less than 10 s. At second 1234 the turn is 123, and among 4
    // activities the index is 3.
    const double tour = std::floor(a.toUnix() / 10);
    // Converting a NaN or infinite value to int is undefined behaviour.
    if (!std::isfinite(tour)) return 0;
    const double reste = std::fmod(tour, static_cast<double>(nombre));
    // fmod keeps the sign of the dividend: turn -1 among 3 leaves -1, brought back to 2 so that it
    // can index the list.
    return static_cast<int>(reste < 0 ? reste + nombre : reste);
}

QString gabaritDeMesure(const QString& texte)
{
    // "45,2 °C" becomes "888 °C"; a text with no leading figure is kept whole after "888".
    qsizetype i = 0;
    while (i < texte.size() && (numerique(texte[i]) || texte[i] == u',' || texte[i] == u'.')) ++i;
    return QStringLiteral("888") + texte.mid(i);
}

QString gabaritDeDecompte(const QString& texte)
{
    QString resultat;
    qsizetype i = 0;
    while (i < texte.size()) {
        if (!numerique(texte[i])) {
            resultat += texte[i++];
            continue;
        }
        qsizetype longueur = 0;
        while (i < texte.size() && numerique(texte[i])) ++i, ++longueur;
        // The minimum of two keeps the width when a field gains its second digit: "9:59" and
        // "12:05" both give "88:88".
        resultat += QString(std::max<qsizetype>(longueur, 2), u'8');
    }
    return resultat;
}

QString gabaritDuQuand(const QString& texte)
{
    // What follows the prefix is dropped, so "dans 5 min" and "dans 1 h 20" are measured alike. A
    // clock time such as "14:30" has no prefix and becomes "88:88".
    for (const QString& prefixe : {QStringLiteral("dans "), QStringLiteral("encore ")})
        if (texte.startsWith(prefixe))
            return prefixe + QStringLiteral("88") + QChar(kEspaceFine) + QLatin1Char('h') + QChar(kEspaceFine) +
                   QStringLiteral("88");
    return gabaritDeDecompte(texte);
}

}  // namespace V5BandeReduite
