/*
 * Turns the desk's data into plain values for one widget kind at a time: body lines, header
 * controls and the module a tap opens. Both big switches follow one pattern: the optional field
 * that says the widget has something to show is tested first, and its absence gives an invitation
 * or notice in the body and no control in the header. Lines are built through the small caption
 * and figure builders, so gauge clamping and default tints are settled in one place. Nothing here
 * keeps state, so the same data give the same lines, and a caller may compute them again at each
 * drawing.
 */
#include "V5BureauVue.h"

#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/Pieces/V5PetitesVuesDeLEncoche.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5ModuleBureau {
namespace {
const QString kInsecable = QString(QChar(0x00A0));

// A tab is a control character in Unicode, not a space separator, so it needs its own test beside
// the category. The no-break space is a separator and is trimmed too.
QString sansEspacesAuBord(const QString& texte)
{
    // Spaces of any kind and tabs; line breaks stay.
    const auto blanc = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    // The text kept is the half-open range from debut to fin. For two spaces, "a" and one space,
    // debut stops at 2 and fin at 3, which keeps one character. On a text of blanks alone the
    // first loop meets fin, the second does not run, and the result is empty.
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && blanc(texte[debut])) ++debut;
    while (fin > debut && blanc(texte[fin - 1])) --fin;
    return texte.mid(debut, fin - debut);
}

// Rounds to the nearest whole percent, so 0.456 reads "46 %". The fraction must be finite, since
// llround has no defined result for NaN or infinity; the sound widget tests that before calling.
// Nothing is clamped here.
QString pourcent(double fraction) { return QString::number(std::llround(fraction * 100)) + u" %"_s; }
}  // namespace

V5DynColor teinteDe(V5Status statut)
{
    switch (statut) {
    case V5Status::ok: return V5Color::dyn(0x006744, 0x51D79C);
    case V5Status::warning:
    case V5Status::locked: return V5Color::dyn(0xDD8A13, 0xF3A627);
    case V5Status::critical: return V5Color::dyn(0xB22622, 0xFF6C61);
    case V5Status::info:
    case V5Status::progress: return V5Color::dyn(0x229BC2, 0x48C4EB);
    case V5Status::partial: return V5Color::dyn(0x6D58CE, 0x8D79F2);
    case V5Status::stale:
    case V5Status::suspended: return V5Color::dyn(0x5E636C, 0xB0B5BF);
    case V5Status::unknown: return V5EncreCoquille::faible;
    }
    // Reached only by a value outside the cases above. The switch has no default, which lets a
    // compiler warn when a new status is added without a tint.
    return V5EncreCoquille::faible;
}

V5DynColor teinteDAlerte() { return V5Color::dyn(0xDD8A13, 0xF3A627); }

double jauge(double fraction)
{
    // NaN needs its own test: it compares false with everything, so std::min would hand it back as
    // it is. Positive infinity comes out as 1.
    if (std::isnan(fraction) || fraction < 0) return 0;
    return std::min(fraction, 1.0);
}

QString legendeDuMedia(const std::optional<QString>& artiste, const std::optional<QString>& source)
{
    QStringList parties;
    for (const std::optional<QString>& p : {artiste, source}) {
        if (!p) continue;
        const QString t = sansEspacesAuBord(*p);
        // A part that is blank once trimmed is dropped before the join, so a lone artist or source
        // carries no stray separator.
        if (!t.isEmpty()) parties << t;
    }
    return parties.join(u" · "_s);
}

Ligne legende(const QString& texte) { return {Ligne::Sorte::legende, texte, V5EncreCoquille::faible}; }

Ligne valeur(const QString& texte, V5DynColor teinte, std::optional<double> fraction)
{
    Ligne l{Ligne::Sorte::valeur, texte, teinte};
    // No fraction leaves the gauge absent, which differs from a gauge at 0. Only the gauge is
    // clamped, not the text: a volume of 1.2 reads "120 %" over a full gauge.
    if (fraction) l.jauge = jauge(*fraction);
    return l;
}

Ligne valeurNeutre(const QString& texte, std::optional<double> fraction)
{
    return valeur(texte, V5EncreCoquille::donnee, fraction);
}

