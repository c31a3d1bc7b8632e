/*
 * Turns a V5SecurityPresentation into the words, widths, rows and buttons of the complete
 * perspective, without keeping state of its own. The register flows through registryIndices:
 * filterOptions counts with it, its row count picks a Content, and that Content picks the empty
 * state. Selection is read in two ways: row marks only the exact selected id, while selection
 * falls back to the first finding. Action names given to the bar's buttons are plain strings that
 * V5SecurityContent::actionBarAction compares again, so both sides must change together.
 */
#include "Security/Views/V5SecurityComplete.h"

#include "Security/Views/V5SecurityScene.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;
using Filter = V5SecurityPresentation::Filter;

namespace V5SecurityComplete {

// The insets take 64, so an offered width of 924 gives exactly 860 and is full, while 923 is not.
bool isFullForm(double offeredWidth) { return offeredWidth - 2 * kInset >= kFullFormWidth; }

Split split(double availableWidth)
{
    // The floor comes before the shares, so a width of 16 or less gives 0 and 0 instead of
    // negative widths. With 1216 available the row is 1200, cut into 700 and 500.
    const double row = std::max(0.0, availableWidth - kGap);
    return {row * 7 / 12, row * 5 / 12};
}

QString familyIcon(V5SecurityFamily family)
{
    switch (family) {
    case V5SecurityFamily::filesAndApps: return u"contentFileScan"_s;
    case V5SecurityFamily::localThreats: return u"navSecurity"_s;
    case V5SecurityFamily::persistence: return u"contentHistory"_s;
    case V5SecurityFamily::macOSProtections: return u"contentProtection"_s;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers
    // that check enum switches can report a family added later.
    return u"contentFileScan"_s;
}

V5Status standingStatus(V5SecurityStanding standing)
{
    switch (standing) {
    case V5SecurityStanding::conform: return V5Status::ok;
    case V5SecurityStanding::review: return V5Status::warning;
    case V5SecurityStanding::exposed: return V5Status::critical;
    case V5SecurityStanding::unknown: return V5Status::partial;
    case V5SecurityStanding::listed: return V5Status::info;
    }
    return V5Status::info;
}

QString filterWord(const Filter& filter)
{
    switch (filter.kind) {
    case Filter::Kind::all: return u"Tous"_s;
    case Filter::Kind::toDecide: return u"À examiner"_s;
    // A family filter has no word of its own here; it leaves this switch and is named by its
    // family in the next one.
    case Filter::Kind::family: break;
    }
    switch (filter.family) {
    case V5SecurityFamily::filesAndApps: return u"Fichiers"_s;
    case V5SecurityFamily::localThreats: return u"Réseau"_s;
    case V5SecurityFamily::persistence: return u"Persistances"_s;
    case V5SecurityFamily::macOSProtections: return u"Protections"_s;
    }
    return {};
}

// Each count uses the same search as the register, so the number beside a filter is the number of
// rows it would show. A filter with no match is kept, with a count of 0.
std::vector<FilterOption> filterOptions(const V5SecurityPresentation& presentation, const QString& search)
{
    std::vector<FilterOption> options;
    for (const Filter& filter : Filter::allCases()) {
        const int count = int(presentation.registryIndices(filter, search).size());
        options.push_back({filter.tag(), filterWord(filter) + u' ' + QString::number(count), count});
    }
    return options;
}

QString scanButtonLabel(bool isScanning) { return isScanning ? u"Analyse en cours…"_s : u"Contrôler cet ordinateur"_s; }

QString workbenchFooter(const V5SecurityPresentation& presentation)
{
    return presentation.hasBlindSpot() ? u"Les emplacements non lus restent explicitement inconnus."_s
                                       : u"Les gestes vivent dans l’inspecteur."_s;
}

QString toString(Content content)
{
    switch (content) {
    case Content::loading: return u"loading"_s;
    case Content::list: return u"list"_s;
    case Content::noMatch: return u"noMatch"_s;
    case Content::blindEmpty: return u"blindEmpty"_s;
    case Content::clean: return u"clean"_s;
    }
    return {};
}

// The order of the tests decides the answer. Before a first completed scan the page is loading
// whatever the rows, and a blind spot must be tested before clean, or unread places would be
// reported as nothing to examine. With 12 findings and a search that matches none, rows is 0 but
// findings is not empty, which gives noMatch.
Content content(const V5SecurityPresentation& presentation, std::size_t rows)
{
    if (!presentation.hasScanned) return Content::loading;
    if (rows > 0) return Content::list;
    if (!presentation.findings.empty()) return Content::noMatch;
    if (presentation.hasBlindSpot()) return Content::blindEmpty;
    return Content::clean;
}

// The first arg fills %1 with digits only, so it cannot bring in a marker that the second would
// replace.
QString header(std::size_t rows, std::size_t total) { return u"%1 sur %2 relevés"_s.arg(rows).arg(total); }

std::optional<EmptyState> emptyState(const V5SecurityPresentation& presentation, Content content)
{
    switch (content) {
    case Content::loading:
    case Content::list: return std::nullopt;
    case Content::noMatch:
        return EmptyState{u"actionSearch"_s, u"Aucun résultat ne correspond"_s,
                          u"Changez de filtre ou effacez la recherche."_s};
    case Content::blindEmpty: {
        // The French plural starts at 2, so 0 and 1 both take the singular sentence.
        const qsizetype n = presentation.unreadable.size();
        return EmptyState{u"statusPartial"_s, u"Rien à examiner, sur ce qui a pu être lu"_s,
                          QString::number(n) +
                              (n >= 2 ? u" périmètres n’ont pas pu être lus"_s : u" périmètre n’a pas pu être lu"_s) +
                              u". Le rapport les nomme."_s};
    }
    case Content::clean:
        return EmptyState{u"statusOK"_s, u"Aucun élément à examiner"_s,
                          u"Les familles contrôlées répondent et ne signalent rien."_s};
    }
    return std::nullopt;
}

// An unset selectedID compares unequal to every id, so no row is marked then, even though
// selection still gives the inspector the first finding.
Row row(const V5SecurityFinding& finding, const std::optional<QString>& selectedID)
{
    return {.id = finding.id,
            .title = finding.name,
            .subtitle = familyLabel(finding.family) + u" · "_s + finding.place,
            .status = standingStatus(finding.standing),
            .icon = familyIcon(finding.family),
            .standing = finding.standing,
            .word = standingLabel(finding.standing),
            .isSelected = selectedID == finding.id};
}

// The pointer leads into presentation.findings and lasts only as long as that vector is left
// alone. An id that is no longer among the findings is treated like no selection.
const V5SecurityFinding* selection(const V5SecurityPresentation& presentation, const std::optional<QString>& selectedID)
{
    if (selectedID)
        for (const V5SecurityFinding& finding : presentation.findings)
            if (finding.id == *selectedID) return &finding;
    return presentation.findings.empty() ? nullptr : &presentation.findings.front();
}

std::optional<QString> move(Direction direction, const std::vector<QString>& rowIDs,
                            const std::optional<QString>& selectedID)
{
    // Past this test rowIDs holds at least one id, which the size() - 1 below relies on.
    if (rowIDs.empty() || direction == Direction::left || direction == Direction::right) return std::nullopt;
    // Stays unset when nothing is selected or when the selected row is hidden by the filter; both
    // up and down then land on the first row.
    std::optional<std::size_t> position;
    if (selectedID) {
        const auto found = std::find(rowIDs.begin(), rowIDs.end(), *selectedID);
        if (found != rowIDs.end()) position = std::size_t(found - rowIDs.begin());
    }
    // Both ends hold instead of wrapping. With three rows, down from index 2 gives min(3, 2) = 2,
    // and up from 0 stays at 0, where an unsigned 0 - 1 would become a huge index. The id returned
    // can therefore equal the current one.
    std::size_t chosen = 0;
    if (direction == Direction::up)
        chosen = (!position || *position <= 1) ? 0 : *position - 1;
    else
        chosen = !position ? 0 : std::min(*position + 1, rowIDs.size() - 1);
    return rowIDs[chosen];
}

QString stepName(const std::optional<SecurityScanStep>& step)
{
    return step ? V5SecurityScene::stepTitle(*step) : u"Contrôle en cours"_s;
}

// A running scan replaces the whole set, so no second scan can be started from the bar. The report
// button stays visible before the first scan but is disabled.
std::vector<Button> actionBarButtons(const V5SecurityPresentation& presentation)
{
    if (presentation.scan.isRunning)
        return {{u"detail"_s, u"Voir le détail"_s, u"primary"_s, u"amber"_s, true, {}},
                {u"interrupt"_s, u"Interrompre"_s, u"secondary"_s, u"amber"_s, true, {}}};
    return {{u"scan"_s, u"Contrôler cet ordinateur"_s, u"primary"_s, u"green"_s, true, {}},
            {u"report"_s, u"Voir le rapport"_s, u"secondary"_s, u"amber"_s, presentation.hasScanned, {}},
            {u"inspect"_s, u"Vérifier une app…"_s, u"quiet"_s, u"amber"_s, true,
             u"Signature, provenance, accès accordés, lancement automatique — rassemblés pour une application de "
             u"votre choix"_s}};
}

QString reportEyebrow(const V5SecurityPresentation& presentation)
{
    const QString when = presentation.lastScan
                             ? V5SecurityPresentation::relative(*presentation.lastScan, presentation.now)
                             : u"jamais contrôlé"_s;
    // The fixed French locale keeps the capitals independent of the system language; Turkish
    // rules, for instance, would turn i into a dotted capital.
    return QLocale(QLocale::French, QLocale::France).toUpper(u"Rapport local · "_s + when);
}

std::vector<PillarRow> pillarRows(const V5SecurityPresentation& presentation)
{
    std::vector<PillarRow> rows;
    for (const V5SecurityPresentation::ReportPillar& pillar : presentation.reportPillars()) {
        PillarRow row{.id = pillar.id,
                      .title = pillar.title,
                      .measure = pillar.measure,
                      .standing = pillar.standing,
                      .word = standingLabel(pillar.standing),
                      .scope = pillar.scope};
        for (const QString& item : pillar.items) row.lines << u"· "_s + item;
        rows.push_back(std::move(row));
    }
    return rows;
}

QString unreadableTitle() { return u"Ce que ce contrôle n’a pas pu lire"_s; }

// The places not covered share a single closing line, for instance "A, B." after its introduction,
// and it appears even when no place was unreadable. The list is empty only when both sources are.
QStringList unreadableLines(const V5SecurityPresentation& presentation)
{
    QStringList lines;
    for (const QString& place : presentation.unreadable) lines << u"· "_s + place;
    if (!presentation.notCovered.isEmpty())
        lines << u"· Non couvert ici, sans équivalent sur ce système : "_s + presentation.notCovered.join(u", "_s) +
                     u'.';
    return lines;
}

}  // namespace V5SecurityComplete
