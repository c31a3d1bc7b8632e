/*
 * Turns one storage presentation into the texts, figures and bands that the page shows. Nothing is
 * stored between calls: each function reads the presentation or state it is given, so results
 * taken from the same presentation agree with each other. The readouts go through one shared
 * formatter. The disk bands and the named readout both count only families that have a measured
 * size. A missing measurement stays distinct from a measured zero in the readouts, the named total
 * and the status-bar context.
 */
#include "V5StorageContentRules.h"

#include "Design/V5/V5Format.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QString V5BrowsePendingTrash::id() const
{
    QString text = QString::number(items.size()) + u'|';
    // front() on an empty vector is undefined, hence the test. Three items led by /home/a give
    // "3|/home/a", and an empty choice gives "0|".
    if (!items.empty()) text += QString::fromStdString(items.front().url.native());
    return text;
}

namespace V5StorageContentRules {

QString toString(Layout layout)
{
    switch (layout) {
    case Layout::firstScan: return u"firstScan"_s;
    case Layout::scene: return u"scene"_s;
    case Layout::explorer: return u"explorer"_s;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks enum switches can point out a layout added later.
    return {};
}

Layout layout(V5StorageState state, bool expertMode)
{
    if (state == V5StorageState::firstScan) return Layout::firstScan;
    return expertMode ? Layout::explorer : Layout::scene;
}

std::optional<Badge> badge(V5StorageState state)
{
    switch (state) {
    case V5StorageState::scanning: return Badge{V5Status::info, u"relevé en cours"_s};
    case V5StorageState::partial: return Badge{V5Status::partial, u"relevé partiel"_s};
    case V5StorageState::clean: return Badge{V5Status::ok, u"rien à récupérer"_s};
    case V5StorageState::critical: return Badge{V5Status::critical, u"presque plein"_s};
    // These two states show no badge. They are listed rather than left to a default, so that a new
    // state needs a decision here.
    case V5StorageState::firstScan:
    case V5StorageState::results: return std::nullopt;
    }
    return std::nullopt;
}

QString rescanTitle(V5StorageState state)
{
    return state == V5StorageState::scanning ? u"Relevé en cours…"_s : u"Relever à nouveau"_s;
}

bool rescanEnabled(V5StorageState state) { return state != V5StorageState::scanning; }

Readout readout(std::optional<std::int64_t> bytes, QString label)
{
    // Only an absent figure gives the dash. Zero bytes is a measurement and is formatted like any
    // other size.
    if (!bytes) return {false, u"—"_s, QString(), std::move(label)};
    const V5Format::SizeText size = V5Format::size(*bytes);
    return {true, size.value, size.unit, std::move(label)};
}

Readout freeReadout(const V5StoragePresentation& p)
{
    // The total enters the label only when it is known, so free space can still be shown alone as
    // "libres".
    return readout(p.freeBytes(), p.totalBytes() ? u"libres sur "_s + v5StorageSize(*p.totalBytes()) : u"libres"_s);
}

Readout recoverableReadout(const V5StoragePresentation& p)
{
    return readout(p.recoverableBytes(), p.recoverableIsPartial() ? u"récupérables au moins"_s : u"récupérables"_s);
}

Readout namedReadout(const V5StoragePresentation& p) { return readout(namedTotal(p), u"nommés par Orvanel"_s); }

std::optional<std::int64_t> namedTotal(const V5StoragePresentation& p)
{
    // Starts absent rather than at zero. Families of 3, absent and 4 give 7, one family measured
    // at 0 gives 0, and no measured family gives nothing, which the readout shows as a dash.
    std::optional<std::int64_t> total;
    for (const V5StorageFamily& family : p.families())
        if (family.bytes) total = total.value_or(0) + *family.bytes;
    return total;
}

std::vector<V5StorageBand> bands(const V5StoragePresentation& p)
{
    std::vector<V5StorageBand> list;
    // Without a positive total there is no rule to draw, even if families are measured.
    if (!p.totalBytes() || *p.totalBytes() < 1) return list;
    for (const V5StorageFamily& family : p.families()) {
        // Unmeasured and empty families get no band, so they take no rank either.
        if (!family.bytes || *family.bytes <= 0) continue;
        V5StorageBand band;
        band.id = family.id;
        band.label = family.label;
        band.parts = family.parts;
        band.kinds = family.kinds;
        band.bytes = *family.bytes;
        band.tone = kPageTone;
        list.push_back(std::move(band));
    }
    // The stable sort keeps families of equal size in the presentation's order, so they do not
    // swap places between rebuilds.
    std::stable_sort(list.begin(), list.end(),
                     [](const V5StorageBand& a, const V5StorageBand& b) { return a.bytes > b.bytes; });
    std::int64_t named = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].rang = int(i);
        named += list[i].bytes;
    }
    const std::int64_t used = p.usedBytes().value_or(0);
    // The families can add up to more than the used space. Their drawn sizes are then scaled to
    // fit while bytes keeps the measured figure: with 100 used and 200 named, a band of 150 is
    // drawn as 75. No unnamed band follows, since nothing is left over.
    if (used > 0 && used < named) {
        const double ratio = double(used) / double(named);  // the ratio first, then the product, truncated
        for (V5StorageBand& band : list) band.drawnBytes = std::int64_t(ratio * double(band.bytes));
        return list;
    }
    // The remainder is added after the sort, so it stays last even when it is the largest: 100
    // used and 60 named leave a band of 40.
    if (used - named >= 1) {
        V5StorageBand rest;
        rest.id = u"unnamed"_s;
        rest.label = u"Non détaillé"_s;
        rest.bytes = used - named;
        rest.kind = V5StorageBand::Kind::unnamed;
        list.push_back(std::move(rest));
    }
    return list;
}