std::vector<Ligne> corps(V5WidgetDeBureau widget, const V5DonneesDuBureau& d)
{
    using W = V5WidgetDeBureau;
    switch (widget) {
    case W::lectureEnCours: {
        if (!d.mediaTitre) return {legende(u"Rien ne joue"_s)};
        Ligne l{Ligne::Sorte::media, *d.mediaTitre, V5EncreCoquille::donnee};
        l.legende = legendeDuMedia(d.mediaArtiste, d.mediaSource);
        // A picture that is present but null counts as no artwork, so the row does not reserve a
        // place for it.
        l.pochette = d.mediaPochette && !d.mediaPochette->isNull();
        return {l};
    }
    case W::moniteur: {
        QStringList parties;
        if (d.temperature) parties << *d.temperature;
        if (d.memoire) parties << u"mém."_s + kInsecable + *d.memoire;
        if (d.disque) parties << u"disque"_s + kInsecable + *d.disque;
        // The processor figure carries the severity of the whole monitor, not of its own load.
        // With no processor reading a dash takes its place, and with none of the other three
        // measures the caption is an empty text, so the body keeps two lines.
        return {valeur(d.processeur.value_or(u"—"_s), teinteDe(d.severiteMoniteur)), legende(parties.join(u" · "_s))};
    }
    case W::minuteur: {
        if (!d.minuteurRestant) return {legende(u"Cliquez pour en lancer un"_s)};
        // The countdown has nothing to say under its figure; this blank caption gives it the same
        // two lines as the other figures, and the flag keeps it from being announced.
        Ligne vide = legende(u" "_s);
        vide.cacheeAuxAides = true;
        return {valeurNeutre(*d.minuteurRestant, d.minuteurAvancement), vide};
    }
    case W::etagere:
        if (d.fichiersPoses < 1) return {legende(u"Déposez un fichier sur l’encoche"_s)};
        return {valeurNeutre(QString::number(d.fichiersPoses)),
                legende(d.fichiersPoses == 1 ? u"fichier posé"_s : u"fichiers posés"_s)};
    case W::son: {
        const QString sortie = d.sortieAudio.value_or(QString());
        // Must come before the percentage is computed, because rounding needs a finite number. The
        // output's name is still shown, on a third line.
        if (!d.volume || !std::isfinite(*d.volume))
            return {valeur(u"?"_s, V5EncreCoquille::faible), legende(u"Niveau non lu"_s), legende(sortie)};
        // The small threshold treats a volume that is almost zero as silent, without relying on an
        // exact comparison of doubles.
        const V5DynColor teinte = *d.volume <= 0.001 ? teinteDAlerte() : V5EncreCoquille::donnee;
        return {valeur(pourcent(*d.volume), teinte, *d.volume), legende(sortie)};
    }
    case W::tempsDEcran: {
        if (!d.tempsDEcranResume) return {legende(u"Le relevé commence au lancement"_s)};
        V5DynColor teinte = V5EncreCoquille::donnee;
        // Below 4 hours (14,400 s) is ok, from 4 hours up to but not including 8 (28,800 s) is a
        // warning, and 8 hours or more is critical. Without the seconds the summary keeps the
        // neutral tint.
        if (d.tempsDEcranSecondes)
            teinte = teinteDe(*d.tempsDEcranSecondes < 14'400   ? V5Status::ok
                              : *d.tempsDEcranSecondes < 28'800 ? V5Status::warning
                                                                : V5Status::critical);
        return {valeur(*d.tempsDEcranResume, teinte), legende(d.tempsDEcranPremier.value_or(QString()))};
    }
    case W::concentration:
        if (!d.concentrationTexte) return {legende(u"Cliquez pour en commencer une"_s)};
        return {valeurNeutre(*d.concentrationTexte), legende(d.concentrationPhase.value_or(QString()))};
    case W::pauses:
        if (!d.pausesTexte) return {legende(u"Cliquez pour le démarrer"_s)};
        return {valeurNeutre(*d.pausesTexte), legende(d.pausesPhase.value_or(QString()))};
    case W::calendrier:
        if (!d.prochainEvenement) return {legende(u"Agenda libre"_s)};
        return {valeurNeutre(*d.prochainEvenement), legende(d.prochainEvenementQuand.value_or(QString()))};
    case W::taches: {
        if (!d.tachesRestantes) return {legende(u"Aucune tâche"_s)};
        const bool retard = d.tachesRetard >= 1;
        // With 5 tasks left and 2 late, the figure is "5" in the alert tint over "dont 2 en
        // retard".
        return {valeur(QString::number(*d.tachesRestantes), retard ? teinteDAlerte() : V5EncreCoquille::donnee),
                legende(retard ? u"dont "_s + QString::number(d.tachesRetard) + u" en retard"_s : u"à faire"_s)};
    }
    case W::chouette: {
        Ligne l{Ligne::Sorte::chouette, u"Résumer ou traduire"_s, V5EncreCoquille::donnee};
        l.legende = u"déposez ou collez"_s;
        return {l};
    }
    case W::meteo: {
        if (!d.meteoDegres) return {legende(u"Météo éteinte"_s)};
        Ligne l{Ligne::Sorte::meteo, *d.meteoDegres, V5EncreCoquille::donnee};
        // Sky and temperature tint are filled independently. A missing one leaves its colour
        // invalid, which the QML model can test for.
        if (d.meteoCiel) {
            l.ciel = V5CielsWMO::symbole(*d.meteoCiel);
            l.teinteDuCiel = V5CielsWMO::teinte(*d.meteoCiel);
        }
        if (d.meteoValeur) l.teinteDeTemperature = V5TeinteDeTemperature::teinte(*d.meteoValeur);
        return {l, legende(d.meteoPhrase.value_or(QString()))};
    }
    case W::batterie: {
        if (!d.batteriePourcent) return {legende(u"Pas de batterie"_s)};
        const std::int64_t p = *d.batteriePourcent;
        // Both bounds belong to the lower band: 20 is critical, 21 and 60 are warnings, 61 is ok.
        // The charging state does not change the tint.
        const V5Status s = p <= 20 ? V5Status::critical : p <= 60 ? V5Status::warning : V5Status::ok;
        return {valeur(QString::number(p) + u" %"_s, teinteDe(s)), legende(d.batterieEtat.value_or(QString()))};
    }
    case W::date: return {Ligne{Ligne::Sorte::date, QString(), V5EncreCoquille::donnee}};
    }
    return {};
}

