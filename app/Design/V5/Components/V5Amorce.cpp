/*
 * Supplies the introduction banner's wording and colours and stores its seen-flag, as free
 * functions that keep no state of their own. Reading and marking a page both go through `cle`, so
 * they agree on the key.
 */
#include "V5Amorce.h"

#include "Defaults/Defaults.h"

using namespace Qt::StringLiterals;

namespace V5Amorce {
namespace {
// Sets the alpha outright, whatever the resolved tone's own alpha was.
QColor withOpacity(V5Tone tone, bool isDark, double opacity)
{
    QColor colour = V5Color::dyn(tone.light, tone.dark).resolved(isDark);
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}
}  // namespace

// The key outlives the session: changing the prefix or a domain's string leaves the stored flags
// unread, and dismissed introductions come back.
QString cle(V5Accent::Domain domaine) { return u"orvanel.amorce."_s + V5Accent::toString(domaine); }

std::optional<QString> texte(V5Accent::Domain domaine)
{
    // No default case, so a compiler that warns about unhandled enumerators can point out a new
    // domain without a sentence. Such a domain falls through to `nullopt`, which callers take as
    // no banner.
    switch (domaine) {
    case V5Accent::Domain::overview:
        return u"Un verdict sur l’état de votre ordinateur, et les mesures qui l’expliquent."_s;
    case V5Accent::Domain::processes:
        return u"Ce qui travaille en ce moment, et ce que vous pouvez arrêter sans risque."_s;
    case V5Accent::Domain::statistics:
        return u"L’histoire de votre ordinateur, jour par jour. Son état de l’instant, c’est l’Aperçu."_s;
    case V5Accent::Domain::applications:
        return u"Ce qui est installé, ce qui dort depuis des mois, et ce qui se désinstalle sans reliquat."_s;
    case V5Accent::Domain::startup:
        return u"Ce qui se lance avec votre session — et ce qui appartient à un logiciel que vous n’avez plus."_s;
    case V5Accent::Domain::security: return u"Quatre familles de contrôles, chacune avec le geste qui la corrige."_s;
    case V5Accent::Domain::storage: return u"Ce qui remplit le disque, et ce qui se reprend sans rien perdre."_s;
    case V5Accent::Domain::settings:
        return u"Ce qu’Orvanel montre, mesure et vous signale. Tout est enregistré sur cet ordinateur."_s;
    case V5Accent::Domain::account: return u"Ce qu’Orvanel garde de vous."_s;
    }
    return std::nullopt;
}

bool dejaVue(const Defaults& defaults, V5Accent::Domain domaine)
{
    // A missing value counts as not seen, so a page's introduction shows until `marquerVue` has
    // run for it.
    return defaults.boolValue(cle(domaine).toStdString()).value_or(false);
}

void marquerVue(Defaults& defaults, V5Accent::Domain domaine) { defaults.setBool(cle(domaine).toStdString(), true); }

QString accessibilityLabel(const QString& texte) { return u"À propos de cette page : "_s + texte; }

QString fermerLabel() { return u"Fermer cette présentation"_s; }

QString aide() { return u"Ne plus afficher"_s; }

QColor fill(V5Tone tone, bool isDark) { return withOpacity(tone, isDark, kOpaciteFond); }

QColor border(V5Tone tone, bool isDark) { return withOpacity(tone, isDark, kOpaciteBord); }
}  // namespace V5Amorce
