/*
 * Prepares what the essential security view displays: its column layout, tabs, tiles, detail rows,
 * badges and closing lines. `current` picks the watch to show, `tab` and `tile` turn watches and
 * facts into display values, and `openedDetail` finds the unfolded fact whose detail `detailRows`
 * expands. Tiles and details meet through the text built by `factKey`, so both sides must use that
 * function. The selection and the open fact are passed in by the caller and nothing is stored
 * here. Several results are pointers into the caller's vectors and last no longer than those
 * elements.
 */
#include "Security/Views/V5SecurityEssential.h"

#include "CountText.h"

#include <QLocale>

using namespace Qt::StringLiterals;
using Kind = V5SecurityAction::Kind;

namespace V5SecurityEssential {

namespace {

// `QString::toUpper` ignores the locale; going through a fixed French one keeps the result the
// same whatever the computer's language.
QString upper(const QString& text) { return QLocale(QLocale::French, QLocale::France).toUpper(text); }

}  // namespace

Columns columns(double offeredWidth)
{
    // The inset is taken off both sides before comparing, and the widest threshold is tested
    // first. An available width of 1080 gives {3, 6}, 1079 gives {2, 3} and 859 gives {1, 2}. A
    // width smaller than the insets turns negative and also ends on the last pair.
    const double available = offeredWidth - 2 * kInset;
    if (available >= 1080) return {3, 6};
    if (available >= 860) return {2, 3};
    return {1, 2};
}

QString domainTitle(V5SecurityDomain domain)
{
    switch (domain) {
    case V5SecurityDomain::persistence: return u"Ce qui se relance"_s;
    case V5SecurityDomain::posture: return u"Protections système"_s;
    case V5SecurityDomain::privacy: return u"Qui peut vous voir"_s;
    case V5SecurityDomain::integrity: return u"Intégrité"_s;
    case V5SecurityDomain::network: return u"Réseau"_s;
    case V5SecurityDomain::changes: return u"Depuis hier"_s;
    }
    return {};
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

// Falls back in three steps: the opened domain, the first watch that needs a decision, then the
// first watch. An opened domain that is absent from the list is passed over rather than giving
// null; null means the list is empty.
const V5SecurityWatch* current(const std::vector<V5SecurityWatch>& watches,
                               const std::optional<V5SecurityDomain>& openedDomain)
{
    if (openedDomain)
        for (const V5SecurityWatch& watch : watches)
            if (watch.domain == *openedDomain) return &watch;
    for (const V5SecurityWatch& watch : watches)
        if (watch.needsDecision()) return &watch;
    return watches.empty() ? nullptr : &watches.front();
}

Tab tab(const V5SecurityWatch& watch, bool isOpen)
{
    // A caption of 22 UTF-16 units is kept, and one of 23 gives way to the standing's word. The
    // accessibility label still carries the full caption, so nothing is lost to a listener.
    return {.domain = watch.domain,
            .title = domainTitle(watch.domain),
            .measure = watch.measure,
            .caption = watch.caption.size() > 22 ? standingLabel(watch.standing) : watch.caption,
            .standing = watch.standing,
            .status = standingStatus(watch.standing),
            .needsDecision = watch.needsDecision(),
            .isOpen = isOpen,
            .accessibilityLabel = QStringList{domainTitle(watch.domain), watch.caption, watch.measure}.join(u", "_s)};
}

QString kicker(const V5SecurityWatch& watch)
{
    return upper(domainTitle(watch.domain) + u" · "_s + standingLabel(watch.standing));
}

QString loadingText() { return u"Lecture des protections de cet ordinateur."_s; }

// The domain in front keeps equal labels of two domains apart. Within one domain the label alone
// tells facts apart, so labels there need to be distinct.
QString factKey(V5SecurityDomain domain, const QString& label) { return toString(domain) + u'/' + label; }

Tile tile(const V5SecurityFact& fact, V5SecurityDomain domain, const std::optional<QString>& openFact)
{
    Tile shown{.key = factKey(domain, fact.label),
               .label = fact.label,
               .value = fact.value,
               .hasDetail = fact.detail.has_value(),
               .accessibilityLabel = fact.label + u", "_s + fact.value};
    // Set after the initialiser because it compares with the finished key. The spoken hint and
    // state are added only for a fact with a detail, since the others have nothing to unfold.
    shown.isOpen = openFact == shown.key;
    if (shown.hasDetail) {
        shown.accessibilityHint = u"Ouvre le détail"_s;
        shown.accessibilityValue = shown.isOpen ? u"déplié"_s : u"replié"_s;
    }
    return shown;
}

// Null covers no open fact, a key of another domain or a vanished fact, and a fact without detail.
// A non-null result therefore has a detail that can be read without a further test.
const V5SecurityFact* openedDetail(const V5SecurityWatch& watch, const std::optional<QString>& openFact)
{
    if (!openFact) return nullptr;
    for (const V5SecurityFact& fact : watch.facts)
        if (factKey(watch.domain, fact.label) == *openFact) return fact.detail ? &fact : nullptr;
    return nullptr;
}

std::vector<V5SecurityDetail::Row> detailRows(const V5SecurityDetail& detail,
                                              const V5SecurityPresentation::Killable& killable)
{
    if (const auto* ready = std::get_if<V5SecurityDetail::Ready>(&detail.source)) return ready->rows;
    if (const auto* ports = std::get_if<V5SecurityDetail::Ports>(&detail.source))
        return V5SecurityPresentation::portRows(ports->connections, ports->byProcess, killable);
    // The last alternative is taken without a test, and `std::get` throws if the source holds
    // something else. A new kind of source needs its own branch above this line. `killable`
    // matters to the ports branch alone.
    const auto& grants = std::get<V5SecurityDetail::Grants>(detail.source);
    return V5SecurityPresentation::grantRows(grants.grants, grants.service, grants.names);
}

// The two titles ending in "…" are those of the kinds for which `rowNeedsConfirmation` returns
// true; change both together.
QString rowButtonTitle(const V5SecurityAction& action)
{
    switch (action.kind()) {
    case Kind::openSettings:
    case Kind::openExtensions: return u"Ouvrir"_s;
    case Kind::reveal: return u"Révéler"_s;
    case Kind::revealInStartup: return u"Voir"_s;
    case Kind::resetAccess: return u"Réinitialiser…"_s;
    case Kind::cutProcess: return u"Fermer…"_s;
    case Kind::sortInStorage: return u"Stockage"_s;
    }
    return {};
}

QString rowHelp(const V5SecurityDetail::Row& row) { return row.action ? row.action->consequence() : row.note; }

QString rowAccessibilityLabel(const V5SecurityDetail::Row& row)
{
    return row.name + u", "_s + row.note + u", "_s + standingLabel(row.standing);
}

// Wraps a detail row as a finding so that it can go wherever a finding is expected. The note
// serves as place, reason and single fact. The "row:" prefix keeps the id from passing the "file:"
// test of `showsThumbnail`, and the family is the same whatever domain the row comes from.
V5SecurityFinding findingOf(const V5SecurityDetail::Row& row)
{
    return {.id = u"row:"_s + row.id,
            .family = V5SecurityFamily::macOSProtections,
            .name = row.name,
            .place = row.note,
            .standing = row.standing,
            .why = row.note,
            .facts = {V5SecurityFact{u"Élément"_s, row.note, std::nullopt}},
            .action = row.action};
}

// Narrower than `V5SecurityDecisions::needsConfirmation`: opening the settings from a row does not
// ask.
bool rowNeedsConfirmation(const V5SecurityAction& action)
{
    return action.kind() == Kind::resetAccess || action.kind() == Kind::cutProcess;
}

QString restorePrefix(V5SecurityDomain domain)
{
    switch (domain) {
    case V5SecurityDomain::persistence: return u"threat:"_s;
    case V5SecurityDomain::posture: return u"check:"_s;
    case V5SecurityDomain::privacy: return u"tcc:"_s;
    case V5SecurityDomain::integrity: return u"vector:"_s;
    case V5SecurityDomain::network: return u"port:"_s;
    case V5SecurityDomain::changes: return u"change:"_s;
    }
    return {};
}

QStringList restored(V5SecurityDomain domain, const QStringList& acceptedKeys)
{
    // Every string starts with an empty one, so each domain needs a non-empty prefix to select its
    // own keys. For privacy, "tcc:a", "port:b", "tcc:c" gives "tcc:a", "tcc:c", in the same order
    // and with the prefix kept.
    const QString prefix = restorePrefix(domain);
    QStringList keys;
    for (const QString& key : acceptedKeys)
        if (key.startsWith(prefix)) keys << key;
    return keys;
}

QString assumedText(int assumed)
{
    // One is written out as a word, so it bypasses the counted form. Zero goes through
    // `CountText::of` like the larger numbers.
    return assumed == 1 ? u"Un signalement que vous assumez ne s’affiche plus ici."_s
                        : CountText::of(assumed, u"signalement que vous assumez ne s’affiche plus ici."_s,
                                        u"signalements que vous assumez ne s’affichent plus ici."_s);
}

// A selected finding wins even before the first scan has ended; loading and empty differ only when
// nothing is selected.
InspectorForm inspectorForm(const V5SecurityPresentation& presentation, const V5SecurityFinding* selected)
{
    if (selected) return InspectorForm::finding;
    return presentation.hasScanned ? InspectorForm::empty : InspectorForm::loading;
}

QString thumbnailPath(const V5SecurityFinding& finding)
{
    // The displayed label doubles as the lookup key, so it must match the text given to the fact,
    // accents and case included. The first match is used, and no match gives an empty path.
    for (const V5SecurityFact& fact : finding.facts)
        if (fact.label == u"Chemin"_s) return fact.value;
    return {};
}

bool showsThumbnail(const V5SecurityFinding& finding) { return finding.id.startsWith(u"file:"_s); }

QString lowerWord(V5SecurityStanding standing)
{
    return QLocale(QLocale::French, QLocale::France).toLower(standingLabel(standing));
}

QString actionRole(const V5SecurityAction& action)
{
    return action.kind() == Kind::cutProcess ? u"destructive"_s : u"primary"_s;
}

// A running scan hides any earlier result. Before the first result the word stays "analyse" but
// the tone follows the standing. Afterwards conform and listed share the word "protégé" and differ
// by tone.
Badge signatureBadge(const V5SecurityPresentation& presentation)
{
    if (presentation.isScanning) return {V5Status::progress, u"analyse"_s};
    const V5SecurityStanding standing = presentation.watchStanding();
    if (!presentation.hasScanned) return {standingStatus(standing), u"analyse"_s};
    switch (standing) {
    case V5SecurityStanding::conform: return {V5Status::ok, u"protégé"_s};
    case V5SecurityStanding::review: return {V5Status::warning, u"à examiner"_s};
    case V5SecurityStanding::exposed: return {V5Status::critical, u"action requise"_s};
    case V5SecurityStanding::unknown: return {V5Status::partial, u"partiel"_s};
    case V5SecurityStanding::listed: return {V5Status::info, u"protégé"_s};
    }
    return {V5Status::partial, u"partiel"_s};
}

QString honestySentence()
{
    return u"Orvanel lit ce que le système expose. Ce n’est pas un antivirus : il ne dira jamais « aucune menace » "
           u"d’un périmètre qu’il n’a pas ouvert."_s;
}

std::vector<HonestyLine> honestyLines(const V5SecurityPresentation& presentation)
{
    std::vector<HonestyLine> lines;
    // The reassuring line appears alone, never beside a blind spot. Otherwise there is one line
    // for each unreadable place, in the presentation's order.
    if (!presentation.hasBlindSpot()) {
        lines.push_back({u"statusOK"_s, u"Tout ce qu’Orvanel sait lire a été lu."_s});
        return lines;
    }
    for (const QString& place : presentation.unreadable) lines.push_back({u"statusPartial"_s, place});
    return lines;
}

}  // namespace V5SecurityEssential
