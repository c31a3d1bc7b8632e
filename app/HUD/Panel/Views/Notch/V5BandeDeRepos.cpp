/*
 * Decides what the resting band shows on each side of the notch, and with what sizes, margins and
 * inks. repos() picks the mode. In the historical one, flanc() fills each side directly from the
 * surface view. In the activities one, etatDeLaBande() gathers the candidates,
 * V5BandeReduite::afficher() chooses among them, and contenuDeBande() or paireDeMesure() lays out
 * one side of the resulting Affiche. The functions keep no state; whatever depends on time takes
 * the date as an argument, so both sides agree when given the same Affiche.
 */
#include "V5BandeDeRepos.h"

#include "HUD/Agenda/V5Agenda.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/Panel/V5HudGeometrie.h"

#include <cmath>

namespace V5BandeDeRepos {

namespace {

using V5BandeReduite::Affiche;
using V5BandeReduite::Contenu;
using V5BandeReduite::Ornement;

// The two sides mirror each other: 12 and 10 on the left, 10 and 12 on the right.
constexpr Marges kGauche{12, 10};
constexpr Marges kDroite{10, 12};

// A paused item has a speed of 0 and does not count as playing, which leaves its place to the
// measures.
bool joue(const V5HudSurfaceView& vue) { return vue.media && vue.media->vitesse > 0; }

std::optional<FlancHistorique> batterie(const V5HudSurfaceView& vue)
{
    if (!vue.presentation.batterie) return std::nullopt;
    const V5HudBatterie& b = *vue.presentation.batterie;
    // Rounding a percentage that is not a number would be undefined: no row.
    if (!std::isfinite(b.pourcent)) return std::nullopt;
    // Off the charger, the battery shows only on its own power and at 20 or below: 20 gives a row,
    // 20.4 gives none, and 15 on mains without charging gives none either.
    if (!b.enCharge && (b.surSecteur || b.pourcent > 20)) return std::nullopt;
    FlancHistorique f;
    f.cas = FlancHistorique::Cas::batterie;
    f.icone = b.enCharge ? V5Icon::measureEnergy : V5Icon::measureBattery;
    // Mains power is tested first, so a low battery that is plugged in stays at the ok level.
    if (b.surSecteur)
        f.niveau = V5Status::ok;
    else if (b.pourcent <= 10)
        f.niveau = V5Status::critical;
    else if (b.pourcent <= 20)
        f.niveau = V5Status::warning;
    else
        f.niveau = V5Status::ok;
    // Only the text is rounded; the thresholds above use the raw value. At 10.4 the row reads "10
    // %" and is a warning, not critical.
    f.texte = QString::number(std::round(b.pourcent), 'f', 0) + QStringLiteral(" %");
    return f;
}

}  // namespace

Repos repos(const V5HudSurfaceView& vue, bool coquilleActive)
{
    // The band can be erased only where the screen has a hollow; elsewhere the request is ignored
    // and the usual mode applies.
    if (vue.bandeEffacee && vue.creux > 0) return Repos::effacee;
    return coquilleActive ? Repos::activites : Repos::historique;
}

Cadrage cadrage(const V5HudSurfaceView& vue)
{
    // With a hollow the band takes the height of the bar; without one the height is left unset.
    if (vue.creux > 0) return {vue.hauteurBarre, true};
    return {std::nullopt, false};
}

// The tests run in order of priority and the first match returns: playing media takes both sides,
// then memory on the left, processor or battery on the right, then the waiting text. A side that
// matches nothing comes back as a default FlancHistorique.
FlancHistorique flanc(const V5HudSurfaceView& vue, bool gauche)
{
    const V5HudPresentation& p = vue.presentation;
    FlancHistorique f;
    if (joue(vue)) {
        f.cas = gauche ? FlancHistorique::Cas::media : FlancHistorique::Cas::visualiseur;
        if (gauche) f.titre = vue.media->titre;
        f.marges = gauche ? kGauche : kDroite;
        return f;
    }
    // On a screen with a notch, memory needs at least kPlaceDeLaMemoire on the left. An unknown
    // width counts as enough, and a width that is too small lets the side fall through to the
    // waiting text.
    if (gauche && p.memoire && (!p.aUneEncoche || !p.placeAGauche || *p.placeAGauche >= kPlaceDeLaMemoire)) {
        f.cas = FlancHistorique::Cas::memoire;
        f.mesure = p.memoire;
        f.icone = V5Icon::measureMemory;
        f.marges = kGauche;
        return f;
    }
    if (!gauche && p.processeur) {
        f.cas = FlancHistorique::Cas::processeur;
        f.mesure = p.processeur;
        f.icone = V5Icon::measureCPU;
        f.marges = kDroite;
        return f;
    }
    if (!gauche && !p.processeur)
        if (std::optional<FlancHistorique> b = batterie(vue)) return *b;
    if (p.texteAttente()) {
        f.cas = FlancHistorique::Cas::attente;
        f.etiquette = p.attente == V5HudAttente::aucuneReponse ? QStringLiteral("En attente du service")
                                                               : QStringLiteral("Première mesure en cours");
        f.marges = gauche ? kGauche : kDroite;
        return f;
    }
    return f;
}

double largeurMinimaleDeMesure() { return V5HudGeometrie::largeurRendue(QStringLiteral("100"), 17, QFont::DemiBold); }

// Ticks fall at a fixed offset within each second. If the offset were 0.5, 10.2 would give 10.5,
// while 10.5 and 10.7 would give 11.5: the strict comparison keeps a call made exactly on a tick
// from returning that same tick, which would wake the caller again at once.
Date prochainTic(Date maintenant)
{
    const double t = maintenant.secondsSinceReference();
    const double tic = std::floor(t) + kDecalageDuTic;
    return Date(tic > t ? tic : tic + 1);
}

QString mesureEcrite(const V5HudMesure& mesure)
{
    // A missing unit and an empty one are treated alike, so no trailing space is left after the
    // value.
    if (!mesure.unite || mesure.unite->isEmpty()) return mesure.valeur;
    return mesure.valeur + QChar(V5BandeReduite::kEspaceFine) + *mesure.unite;
}

// Fills in every activity that has something to say at `a`, without ranking them; a field left
// unset means that activity is not a candidate.
V5BandeReduite::Etat etatDeLaBande(const V5HudSurfaceView& vue, Date a)
{
    const V5HudPresentation& p = vue.presentation;
    V5BandeReduite::Etat e;
    if (p.alerte && p.alerte->estComplete()) {
        e.alerteMesure = p.alerte->mesure;
        e.alerteCoupable = p.alerte->cause;
    }
    // A paused timer stays whatever its deadline, since its time is not running; a running one
    // drops out at the exact instant of the deadline.
    if (vue.minuteur && (vue.minuteur->enPause || vue.minuteur->echeance > a))
        e.minuteurRestant = vue.minuteur->texte(a);
    V5BandeReduite::avecLaSeance(e, vue.pomodoro, a);
    if (std::optional<V5TexteDeBande> t = V5Agenda::bande(vue.agendaCalendrier.evenements, a)) {
        e.evenementTitre = t->titre;
        e.evenementQuand = t->quand;
    }
    if (joue(vue)) {
        e.mediaTitre = vue.media->titre;
        e.mediaArtiste = vue.media->artiste;
    }
    e.mediaChangeA = vue.pisteChangeeA;
    e.fichiersPoses = vue.fichiers.size();
    if (p.processeur) {
        e.mesureValeur = mesureEcrite(*p.processeur);
        e.mesureSeverite = p.processeur->severite;
    }
    if (std::optional<V5HudVital> t = V5HudVitaux::thermique(vue.vitaux)) {
        e.mesureSeconde = t->valeur + QChar(V5BandeReduite::kEspaceFine) + t->unite;
        e.mesureSecondeSeverite = t->severite;
    }
    e.attente = p.attente;
    e.attendDepuis = p.attenteDepuis;
    e.rotation = vue.rotation;
    return e;
}

Affiche afficheDeLaBande(const V5HudSurfaceView& vue, Date a)
{
    // Tightness belongs to the placement and is not part of the state, so it is set on the result;
    // the layout functions then read their text sizes from it.
    Affiche affiche = V5BandeReduite::afficher(etatDeLaBande(vue, a), a);
    affiche.serre = vue.bandeSerree;
    return affiche;
}

Paire paireDeMesure(const Affiche& affiche, bool gauche, bool miroir, V5Status severite)
{
    const bool t = affiche.serre;
    Paire p;
    p.taille = t ? 12 : 17;
    const auto [texteGauche, texteDroit] = V5BandeReduite::textes(affiche);
    p.texte = gauche ? texteGauche : texteDroit;
    // Width comes from the templates, not the current text, so the figures can change without
    // moving the band. Both sides take the wider one, rounded up: 31.2 and 28.6 give 32 on each
    // side. An empty right template counts as 0.
    const auto [gabaritGauche, gabaritDroit] = V5BandeReduite::gabarits(affiche);
    const double lg = V5HudGeometrie::largeurRendue(gabaritGauche, p.taille, QFont::DemiBold);
    const double ld =
        gabaritDroit.isEmpty() ? 0 : V5HudGeometrie::largeurRendue(gabaritDroit, p.taille, QFont::DemiBold);
    p.largeur = std::ceil(std::max(lg, ld));
    p.figureDAbord = miroir;
    p.espacement = t ? 4 : 7;
    // An empty text is made invisible but keeps its width, so the two sides stay equal.
    p.opacite = p.texte.isEmpty() ? 0 : 1;
    p.severite = severite;
    const auto [ornementGauche, ornementDroit] = V5BandeReduite::ornements(affiche);
    p.ornement = gauche ? ornementGauche : ornementDroit;
    p.coteDeLOrgane = t ? 12 : 15;
    if (gauche)
        p.marges = t ? Marges{8, 6} : kGauche;
    else
        p.marges = t ? Marges{6, 8} : kDroite;
    return p;
}

Organe organeDeMesure(const Ornement& ornement, double cote)
{
    Organe o;
    // The glyph and glow follow from the side: 15 gives 14 and 5, 12 gives 11 and 4.
    o.cote = cote;
    o.glyphe = cote - 1;
    o.lueur = cote / 3;
    // Any other ornament keeps the sizes but has neither icon nor label.
    if (ornement.cas != Ornement::Cas::organe) return o;
    o.icone = true;
    switch (ornement.icone) {
    case V5Icon::measureCPU: o.etiquette = QStringLiteral("Processeur"); break;
    case V5Icon::measureMemory: o.etiquette = QStringLiteral("Mémoire"); break;
    case V5Icon::measureDisk: o.etiquette = QStringLiteral("Disque"); break;
    case V5Icon::measureNetwork: o.etiquette = QStringLiteral("Réseau"); break;
    case V5Icon::measureTemperature: o.etiquette = QStringLiteral("Température"); break;
    case V5Icon::measureEnergy: o.etiquette = QStringLiteral("Énergie"); break;
    case V5Icon::measureBattery: o.etiquette = QStringLiteral("Batterie"); break;
    case V5Icon::measureFan: o.etiquette = QStringLiteral("Ventilateur"); break;
    default: o.etiquette = QStringLiteral("Mesure"); break;
    }
    return o;
}

namespace {

Mot mot(const QString& texte, V5DynColor teinte, std::optional<double> borne, double taille, QFont::Weight poids)
{
    Mot m;
    m.texte = texte;
    m.teinte = teinte;
    m.taille = taille;
    m.poids = poids;
    m.borne = borne;
    m.largeurDuTexte = V5HudGeometrie::largeurRendue(texte, taille, poids);
    // The word scrolls only when it is strictly wider than its bound; without a bound it never
    // does.
    m.defile = borne && m.largeurDuTexte > *borne;
    return m;
}

}  // namespace

Mot signeDeBande(const QString& texte, V5DynColor teinte, std::optional<double> borne, bool serre,
                 const QString& gabarit)
{
    const double taille = serre ? 12 : 17;
    Mot m = mot(texte, teinte, borne, taille, QFont::DemiBold);
    m.chiffre = true;
    // The template's width is a floor, so a shorter figure does not narrow the side.
    m.largeurMinimale = V5HudGeometrie::largeurRendue(gabarit, taille, QFont::DemiBold);
    return m;
}

Mot motDeBande(const QString& texte, V5DynColor teinte, std::optional<double> borne, bool serre)
{
    return mot(texte, teinte, borne, serre ? 10 : 11, QFont::Normal);
}

V5DynColor teinteDeBande(const V5HudSurfaceView& vue, const Contenu& contenu, bool gauche)
{
    switch (contenu.cas) {
    case Contenu::Cas::alerte:
        // The alert's severity is read from `vue`, not from the content being shown, so critical
        // stands in when `vue` holds no alert.
        return V5HudView::teinte(vue.presentation.alerte ? vue.presentation.alerte->severite : V5Status::critical);
    case Contenu::Cas::minuteur: return V5HudView::teinte(V5Status::ok);
    case Contenu::Cas::mesure: return V5HudView::teinte(gauche ? contenu.severite : contenu.severiteSeconde);
    default: return V5EncreCoquille::forte;
    }
}

ContenuDeFlanc contenuDeBande(const V5HudSurfaceView& vue, const Affiche& affiche, bool gauche)
{
    using Cas = Contenu::Cas;
    const Cas cas = affiche.contenu.cas;
    const auto [texteGauche, texteDroit] = V5BandeReduite::textes(affiche);
    const auto [ornementGauche, ornementDroit] = V5BandeReduite::ornements(affiche);
    const auto [gabaritGauche, gabaritDroit] = V5BandeReduite::gabarits(affiche);
    const QString& texte = gauche ? texteGauche : texteDroit;

    ContenuDeFlanc f;
    f.ornement = gauche ? ornementGauche : ornementDroit;
    // True when the right side has a visualiser and no words.
    f.barresSeules = !gauche && f.ornement.cas == Ornement::Cas::visualiseur && texte.isEmpty();
    f.marges = gauche ? kGauche : kDroite;
    if (texte.isEmpty()) return f;

    std::optional<double> borne;
    // Only texts of free length are bounded: the right side of an alert, both sides of media and
    // an event's title on the left. The others keep their full width.
    if ((cas == Cas::alerte && !gauche) || cas == Cas::media || (cas == Cas::evenement && gauche))
        borne = vue.largeurMaxDuMot;
    // Signs are the semibold figures that carry a tint and a minimum width: a measure on both
    // sides, but an alert, a timer or the shelf on the left only. Their right side is an ordinary
    // word.
    const bool signe =
        (gauche && (cas == Cas::alerte || cas == Cas::minuteur || cas == Cas::etagere)) || cas == Cas::mesure;
    if (signe) {
        f.mot = signeDeBande(texte, teinteDeBande(vue, affiche.contenu, gauche), borne, affiche.serre,
                             gauche ? gabaritGauche : gabaritDroit);
    } else {
        f.mot = motDeBande(texte, V5EncreCoquille::forte, borne, affiche.serre);
        // The left words of these four cases are drawn at 0.86, and any other plain word at 0.7,
        // so the main text stands out from its companion.
        const bool clair =
            gauche && (cas == Cas::attente || cas == Cas::evenement || cas == Cas::media || cas == Cas::rien);
        f.mot->opacite = clair ? 0.86 : 0.7;
    }
    return f;
}

}  // namespace V5BandeDeRepos
