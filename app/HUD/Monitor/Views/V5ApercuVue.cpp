/*
 * Derives from a V5ModuleApercu, or from one vital, the plain values the monitor view lays out.
 * Functions that depend on the score first check whether there is one, and those that explain its
 * absence choose their words from `pourquoiRien`. Bars and dials share `remplissage` for their
 * fraction and V5ModuleApercu for colours and captions, so both show a vital the same way. The
 * functions keep no state; even the age of the reading is measured against the moment stored in
 * the module, not against a clock.
 */
#include "V5ApercuVue.h"

#include "Design/V5/Components/V5ScoreConsole.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "V5Meteo.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr V5DynColor kEncreFaible = V5EncreCoquille::faible;
constexpr V5DynColor kAmbre = V5Color::dyn(0xDD8A13, 0xF3A627);

// Scales the alphas already there instead of replacing them, so a translucent colour stays fainter
// than an opaque one: 0.4 at an opacity of 0.85 becomes 0.34.
V5DynColor aOpacite(V5DynColor couleur, double opacite)
{
    couleur.lightAlpha *= opacite;
    couleur.darkAlpha *= opacite;
    return couleur;
}
}  // namespace

bool V5ApercuVue::estAmple(double hauteur) { return hauteur >= kHauteurAmple; }

QString V5ApercuVue::chiffreDuScore(const V5ModuleApercu& module)
{
    return chiffreDuScore(module.sante ? std::optional<std::int64_t>(module.sante->overall) : std::nullopt);
}

QString V5ApercuVue::chiffreDuScore(std::optional<std::int64_t> score)
{
    return score ? QString::number(*score) : u"\u2014"_s;
}

QString V5ApercuVue::valeurAccessibleDuScore(const V5ModuleApercu& module)
{
    if (module.sante) return QString::number(module.sante->overall) + u" sur 100"_s;
    return module.pourquoiRien == V5HudAttente::aucuneReponse ? u"Aucune mesure n’est arrivée"_s
                                                              : u"En attente d’un relevé"_s;
}

QList<double> V5ApercuVue::remplissagesDuMetre(const V5ModuleApercu& module)
{
    return remplissagesDuMetre(module.sante ? std::optional<std::int64_t>(module.sante->overall) : std::nullopt);
}

QList<double> V5ApercuVue::remplissagesDuMetre(std::optional<std::int64_t> score)
{
    std::optional<double> fraction;
    // The score is out of 100: 47 gives 0.47. The division is done in double, since an integer one
    // would give 0 for every score from 0 to 99.
    if (score) fraction = static_cast<double>(*score) / 100.0;
    return V5ScoreConsole::segmentFills(fraction, 5);
}

V5ApercuVue::LigneDePesee V5ApercuVue::ligneDePesee(const V5ModuleApercu& module, bool compact)
{
    // Without a score the module's status and verdict are ignored. Only the "no answer" text has a
    // shorter folded form; the waiting text is the same in both.
    if (!module.sante) {
        if (module.pourquoiRien == V5HudAttente::aucuneReponse)
            return {V5Icon::statusWarning, kAmbre, compact ? u"Pas de réponse"_s : u"Aucune mesure n’est arrivée"_s};
        return {V5Icon::statusUnknown, kEncreFaible, u"En attente d’un relevé"_s};
    }
    // The window's verdict, in the window's status: folded, its title alone; wide, its detail under the title.
    return {icon(module.severite), V5ModuleApercu::teinte(module.severite),
            compact ? module.avis.titre : module.avis.detail};
}

bool V5ApercuVue::montreProcessus(const V5ModuleApercu& module, bool ample)
{
    // The score is required as well, because the verdict can point to the processes page whether
    // or not there is one.
    return ample && module.sante && module.avis.versProcessus;
}

std::optional<double> V5ApercuVue::remplissage(std::optional<double> fraction)
{
    // NaN has to be caught before the clamp, whose comparisons are all false for it and would let
    // it through. Otherwise 1.3 becomes 1 and -0.2 becomes 0.
    if (!fraction || std::isnan(*fraction)) return std::nullopt;
    return std::clamp(*fraction, 0.0, 1.0);
}

V5ApercuVue::LigneDeMesure V5ApercuVue::ligneDeMesure(const V5HudVital& vital)
{
    const auto couleur = V5ModuleApercu::teinte(vital.severite);
    // A disk without a fraction gets no caption either, as `legende` gives nothing for it.
    const QString legende =
        vital.icone == V5Icon::measureDisk ? V5ModuleApercu::legende(vital).value_or(QString()) : QString();
    return {
        vital.titre, vital.valeur, couleur, vital.unite, legende, remplissage(vital.fraction), aOpacite(couleur, 0.85)};
}

V5ApercuVue::Cadran V5ApercuVue::cadran(const V5HudVital& vital, bool avecLegende)
{
    const auto couleur = V5ModuleApercu::teinte(vital.severite);
    // In the calm states the title keeps the faint ink; in any other, info and stale included, it
    // takes the status colour like the arc.
    const bool calme = vital.severite == V5Status::ok || vital.severite == V5Status::unknown;
    const auto legende = V5ModuleApercu::legende(vital);
    const auto part = remplissage(vital.fraction);
    // The spoken text includes the caption even when the dial hides it, for example "62 % utilisé"
    // for the processor.
    const QString accessible =
        vital.fraction ? vital.valeur + u' ' + vital.unite + u' ' + legende.value_or(QString()) : u"Non mesuré"_s;
    // The disk keeps its caption in every case: its "libres" tells that the figure is what
    // remains, where the processor and memory captions speak of use.
    const bool montreLegende = avecLegende || vital.icone == V5Icon::measureDisk;
    // The arc is a share of the whole circle while the dial spans three quarters of it, hence the
    // 0.75: a fraction of 0.5 gives 0.375, and a full one ends where the track ends.
    return {vital.titre,
            vital.valeur,
            vital.unite,
            vital.icone,
            part ? std::optional<double>(*part * 0.75) : std::nullopt,
            couleur,
            calme ? kEncreFaible : couleur,
            montreLegende ? legende.value_or(QString()) : QString(),
            accessible};
}

std::optional<V5ApercuVue::Fraicheur> V5ApercuVue::fraicheur(const V5ModuleApercu& module)
{
    if (!module.sante) return std::nullopt;
    const double age = module.maintenant.secondsSinceReference() - module.sante->timestamp.secondsSinceReference();
    // Written as a negation so that an age that is not a number shows nothing. A reading dated
    // after the module's build has a negative age and shows nothing either: 119 s is silent, 120 s
    // is shown.
    if (!(age >= 120)) return std::nullopt;
    const QString phrase = V5FraicheurMeteo::phrase(module.sante->timestamp, module.maintenant);
    return Fraicheur{u"relevé "_s + phrase, u"Relevé "_s + phrase};
}
