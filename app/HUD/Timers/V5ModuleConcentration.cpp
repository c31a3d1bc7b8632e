/*
 * Turns the stored method, timer durations, custom settings and sound flag into descriptions of
 * cards, chips and controls, and turns taps back into callbacks. The cards, chips, start text and
 * start gesture read the selection through choixCourant(), so they agree on what is chosen. A tap
 * on a card or chip replaces that one selection; the descriptions are built afresh on each call,
 * so a view has to ask again after a tap. Taps leave the constructor's inputs unchanged: callbacks
 * only report what the user wants.
 */
#include "V5ModuleConcentration.h"

#include "HUD/Pieces/V5EncreCoquille.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// Serves at both ends of the bar: the smallest break part, and the least width left to the work
// part.
constexpr double kBordDeLaPause = 3;
}  // namespace

V5ModuleConcentration::V5ModuleConcentration(V5MethodeDeConcentration methode, V5MinuteurDurees dureesDuMinuteur,
                                             bool sonActif, V5PomodoroReglage reglagePersoDeConcentration,
                                             Rappels rappels)
    : m_methode(methode), m_durees(std::move(dureesDuMinuteur)), m_sonActif(sonActif),
      m_perso(reglagePersoDeConcentration), m_rappels(std::move(rappels))
{}

V5DepartDeConcentration V5ModuleConcentration::choixCourant() const
{
    // Once a card or chip is tapped, that choice outranks the stored method, which no gesture
    // changes.
    return m_departChoisi.value_or(V5DepartDeConcentration::seance(m_methode));
}

std::vector<V5CarteDeMethode> V5ModuleConcentration::cartes() const
{
    const V5DepartDeConcentration courant = choixCourant();
    std::vector<V5CarteDeMethode> cartes;
    for (const V5MethodeDeConcentration methode : V5MethodesDeConcentration::tous) {
        const V5DepartDeConcentration choix = V5DepartDeConcentration::seance(methode);
        V5CarteDeMethode carte{.choix = choix};
        carte.titre = choix.pastille();
        if (methode == V5MethodeDeConcentration::perso) {
            carte.sousTitre = V5DepartDeConcentration::enDuree(m_perso.travail) + u" / "_s +
                              V5DepartDeConcentration::enDuree(m_perso.pauseCourte);
        } else {
            // last() needs a non-empty list; without lines the subtitle stays empty.
            const QStringList lignes = choix.lignes(m_perso);
            if (!lignes.isEmpty()) carte.sousTitre = lignes.last();
        }
        carte.choisie = choix == courant;
        carte.bulle = choix.explication(m_perso);
        carte.libelleAccessible = carte.titre + u" — "_s + carte.bulle;
        // Only the custom method takes its lengths from m_perso: a pomodoro card carries 1500 and
        // 300 whatever m_perso holds.
        const V5PomodoroReglage reglage = V5MethodesDeConcentration::reglage(methode, m_perso);
        carte.travail = reglage.travail;
        carte.pause = reglage.pauseCourte;
        cartes.push_back(std::move(carte));
    }
    return cartes;
}

std::vector<V5PastilleDeMinuteur> V5ModuleConcentration::pastilles() const
{
    const V5DepartDeConcentration courant = choixCourant();
    std::vector<V5PastilleDeMinuteur> pastilles;
    for (const double duree : m_durees.valeurs()) {
        const V5DepartDeConcentration choix = V5DepartDeConcentration::minuteur(duree);
        pastilles.push_back({.choix = choix,
                             .libelle = choix.pastille(),
                             .explication = choix.explication(m_perso),
                             .choisie = choix == courant});
    }
    return pastilles;
}

QString V5ModuleConcentration::texteDuDepart() const { return u"Démarrer "_s + choixCourant().pastille(); }

bool V5ModuleConcentration::departAgit() const
{
    return choixCourant().sorte() != V5DepartDeConcentration::Sorte::minuteurLibre;
}

V5InterrupteurDuSon V5ModuleConcentration::interrupteurDuSon() const
{
    if (m_sonActif) return {u"bell.fill"_s, u"Couper le son"_s, V5EncreCoquille::moyenne, u"Ne plus sonner"_s};
    return {u"bell.slash.fill"_s, u"Rétablir le son"_s, V5EncreCoquille::faible, u"Sonner à la fin"_s};
}

double V5ModuleConcentration::largeurDeLaPause(double travail, double pause, double largeur)
{
    // The divisor's floor of 1 avoids a division by zero when both lengths are 0. For 1500 and 300
    // on a bar of 120, the share is 300 / 1800 * 120 = 20; for 1200 and 20 it is about 1.97, which
    // the next step raises to 3.
    const double part = pause / std::max(travail + pause, 1.0) * largeur;
    // The ceiling first: on a bar narrower than 6 points the floor of 3 wins.
    return std::max(std::min(part, largeur - kBordDeLaPause), kBordDeLaPause);
}

QColor V5ModuleConcentration::assombrie(const QColor& couleur, double quantite)
{
    // Subtracts a fixed amount instead of scaling, so dark channels stop at 0: with 0.28, a
    // channel of 0.9 becomes 0.62 and one of 0.2 becomes 0. Alpha is kept.
    const auto canal = [quantite](double valeur) { return std::clamp(valeur - quantite, 0.0, 1.0); };
    return QColor::fromRgbF(static_cast<float>(canal(couleur.redF())), static_cast<float>(canal(couleur.greenF())),
                            static_cast<float>(canal(couleur.blueF())), couleur.alphaF());
}

QColor V5ModuleConcentration::couleurDuTravail(bool choisie)
{
    const QColor encre = V5EncreCoquille::dansLEncoche(V5EncreCoquille::travail);
    return choisie ? assombrie(encre, kAssombrissement) : encre;
}

QColor V5ModuleConcentration::couleurDeLaPause(bool choisie)
{
    const QColor encre = V5EncreCoquille::dansLEncoche(V5EncreCoquille::respiration);
    return choisie ? assombrie(encre, kAssombrissement) : encre;
}

void V5ModuleConcentration::toucherLaCarte(V5MethodeDeConcentration methode)
{
    // Set before the callback, so a receiver that reads choixCourant() already gets the new card.
    m_departChoisi = V5DepartDeConcentration::seance(methode);
    if (m_rappels.surMethode) m_rappels.surMethode(methode);
}

void V5ModuleConcentration::toucherLaPastille(double secondes)
{
    // No callback here: the duration is reported only when demarrer() runs.
    m_departChoisi = V5DepartDeConcentration::minuteur(secondes);
}

void V5ModuleConcentration::demarrer() const
{
    if (!departAgit()) return;
    // The choice passed is a temporary that ends with this call; a receiver that needs it later
    // must copy it.
    if (m_rappels.surDepart) m_rappels.surDepart(choixCourant());
}

void V5ModuleConcentration::basculerLeSon() const
{
    // Sends the wanted state. m_sonActif does not change, so a second call on the same object
    // sends the same value again.
    if (m_rappels.surSon) m_rappels.surSon(!m_sonActif);
}
