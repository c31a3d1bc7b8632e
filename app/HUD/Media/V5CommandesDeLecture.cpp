/*
 * Turns the player's state, given as Entrees, into Bouton values, and works out how much room the
 * row and the cross need. The icon buttons come from one builder that sets a square frame;
 * transport() and the two reglage functions then choose what appears. Both size functions measure
 * those same choices, so a changed frame reaches the layout sizes by itself. No state is kept:
 * equal inputs give equal values.
 */
#include "V5CommandesDeLecture.h"

#include <algorithm>

namespace V5CommandesDeLecture {

namespace {
Bouton icone(Controle controle, const char* glyphe, double taille, QFont::Weight graisse, Encre encre, double cote)
{
    Bouton bouton;
    bouton.controle = controle;
    bouton.glyphe = QString::fromLatin1(glyphe);
    bouton.taille = taille;
    bouton.graisse = graisse;
    bouton.encre = encre;
    bouton.cadre = QSizeF(cote, cote);
    return bouton;
}

// Adds the frame widths and one gap between neighbours, so n buttons take n − 1 gaps. The list
// must hold at least one button: size() is unsigned, and 0 − 1 would wrap to a huge count. Both
// callers pass a non-empty list.
double largeur(const std::vector<Bouton>& boutons, double espace)
{
    double total = 0;
    for (const Bouton& bouton : boutons) total += bouton.cadre.width();
    return total + espace * double(boutons.size() - 1);
}
}  // namespace

Bouton boutonDeRepetition(V5Repetition repetition)
{
    // The glyph singles out une, while the ink separates aucune from the two active modes; aucune
    // and toutes share "repeat" and differ by ink and texts.
    Bouton bouton = icone(Controle::repetition, repetition == V5Repetition::une ? "repeat.1" : "repeat", 14,
                          QFont::DemiBold, repetition == V5Repetition::aucune ? Encre::faible : Encre::accent, 34);
    bouton.etiquette = QStringLiteral("Répétition");
    switch (repetition) {
    case V5Repetition::aucune:
        bouton.aide = QStringLiteral("Répéter");
        bouton.valeur = QStringLiteral("désactivée");
        break;
    case V5Repetition::une:
        bouton.aide = QStringLiteral("Répéter ce morceau");
        bouton.valeur = QStringLiteral("ce morceau");
        break;
    case V5Repetition::toutes:
        bouton.aide = QStringLiteral("Répéter tout");
        bouton.valeur = QStringLiteral("tout");
        break;
    }
    return bouton;
}

Bouton boutonAleatoire(bool actif)
{
    Bouton bouton =
        icone(Controle::aleatoire, "shuffle", 14, QFont::DemiBold, actif ? Encre::accent : Encre::faible, 34);
    bouton.aide = QStringLiteral("Lecture aléatoire");
    bouton.etiquette = QStringLiteral("Lecture aléatoire");
    bouton.valeur = actif ? QStringLiteral("activée") : QStringLiteral("désactivée");
    return bouton;
}

Bouton bascule(bool enLecture)
{
    Bouton bouton =
        icone(Controle::bascule, enLecture ? "pause.fill" : "play.fill", 22, QFont::Bold, Encre::noireSurAccent, 56);
    bouton.rond = true;
    bouton.etiquette = QStringLiteral("Lecture ou pause");
    return bouton;
}

Bouton precedent()
{
    Bouton bouton = icone(Controle::precedent, "backward.fill", 17, QFont::DemiBold, Encre::forte, 44);
    bouton.etiquette = QStringLiteral("Morceau précédent");
    return bouton;
}

Bouton suivant()
{
    Bouton bouton = icone(Controle::suivant, "forward.fill", 17, QFont::DemiBold, Encre::forte, 44);
    bouton.etiquette = QStringLiteral("Morceau suivant");
    return bouton;
}

Bouton boutonDAutorisation()
{
    // The side of 0 is overwritten just below, because this frame is not square. Its 152 equals
    // the cross transport's width, 44 + 56 + 44 + 2 × 4, and its 56 the play button's height, so
    // swapping one for the other keeps the cross's size.
    Bouton bouton = icone(Controle::autorisation, "hand.raised", 14, QFont::DemiBold, Encre::moyenne, 0);
    bouton.cadre = QSizeF(152, 56);
    // The keys go through this system's synthetic input, which the display must accept.
    bouton.aide = QStringLiteral("Commander la lecture d’un onglet demande l’accessibilité — Linux envoie alors les "
                                 "touches média au navigateur");
    return bouton;
}

Bouton placeVide()
{
    Bouton bouton;
    // The same 34 × 34 as the repeat and shuffle buttons, so the other controls do not move when a
    // setting is absent.
    bouton.cadre = QSizeF(34, 34);
    return bouton;
}

Bouton reglageDuHaut(const Entrees& entrees)
{
    return entrees.repetition ? boutonDeRepetition(*entrees.repetition) : placeVide();
}

Bouton reglageDuBas(const Entrees& entrees)
{
    return entrees.aleatoire ? boutonAleatoire(*entrees.aleatoire) : placeVide();
}

std::vector<Bouton> transport(const Entrees& entrees)
{
    if (!entrees.commandable) return {boutonDAutorisation()};
    return {precedent(), bascule(entrees.enLecture), suivant()};
}

QSizeF tailleDeLaRangee(const Entrees& entrees)
{
    std::vector<Bouton> rangee{reglageDuHaut(entrees)};
    for (const Bouton& bouton : transport(entrees)) rangee.push_back(bouton);
    rangee.push_back(reglageDuBas(entrees));
    double hauteur = 0;
    for (const Bouton& bouton : rangee) hauteur = std::max(hauteur, bouton.cadre.height());
    // With the transport: 34 + 44 + 56 + 44 + 34 = 212, four gaps of 8 make 244, and 7 on each
    // side gives 258. The tallest frame, 56, plus 16 above and below gives 88.
    return {largeur(rangee, kEspaceDeLaRangee) + 2 * 7, hauteur + 2 * 16};
}

QSizeF tailleDuContenuEnCroix(const Entrees& entrees)
{
    const std::vector<Bouton> milieu = transport(entrees);
    const double largeurDuMilieu = largeur(milieu, kEspaceDuTransport);
    double hauteurDuMilieu = 0;
    for (const Bouton& bouton : milieu) hauteurDuMilieu = std::max(hauteurDuMilieu, bouton.cadre.height());
    const Bouton haut = reglageDuHaut(entrees);
    const Bouton bas = reglageDuBas(entrees);
    // The middle line is the widest part at 152; the heights stack as 34 + 56 + 34 plus two gaps
    // of 14, again 152.
    return {std::max({largeurDuMilieu, haut.cadre.width(), bas.cadre.width()}),
            haut.cadre.height() + hauteurDuMilieu + bas.cadre.height() + 2 * kEspaceDeLaCroix};
}

QString texteDAutorisation() { return QStringLiteral("Autoriser\nla commande"); }

}  // namespace V5CommandesDeLecture
