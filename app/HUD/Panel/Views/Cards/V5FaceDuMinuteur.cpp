/*
 * Reads the countdown at a given date and lays out the notch's face for it, then decides which
 * cards the history column holds. State, remaining text and share go through one reading helper,
 * so given the same date they agree. The chips carry their length in seconds beside their words,
 * which lets a view hand the number back without parsing the text.
 */
#include "V5FaceDuMinuteur.h"

#include "HUD/Pieces/V5FormatDeDate.h"
#include "HUD/Timers/V5MinuteurFenetre.h"

#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5FaceDuMinuteur {

namespace {

// In seconds: the chips read +1, +5 and +10 min.
constexpr std::array<double, 3> kRallonges{60, 300, 600};

V5MinuteurTic lecture(const V5Minuteur& minuteur, Date maintenant)
{
    // The face shows only the texts and share, not the end time of the floating window's reading.
    return V5MinuteurAffichage::lire(minuteur, maintenant, QLocale::c(), QTimeZone::utc());
}

}  // namespace

Etat etat(const std::optional<V5Minuteur>& minuteur, Date maintenant)
{
    if (!minuteur) return Etat::repos;
    const V5MinuteurTic tic = lecture(*minuteur, maintenant);
    if (tic.arrete) return Etat::enPause;
    return tic.fini ? Etat::termine : Etat::enCours;
}

double progres(const V5Minuteur& minuteur, Date maintenant)
{
    // The reading's share is 0 without a length, which leaves the circle full.
    const double p = std::clamp(1 - lecture(minuteur, maintenant).part, 0.0, 1.0);
    // With a quarter left the share is 0.75. At the very start it is 0, raised to 0.001 so that
    // the arc does not vanish.
    return std::max(p, kArcMinimal);
}

Face face(const std::optional<V5Minuteur>& minuteur, Date maintenant)
{
    Face f;
    f.etat = etat(minuteur, maintenant);
    // The stop and extension chips are filled before the return below, so a face at rest has them
    // too, while its texts stay empty.
    f.arret = {u"Arrêter"_s, u"Arrêter le minuteur"_s, std::nullopt};
    for (const double a : kRallonges) {
        const QString minutes = QString::number(std::lround(a / 60));
        f.rallonges.append({u"+"_s + minutes + u" min"_s, u"Ajouter "_s + minutes + u" minutes"_s, a});
    }
    if (!minuteur) return f;
    f.restant = lecture(*minuteur, maintenant).texte;
    f.progres = progres(*minuteur, maintenant);
    // Only a pause takes the first branch; a finished countdown goes to the other and keeps its
    // end time and the pause chip.
    f.estompe = f.etat == Etat::enPause;
    if (f.estompe) {
        f.iconeDEtat = V5Icon::actionPause;
        f.ligneDEtat = u"En pause"_s;
        f.pause = {u"Reprendre"_s, u"Reprendre le minuteur"_s, std::nullopt};
    } else {
        f.iconeDEtat = V5Icon::contentClock;
        f.ligneDEtat = u"Se termine à "_s + heure(minuteur->echeance);
        f.pause = {u"Pause"_s, u"Mettre le minuteur en pause"_s, std::nullopt};
    }
    f.demande = u"Demandé : "_s + V5HudSurfaceView::enClair(minuteur->duree);
    return f;
}

QList<Pastille> preselections(const V5MinuteurDurees& durees)
{
    QList<Pastille> pastilles;
    for (const double d : durees.valeurs()) {
        const QString texte = V5MinuteurDurees::libelle(d);
        pastilles.append({texte, u"Lancer un minuteur de "_s + texte, d});
    }
    return pastilles;
}

Pastille daccord() { return {u"D’accord"_s, u"D’accord"_s, std::nullopt}; }

std::optional<QString> titre(bool coquilleActive)
{
    if (coquilleActive) return std::nullopt;
    return u"MINUTEUR"_s;
}

QString heure(Date instant)
{
    static const std::shared_ptr<const V5FormateurDeDate> formateur = V5FormatDeDate::formateur(u"HHmm"_s, QLocale());
    // The time zone is read on each call, unlike the formatter's locale, so a change of zone shows
    // at the next call.
    return formateur->texte(instant, QTimeZone::systemTimeZone());
}

}  // namespace V5FaceDuMinuteur

namespace V5ColonneDeCartes {

Colonne colonne(const V5HudSurfaceView& surface)
{
    const V5HudPresentation& p = surface.presentation;
    Colonne c;
    // Both tests count: an alert that exists but is not the shown state leaves the ordinary
    // column. Shown, it returns with every card off.
    if (p.etat() == V5HudEtat::alerte && p.alerte) {
        c.alerteSeule = true;
        return c;
    }
    c.carteMedia = surface.media.has_value();
    const auto& retires = p.modules.retires();
    // A removed shelf leaves the height unset; a kept one takes 96 with files and 70 without.
    if (!retires.contains(V5ModuleDeLEncoche::etagere))
        c.fichiers = p.fichiersPoses > 0 ? kHauteurDesFichiers : kHauteurDesFichiersVide;
    c.bandeDuMinuteur = !retires.contains(V5ModuleDeLEncoche::minuteur);
    return c;
}

}  // namespace V5ColonneDeCartes
