/*
 * Builds the choices offered for starting a session or a countdown, and words them in French. A
 * choice is a kind plus the payload that kind uses, and the texts switch on the kind first.
 * Session texts other than the chip fetch their durations from the method's settings at the time
 * of the call, so the caller passes the current custom settings in.
 */
#include "V5DepartDeConcentration.h"

#include "HUD/Pieces/V5EntiersSatures.h"
#include "V5Minuteur.h"

using namespace Qt::StringLiterals;

namespace {
// Series of more work phases than this make the long break too rare to mention.
constexpr int kGrandePauseMentionnee = 8;
}  // namespace

V5DepartDeConcentration V5DepartDeConcentration::seance(V5MethodeDeConcentration methode)
{
    return {Sorte::seance, methode, 0};
}

V5DepartDeConcentration V5DepartDeConcentration::minuteur(double secondes)
{
    // The method is filler here, as is the 0 duration of a session; equality skips whichever field
    // the kind doesn't use.
    return {Sorte::minuteur, V5MethodeDeConcentration::pomodoro, secondes};
}

V5DepartDeConcentration V5DepartDeConcentration::minuteurLibre()
{
    return {Sorte::minuteurLibre, V5MethodeDeConcentration::pomodoro, 0};
}

bool operator==(const V5DepartDeConcentration& gauche, const V5DepartDeConcentration& droite)
{
    if (gauche.m_sorte != droite.m_sorte) return false;
    switch (gauche.m_sorte) {
    case V5DepartDeConcentration::Sorte::seance: return gauche.m_methode == droite.m_methode;
    // An exact comparison of doubles: 300 and 300.0001 are different choices, and a NaN duration
    // doesn't even equal itself.
    case V5DepartDeConcentration::Sorte::minuteur: return gauche.m_duree == droite.m_duree;
    case V5DepartDeConcentration::Sorte::minuteurLibre: return true;
    }
    return false;
}

std::vector<V5DepartDeConcentration> V5DepartDeConcentration::liste(std::span<const double> minuteurs)
{
    std::vector<V5DepartDeConcentration> choix;
    for (const V5MethodeDeConcentration methode : V5MethodesDeConcentration::tous) choix.push_back(seance(methode));
    // Durations keep the order given and duplicates stay. With three presets the list holds the
    // methods, three countdowns and the typed one; with none, the typed one follows the methods
    // directly.
    for (const double duree : minuteurs) choix.push_back(minuteur(duree));
    choix.push_back(minuteurLibre());
    return choix;
}

QString V5DepartDeConcentration::pastille() const
{
    switch (m_sorte) {
    case Sorte::seance:
        switch (m_methode) {
        // The method chips are fixed texts, not computed from the settings, so a change to a
        // method's durations has to be repeated here.
        case V5MethodeDeConcentration::pomodoro: return u"25 / 5"_s;
        case V5MethodeDeConcentration::cinquanteDeuxDixSept: return u"52 / 17"_s;
        case V5MethodeDeConcentration::quatreVingtDixVingt: return u"90 / 20"_s;
        case V5MethodeDeConcentration::vingtVingtVingt: return u"20 / 20 s"_s;
        case V5MethodeDeConcentration::perso: return u"Perso"_s;
        }
        break;
    case Sorte::minuteur: return V5MinuteurDurees::libelle(m_duree);
    case Sorte::minuteurLibre: return u"min"_s;
    }
    return {};
}

QString V5DepartDeConcentration::explication(const V5PomodoroReglage& perso) const
{
    switch (m_sorte) {
    case Sorte::seance: {
        const V5PomodoroReglage r = V5MethodesDeConcentration::reglage(m_methode, perso);
        QString texte = enDuree(r.travail) + u" de travail, "_s + enDuree(r.pauseCourte) + u" de pause"_s;
        // The limit is inclusive: a series of 8 still mentions the long break, a series of 9
        // leaves it out.
        if (r.avantLaLongue <= kGrandePauseMentionnee)
            texte += u" · grande pause tous les "_s + QString::number(r.avantLaLongue);
        return texte;
    }
    case Sorte::minuteur: return u"Compte "_s + V5MinuteurDurees::libelle(m_duree) + u", puis vous prévient"_s;
    case Sorte::minuteurLibre: return u"Tapez une durée en minutes"_s;
    }
    return {};
}

QStringList V5DepartDeConcentration::lignes(const V5PomodoroReglage& perso) const
{
    switch (m_sorte) {
    case Sorte::seance: {
        const V5PomodoroReglage r = V5MethodesDeConcentration::reglage(m_methode, perso);
        QStringList lignes{enDuree(r.travail) + u" de travail"_s, enDuree(r.pauseCourte) + u" de pause"_s};
        // Same limit as in explication, so both texts mention the long break or neither does.
        if (r.avantLaLongue <= kGrandePauseMentionnee)
            lignes << u"grande pause toutes les "_s + QString::number(r.avantLaLongue);
        return lignes;
    }
    // The duration is left to pastille and explication; this line doesn't repeat it.
    case Sorte::minuteur: return {u"puis vous prévient"_s};
    case Sorte::minuteurLibre: return {u"une durée à vous"_s};
    }
    return {};
}

QString V5DepartDeConcentration::enDuree(double secondes)
{
    // Converted to whole seconds before a form is chosen, so minutes and seconds split one
    // integer: 100 gives 1 min and 40 s.
    const std::int64_t s = V5EntiersSatures::arrondi(secondes);
    if (s < 60) return QString::number(s) + u" s"_s;
    const std::int64_t m = s / 60;
    const std::int64_t r = s % 60;
    // There is no hour form: 5400 seconds read "90 min".
    if (r == 0) return QString::number(m) + u" min"_s;
    return QString::number(m) + u" min "_s + QString::number(r) + u" s"_s;
}
