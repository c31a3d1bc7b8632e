/*
 * Turns raw facts about an application into what the page shows. V5Footprint::of() sorts leftovers
 * into support files and caches through familyOf() and adds up their sizes beside the bundle's.
 * The remaining functions give French labels or look up one layer, and change nothing.
 */
#include "V5AppProfile.h"

using namespace Qt::StringLiterals;

namespace {

std::optional<V5FootprintFamily> familyOf(AppLeftover::Kind kind)
{
    switch (kind) {
    case AppLeftover::Kind::prefs:
    case AppLeftover::Kind::support:
    case AppLeftover::Kind::containers:
    case AppLeftover::Kind::scripts:
    case AppLeftover::Kind::groupContainer:
    case AppLeftover::Kind::launchAgent:
    case AppLeftover::Kind::menuEntry: return V5FootprintFamily::support;
    case AppLeftover::Kind::caches:
    case AppLeftover::Kind::savedState:
    case AppLeftover::Kind::httpStorage: return V5FootprintFamily::caches;
    }
    return std::nullopt;
}

}  // namespace

// The team name is used for identified origins only; the other kinds ignore it.
QString V5AppOrigin::label() const
{
    switch (kind) {
    case Kind::identified: return teamName ? u"Développeur identifié — "_s + *teamName : u"Développeur identifié"_s;
    case Kind::apple: return u"Distribution, composant du système"_s;
    case Kind::appStore: return u"Logithèque"_s;
    case Kind::unsigned_: return u"Non signée"_s;
    case Kind::ownEntry: return u"Entrée qu’aucun paquet n’a installée"_s;
    case Kind::unknown: return u"Origine indéterminée"_s;
    }
    return {};
}

QString toString(V5FootprintFamily family)
{
    switch (family) {
    case V5FootprintFamily::application: return u"application"_s;
    case V5FootprintFamily::support: return u"support"_s;
    case V5FootprintFamily::caches: return u"caches"_s;
    }
    return {};
}

std::optional<V5FootprintLayer> V5Footprint::layer(V5FootprintFamily family) const
{
    for (const V5FootprintLayer& one : layers)
        if (one.family == family) return one;
    return std::nullopt;
}

// With a bundle of 100 bytes, one preference file of 10 and two caches of 5 and 7, the layers are
// application 100 with 0 places, support 10 with 1, and caches 12 with 2.
V5Footprint V5Footprint::of(std::int64_t bundleBytes, const std::vector<AppLeftover>& leftovers)
{
    V5FootprintLayer support{.family = V5FootprintFamily::support};
    V5FootprintLayer caches{.family = V5FootprintFamily::caches};
    for (const AppLeftover& leftover : leftovers) {
        // The reference selects which of the two totals grows. A kind without a family lands in
        // support, because only caches is tested for.
        V5FootprintLayer& layer = familyOf(leftover.kind) == V5FootprintFamily::caches ? caches : support;
        layer.bytes += leftover.size;
        ++layer.places;
    }
    V5Footprint result{.layers = {{.family = V5FootprintFamily::application, .bytes = bundleBytes, .places = 0}},
                       .isComplete = true};
    // The test is on places, not bytes, so leftovers of zero size still give their family a layer.
    if (support.places > 0) result.layers.push_back(support);
    if (caches.places > 0) result.layers.push_back(caches);
    return result;
}

std::optional<QString> V5AppProfile::startupLabel() const
{
    // Zero gives no label at all, and 1 needs the singular wording, hence three cases.
    if (startupServices <= 0) return std::nullopt;
    if (startupServices == 1) return u"1 service lancé à l’ouverture de session"_s;
    return QString::number(startupServices) + u" services lancés à l’ouverture de session"_s;
}