std::vector<Commande> commandes(V5WidgetDeBureau widget, const V5DonneesDuBureau& d)
{
    using W = V5WidgetDeBureau;
    switch (widget) {
    case W::lectureEnCours:
        if (!d.mediaTitre) return {};
        // Previous and next are the same at all times; only the middle control follows the playing
        // state. Its symbol and wording name the action to come, while the gesture stays "bascule"
        // both ways.
        return {{u"backward.fill"_s, u"Morceau précédent"_s, u"precedent"_s},
                d.mediaEnLecture ? Commande{u"pause.fill"_s, u"Mettre en pause"_s, u"bascule"_s}
                                 : Commande{u"play.fill"_s, u"Reprendre la lecture"_s, u"bascule"_s},
                {u"forward.fill"_s, u"Morceau suivant"_s, u"suivant"_s}};
    case W::minuteur:
        if (!d.minuteurRestant) return {};
        // The same first control whether the countdown runs or is paused.
        return {{u"pause.fill"_s, u"Mettre le minuteur en pause"_s, u"pauseMinuteur"_s},
                {u"stop.fill"_s, u"Arrêter le minuteur"_s, u"arretMinuteur"_s}};
    case W::son:
        // Depends on the mute state being known, not on the volume, so the control can be there
        // while the body says the level was not read. Here the symbol shows the present state and
        // the wording the action.
        if (!d.sonCoupe) return {};
        return {*d.sonCoupe ? Commande{u"speaker.slash.fill"_s, u"Rétablir le son"_s, u"couperLeSon"_s}
                            : Commande{u"speaker.wave.2.fill"_s, u"Couper le son"_s, u"couperLeSon"_s}};
    default: return {};
    }
}

std::optional<V5ModuleDeLEncoche> ouvrir(V5WidgetDeBureau widget, bool enComposition)
{
    if (enComposition) return std::nullopt;
    return V5WidgetsDeBureau::mene(widget);
}
}  // namespace V5ModuleBureau
