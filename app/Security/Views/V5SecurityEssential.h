#pragma once
// The security page's essential perspective and inspector as pure rules over the presentation: the watch on the
// stage, the columns by width, the tabs, the stage's parts, the fact tiles and their keys, the opened detail and its
// rows, the detail rows' buttons and spoken texts, the finding made from a row, the accepted findings a domain
// restores, the inspector's three forms, the signature's badge and its two panels. Any thread.

#include "Design/V5/V5Status.h"
#include "Security/Views/V5SecurityPresentation.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace V5SecurityEssential {

// --- layout
inline constexpr double kInset = 32;
struct Columns {
    int stage = 1;  // tiles and detail rows
    int tabs = 2;
    friend bool operator==(const Columns&, const Columns&) = default;
};
// From the width less 64: 1080 and more 3 and 6, 860 and more 2 and 3, else 1 and 2.
Columns columns(double offeredWidth);

// --- tabs and stage
QString domainTitle(V5SecurityDomain domain);
V5Status standingStatus(V5SecurityStanding standing);
// The watch of the opened domain, else the first needing a decision, else the first; nothing without watches.
const V5SecurityWatch* current(const std::vector<V5SecurityWatch>& watches,
                               const std::optional<V5SecurityDomain>& openedDomain);
struct Tab {
    V5SecurityDomain domain = V5SecurityDomain::persistence;
    QString title;
    QString measure;
    QString caption;  // the caption, or the standing's word when it is longer than 22 characters
    V5SecurityStanding standing = V5SecurityStanding::unknown;
    V5Status status = V5Status::unknown;
    bool needsDecision = false;
    bool isOpen = false;
    QString accessibilityLabel;  // title, full caption, measure
    friend bool operator==(const Tab&, const Tab&) = default;
};
Tab tab(const V5SecurityWatch& watch, bool isOpen);
// The stage's kicker: the domain title and the standing's word, upper-cased.
QString kicker(const V5SecurityWatch& watch);
QString loadingText();  // the stage without a watch

// --- fact tiles and details
QString factKey(V5SecurityDomain domain, const QString& label);
struct Tile {
    QString key;
    QString label;
    QString value;
    bool hasDetail = false;
    bool isOpen = false;
    QString accessibilityLabel;
    QString accessibilityHint;   // only with a detail
    QString accessibilityValue;  // "déplié" or "replié", only with a detail
    friend bool operator==(const Tile&, const Tile&) = default;
};
Tile tile(const V5SecurityFact& fact, V5SecurityDomain domain, const std::optional<QString>& openFact);
// The watch's fact whose key is open, when it has a detail.
const V5SecurityFact* openedDetail(const V5SecurityWatch& watch, const std::optional<QString>& openFact);
// A detail's own rows, or the rows of its connections or grants.
std::vector<V5SecurityDetail::Row> detailRows(const V5SecurityDetail& detail,
                                              const V5SecurityPresentation::Killable& killable = {});

// --- detail rows
QString rowButtonTitle(const V5SecurityAction& action);
QString rowHelp(const V5SecurityDetail::Row& row);  // the consequence, or the note without an action
QString rowAccessibilityLabel(const V5SecurityDetail::Row& row);
// What a row's reset or cut asks consent for.
V5SecurityFinding findingOf(const V5SecurityDetail::Row& row);
// Settings, browsers, reveals and pages open at once from a row; a reset or a cut asks first.
bool rowNeedsConfirmation(const V5SecurityAction& action);

// --- accepted findings
QString restorePrefix(V5SecurityDomain domain);
// The accepted keys "Rétablir" gives back, in the order given.
QStringList restored(V5SecurityDomain domain, const QStringList& acceptedKeys);
QString assumedText(int assumed);

// --- inspector
enum class InspectorForm { loading, empty, finding };
InspectorForm inspectorForm(const V5SecurityPresentation& presentation, const V5SecurityFinding* selected);
// The value of the first fact labelled exactly "Chemin"; empty without one.
QString thumbnailPath(const V5SecurityFinding& finding);
bool showsThumbnail(const V5SecurityFinding& finding);  // "file:" findings
QString lowerWord(V5SecurityStanding standing);
// The role of the inspector's button: "destructive" for a cut, else "primary".
QString actionRole(const V5SecurityAction& action);

// --- signature
struct Badge {
    V5Status status = V5Status::partial;
    QString text;
    friend bool operator==(const Badge&, const Badge&) = default;
};
Badge signatureBadge(const V5SecurityPresentation& presentation);
QString honestySentence();
// Under the honesty sentence: each unreadable place marked partial, or the one line that all was read when there is
// no blind spot; nothing when the blind spot is a module's alone.
struct HonestyLine {
    QString icon;
    QString text;
    friend bool operator==(const HonestyLine&, const HonestyLine&) = default;
};
std::vector<HonestyLine> honestyLines(const V5SecurityPresentation& presentation);

}  // namespace V5SecurityEssential
