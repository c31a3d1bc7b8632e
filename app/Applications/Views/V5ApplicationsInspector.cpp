/*
 * Decides what the inspector says about the selected application: the card to show, the fact and
 * layer rows, the standing and date texts, and the state of the update and uninstall entries. Each
 * function works only from its arguments, so the caller passes in what is running, such as the
 * applying flag or the set of identifiers being deleted. Footprint labels and sizes are borrowed
 * from V5ApplicationsFootprint, which keeps the rows worded like the plates.
 */
#include "V5ApplicationsInspector.h"

#include "Applications/Views/V5ApplicationsFootprint.h"
#include "SystemWords.h"

using namespace Qt::StringLiterals;

namespace V5ApplicationsInspector {

Card card(const std::optional<V5AppVerdict>& selection, bool hasScanned)
{
    // A selection wins even before a scan has finished; hasScanned only tells the two cards
    // without a selection apart.
    if (selection) return Card::selected;
    return hasScanned ? Card::empty : Card::loading;
}

QString heading() { return u"Inspecteur"_s; }
QString loadingText() { return u"La première application lue s’ouvrira ici."_s; }
QString emptyTitle() { return u"Choisissez une application"_s; }
QString emptyMessage() { return u"Son empreinte, son origine et ses gestes s’afficheront ici."_s; }
QString totalCaption() { return u"empreinte"_s; }
QString revealLabel() { return u"Révéler dans "_s + SystemWords::fileManager(); }
QString prepareLabel() { return u"Préparer la désinstallation…"_s; }

QString standingLabel(V5AppStanding standing)
{
    switch (standing) {
    case V5AppStanding::protected_: return u"Protégée"_s;
    case V5AppStanding::unused: return u"Inutilisée"_s;
    case V5AppStanding::review: return u"À examiner"_s;
    case V5AppStanding::update: return u"Mise à jour"_s;
    case V5AppStanding::keep: return u"À conserver"_s;
    }
    return {};
}

QString standingLine(const V5AppVerdict& verdict)
{
    return standingLabel(verdict.standing) + u" · "_s + verdict.reason;
}

QString lastUsedLabel(std::optional<std::int64_t> days)
{
    // No value means the last use is unknown, which is not the same as 0, today. 1 has its own
    // word, so the plural form starts at 2: "il y a 2 jours".
    if (!days) return u"inconnue sur ce volume"_s;
    if (*days == 0) return u"aujourd’hui"_s;
    if (*days == 1) return u"hier"_s;
    return u"il y a "_s + QString::number(*days) + u" jours"_s;
}

QString folderOf(const QString& path)
{
    // Trailing slashes go first, or the last component would be empty: "/opt/app/" becomes
    // "/opt/app" and then "/opt". The loop stops at one character, so "/" stays "/". "/app" gives
    // "/", and "app", with no slash, gives an empty string.
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/')) trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    if (slash < 0) return {};
    if (slash == 0) return u"/"_s;
    return trimmed.left(slash);
}

std::vector<Fact> facts(const V5AppRow& row, const V5AppProfile& profile,
                        const std::optional<AppKnowledgeEntry>& knowledge)
{
    // The push order is the display order; the two optional facts sit at either end, so the five
    // between them keep their sequence.
    std::vector<Fact> facts;
    if (knowledge) facts.push_back({u"À quoi elle sert"_s, knowledge->summary});
    facts.push_back({u"Origine"_s, profile.origin.label()});
    facts.push_back({u"Identifiant"_s, row.bundleID});
    facts.push_back({u"Version"_s, row.version});
    facts.push_back({u"Emplacement"_s, folderOf(row.path)});
    facts.push_back({u"Dernière ouverture"_s, lastUsedLabel(row.daysSinceUsed)});
    if (const std::optional<QString> startup = profile.startupLabel()) facts.push_back({u"Au démarrage"_s, *startup});
    return facts;
}

std::vector<LayerRow> layerRows(const V5Footprint& footprint)
{
    std::vector<LayerRow> rows;
    for (const V5FootprintLayer& layer : footprint.layers)
        rows.push_back({layer.family, V5ApplicationsFootprint::familyLabel(layer.family),
                        V5ApplicationsFootprint::sizeText(layer.bytes)});
    return rows;
}

QString updateLine(const V5UpdateState& update) { return update.label(); }

UpdateAction updateAction(const V5UpdateState& update, const AppUpdate::UpdatePath& path, bool applying)
{
    using Kind = AppUpdate::UpdatePath::Kind;
    // The default UpdateAction is hidden, disabled and unlabelled. Both conditions count: an
    // available update without a path to apply it shows nothing.
    if (update.kind != V5UpdateState::Kind::available || path.kind == Kind::none) return {};
    // The applying flag is not consulted for the software centre: the entry stays enabled and
    // names that application instead.
    if (path.kind == Kind::softwareCentre)
        return {.isShown = true, .isEnabled = true, .label = u"Mettre à jour dans "_s + SystemWords::softwareCentre()};
    return {.isShown = true, .isEnabled = !applying, .label = applying ? u"Mise à jour…"_s : u"Mettre à jour"_s};
}

Uninstall uninstall(const V5AppRow& row, const std::set<QString>& deletingIDs)
{
    if (!row.isRemovable) return {};
    // Only this row's own identifier disables it; removing one application leaves the entry of the
    // others enabled.
    return {.isShown = true, .isEnabled = !deletingIDs.contains(row.id)};
}

}  // namespace V5ApplicationsInspector