std::optional<QString> pageContext(const V5StoragePresentation& p)
{
    if (!p.freeBytes() || !p.totalBytes()) return std::nullopt;
    return v5StorageSize(*p.freeBytes()) + u" libres sur "_s + v5StorageSize(*p.totalBytes());
}

QString question(const V5StoragePresentation& p)
{
    // The nearly full disk is tested first, so its question wins even when the other folders hold
    // data.
    if (p.state() == V5StorageState::critical)
        return u"Mon disque est presque plein. Qu’est-ce que je peux libérer sans rien perdre ?"_s;
    const auto& families = p.families();
    const auto other = std::find_if(families.begin(), families.end(),
                                    [](const V5StorageFamily& f) { return f.id == u"home-other"_s; });
    // An absent size counts as 0 here, so an unmeasured family falls through to the general
    // question, like a missing one.
    if (other != families.end() && other->bytes.value_or(0) >= 1)
        return u"Que contiennent mes autres dossiers, et qu’est-ce qui est vraiment récupérable ?"_s;
    return u"Qu’est-ce que je peux supprimer sans risque sur cet ordinateur ?"_s;
}

QString blindSpotTitle(const V5StoragePresentation& p)
{
    return p.unreadableCategories().empty() ? u"Le relevé ne couvre pas tout le disque"_s
                                            : u"Ce qu’Orvanel n’a pas pu lire"_s;
}

QString blindSpotText(const V5StoragePresentation& p)
{
    // With no category named as unreadable, the note speaks of the protected folders in general.
    // Otherwise it is just the list of labels, matching the choice of title above.
    if (p.unreadableCategories().empty())
        return u"Les dossiers protégés n’ont pas été mesurés. Ce qui est affiché reste exact ; rien n’est estimé "
               u"pour combler le reste."_s;
    QStringList labels;
    for (const QString& label : p.unreadableCategories()) labels << label;
    return labels.join(u" · "_s);
}

QString firstScanMessage()
{
    return u"Orvanel parcourt les fichiers, les caches et les doublons localement. Rien n’est supprimé sans votre "
           u"accord."_s;
}

QString firstScanAction() { return u"Relever le stockage"_s; }
QString kicker() { return u"Espace de l’ordinateur"_s; }
QString fullDiskAccessAddress()
{
    return u"x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"_s;
}
QString fullDiskAccessButton() { return u"Ouvrir les Paramètres"_s; }

}  // namespace V5StorageContentRules
