// The presentation's vocabulary (relative dates, privacy services, capitals) and the members that sum the audit
// up: standings, accepted counts, verdict texts, scope lines, the page context and the register query.

#include "Security/Views/V5SecurityPresentation.h"

#include "CountText.h"
#include "Design/V5/V5RelativeTime.h"

#include <QStringMatcher>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

QString number(std::int64_t value) { return QString::number(value); }

const QString kWaitingHeadline = u"Lecture des protections de cet ordinateur"_s;
const QString kWaitingCaption =
    u"Orvanel interroge les protections du système, les téléchargements retenus et ce qui se relance tout seul."_s;
const QString kInOrderWhereRead = u"Cet ordinateur est en ordre, sur ce qui a pu être lu"_s;

// The two standings that wait for the user; `unknown`, `conform` and `listed` do not.
// V5SecurityWatch::needsDecision() tests the same pair for watches, so the two must change
// together or the headline and the register disagree.
bool toDecide(V5SecurityStanding standing)
{
    return standing == V5SecurityStanding::review || standing == V5SecurityStanding::exposed;
}

// Spaces and tabs only: a line break stays part of the search.
QString trimmedOfBlanks(const QString& text)
{
    // Both ends close in on the text: for " \tssh " they stop around "ssh". When the text holds
    // nothing but blanks, `first` reaches `last` and the result is empty, which registryIndices()
    // treats as no search.
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.mid(first, last - first);
}

}  // namespace

// ---- filter ---------------------------------------------------------------------------------------------------

std::vector<V5SecurityPresentation::Filter> V5SecurityPresentation::Filter::allCases()
{
    // fromTag() walks this list, so a filter left out of it could still give a tag but never be
    // read back from one.
    std::vector<Filter> cases{all(), toDecide()};
    for (const V5SecurityFamily family : kAllV5SecurityFamilies) cases.push_back(of(family));
    return cases;
}

QString V5SecurityPresentation::Filter::tag() const
{
    switch (kind) {
    case Kind::all: return u"all"_s;
    case Kind::toDecide: return u"toDecide"_s;
    case Kind::family: return toString(family);
    }
    return {};
}

std::optional<V5SecurityPresentation::Filter> V5SecurityPresentation::Filter::fromTag(QStringView tag)
{
    // Compares with what tag() writes instead of keeping a second table, so the two directions
    // cannot drift apart. The match is exact, letter case included.
    for (const Filter& filter : allCases())
        if (filter.tag() == tag) return filter;
    return std::nullopt;
}

// ---- vocabulary -----------------------------------------------------------------------------------------------

QString V5SecurityPresentation::relative(Date date, Date now)
{
    // A date 5 s ahead of `now` gives -5 and lands here too, so V5RelativeTime receives only dates
    // at least 60 s old.
    if (now.secondsSinceReference() - date.secondsSinceReference() < 60) return u"à l’instant"_s;
    return V5RelativeTime::text(date, now);
}

QString V5SecurityPresentation::serviceLabel(TCCService service)
{
    switch (service) {
    case TCCService::camera: return u"la caméra"_s;
    case TCCService::microphone: return u"le micro"_s;
    case TCCService::screenCapture: return u"l’écran"_s;
    case TCCService::fullDisk: return u"tous les fichiers"_s;
    case TCCService::accessibility: return u"le contrôle de l’ordinateur"_s;
    case TCCService::inputMonitoring: return u"les frappes clavier"_s;
    case TCCService::contacts: return u"les contacts"_s;
    case TCCService::photos: return u"les photos"_s;
    case TCCService::calendars: return u"les calendriers"_s;
    case TCCService::location: return u"la localisation"_s;
    }
    return {};
}

QString V5SecurityPresentation::capitalizedFirst(const QString& text)
{
    if (text.isEmpty()) return text;
    // A character beyond U+FFFF takes two UTF-16 units; cutting after the first would split the
    // pair. The size test keeps a lone high surrogate at the end from counting as two.
    const qsizetype length = text.size() > 1 && text[0].isHighSurrogate() ? 2 : 1;
    return text.left(length).toUpper() + text.mid(length);
}

// ---- standings and counts -------------------------------------------------------------------------------------

V5SecurityStanding V5SecurityPresentation::standing() const
{
    // Before a first scan the modules prove nothing, so the answer is `unknown` whatever they
    // hold.
    if (!hasScanned) return V5SecurityStanding::unknown;
    std::vector<V5SecurityStanding> standings;
    for (const V5SecurityModule& each : modules) standings.push_back(each.standing);
    // worstStanding() gives nothing for an empty list, which reads as `conform` here. As `unknown`
    // is more serious than `conform`, one module that could not be read is enough to withhold
    // `conform`.
    return worstStanding(standings).value_or(V5SecurityStanding::conform);
}

// Starts from the worst watch, then lets the engine's verdict raise it, then the accepted
// exposures. The order counts: each later step can only make the result more serious, except that
// a lone `listed` settles as `conform`.
V5SecurityStanding V5SecurityPresentation::watchStanding() const
{
    if (!hasScanned) return V5SecurityStanding::unknown;
    // Falls back to the modules, and also guarantees a non-empty list below, where the optional
    // from worstStanding() is read without a test.
    if (watches.empty()) return standing();
    std::vector<V5SecurityStanding> standings;
    for (const V5SecurityWatch& watch : watches) standings.push_back(watch.standing);
    V5SecurityStanding result = *worstStanding(standings);
    // No engine verdict counts as a protected system, the one state that raises nothing.
    const SecurityState floor = engineFloor ? engineFloor->state : SecurityState::protectedSystem;
    switch (floor) {
    case SecurityState::protectedSystem:
        // `listed` has the mildest rank, so it can be the worst only when every watch is `listed`.
        // With nothing against it from the engine, that becomes `conform`.
        if (result == V5SecurityStanding::listed) result = V5SecurityStanding::conform;
        break;
    case SecurityState::review:
        // Lifts `unknown`, `conform` and `listed` to `review`, but must not pull an `exposed`
        // watch down to it.
        if (!toDecide(result)) result = V5SecurityStanding::review;
        break;
    case SecurityState::action: result = V5SecurityStanding::exposed; break;
    }
    // Accepting an exposure does not turn the page fully `conform`: with every watch `conform`, a
    // protected system and one accepted exposure, the result is still `review`.
    if (!toDecide(result) && assumedExposureCount() > 0) result = V5SecurityStanding::review;
    return result;
}

int V5SecurityPresentation::assumedExposureCount() const
{
    // Accepted findings stay in `findings`, so they are counted here from the list itself;
    // assumedCount() does the same without regard to the standing.
    return int(std::count_if(findings.begin(), findings.end(), [this](const V5SecurityFinding& finding) {
        return finding.standing == V5SecurityStanding::exposed && isAccepted(finding);
    }));
}

int V5SecurityPresentation::assumedCount() const
{
    return int(std::count_if(findings.begin(), findings.end(),
                             [this](const V5SecurityFinding& finding) { return isAccepted(finding); }));
}

QSet<QString> V5SecurityPresentation::dismissKeys() const
{
    // Takes the key of each finding, accepted or not. Findings that share a key give one entry, so
    // the set can be smaller than `findings`.
    QSet<QString> keys;
    keys.reserve(qsizetype(findings.size()));
    for (const V5SecurityFinding& finding : findings) keys.insert(finding.dismissKey());
    return keys;
}

bool V5SecurityPresentation::hasBlindSpot() const
{
    // Two independent signs: a source named in `unreadable`, or a module that stands `unknown`.
    // The result can therefore be true while `unreadable` is empty.
    return !unreadable.isEmpty() || std::any_of(modules.begin(), modules.end(), [](const V5SecurityModule& each) {
        return each.standing == V5SecurityStanding::unknown;
    });
}

// ---- verdict texts --------------------------------------------------------------------------------------------

QString V5SecurityPresentation::globalHeadline() const
{
    // The tests run from most to least urgent and the first that holds gives the headline. They
    // count watches, that is domains, not findings, until the accepted exposures are reached.
    if (!hasScanned) return kWaitingHeadline;
    const auto exposed = std::count_if(watches.begin(), watches.end(), [](const V5SecurityWatch& watch) {
        return watch.standing == V5SecurityStanding::exposed;
    });
    if (exposed == 1) return u"Une exposition demande votre décision"_s;
    if (exposed > 1) return number(exposed) + u" expositions demandent votre décision"_s;
    // No watch is `exposed` past this point, so the count holds only those in `review`.
    const auto deciding = std::count_if(watches.begin(), watches.end(),
                                        [](const V5SecurityWatch& watch) { return watch.needsDecision(); });
    if (deciding == 1) return u"Un domaine demande votre décision"_s;
    if (deciding > 1) return number(deciding) + u" domaines demandent votre décision"_s;
    const int assumedExposures = assumedExposureCount();
    // The blind spot only tempers the reassuring headline; an accepted exposure takes precedence
    // over it.
    if (assumedExposures == 0) return hasBlindSpot() ? kInOrderWhereRead : u"Cet ordinateur est protégé"_s;
    if (assumedExposures == 1) return u"Vous assumez un point critique"_s;
    return u"Vous assumez "_s + number(assumedExposures) + u" points critiques"_s;
}

QString V5SecurityPresentation::globalCaption() const
{
    if (!hasScanned) return kWaitingCaption;
    const auto total = std::int64_t(watches.size());
    // needsDecision() covers `review` and `exposed`, so each watch falls into exactly one of these
    // four tallies and their sum is `total`.
    std::int64_t deciding = 0, conform = 0, unknown = 0, listed = 0;
    for (const V5SecurityWatch& watch : watches) {
        if (watch.needsDecision()) ++deciding;
        if (watch.standing == V5SecurityStanding::conform) ++conform;
        if (watch.standing == V5SecurityStanding::unknown) ++unknown;
        if (watch.standing == V5SecurityStanding::listed) ++listed;
    }
    QString text;
    if (deciding == 1) {
        // The equality proves that the remaining watches are all `conform`. With six watches, one
        // to decide and five `conform`, the longer sentence is used; if one of the five is
        // `unknown` or `listed`, it would be false and the short one is used.
        text = total == conform + 1 ? u"Un domaine demande une décision, les autres sont conformes."_s
                                    : u"Un domaine demande une décision."_s;
    } else if (deciding > 1) {
        text = number(deciding) + u" domaines demandent une décision."_s;
    } else if (unknown + listed > 0) {
        // Nothing is left to decide here. An `unknown` watch has no words of its own and shows
        // only as a gap: 4 `conform`, 1 `unknown` and 1 `listed` give 4 domains out of 6, then one
        // recorded without being judged.
        QStringList parts;
        parts << (conform == 1 ? u"Un domaine sur "_s + number(total) + u" est conforme"_s
                               : CountText::of(conform, u"domaine sur "_s + number(total) + u" est conforme"_s,
                                               u"domaines sur "_s + number(total) + u" sont conformes"_s));
        if (listed == 1) parts << u"un est recensé sans être jugé"_s;
        if (listed > 1) parts << number(listed) + u" sont recensés sans être jugés"_s;
        text = parts.join(u", "_s) + u'.';
    } else {
        // Reached when no watch is to decide, `unknown` or `listed`. The number in the sentence is
        // fixed text and rests on the header's six watches.
        text = u"Les six domaines veillés sont conformes."_s;
    }
    // Counts accepted findings of any standing, not just exposures, and is added to whichever
    // sentence was chosen above.
    const int assumed = assumedCount();
    if (assumed == 1) text += u" Un point est assumé par vous."_s;
    if (assumed > 1) text += u' ' + number(assumed) + u" points sont assumés par vous."_s;
    return text;
}

QString V5SecurityPresentation::headline() const
{
    if (!hasScanned) return kWaitingHeadline;
    // One full search per standing, so an `exposed` finding is named before any in `review`
    // wherever they sit in the list. Within one standing, the first in list order wins.
    for (const V5SecurityStanding wanted : {V5SecurityStanding::exposed, V5SecurityStanding::review}) {
        const auto found = std::find_if(findings.begin(), findings.end(), [wanted](const V5SecurityFinding& finding) {
            return finding.standing == wanted;
        });
        if (found != findings.end()) return found->name;
    }
    return hasBlindSpot() ? kInOrderWhereRead : u"Rien ne demande votre attention"_s;
}

QString V5SecurityPresentation::caption() const
{
    if (!hasScanned) return kWaitingCaption;
    const auto conform = std::count_if(modules.begin(), modules.end(), [](const V5SecurityModule& each) {
        return each.standing == V5SecurityStanding::conform;
    });
    QString text;
    // The sentences spell out the number of families, so a fifth module would need new cases; as
    // it stands, any count outside 1 to 4 takes the default, which means none.
    switch (conform) {
    case 1: text = u"Une famille sur quatre est conforme."_s; break;
    case 2: text = u"Deux familles sur quatre sont conformes."_s; break;
    case 3: text = u"Trois familles sur quatre sont conformes."_s; break;
    case 4: text = u"Les quatre familles sont conformes."_s; break;
    default: text = u"Aucune famille n’est entièrement conforme."_s; break;
    }
    // The singular also serves when the list is empty and the blind spot comes from a module that
    // stands `unknown`.
    if (hasBlindSpot()) {
        if (unreadable.size() > 1)
            text += u' ' + number(unreadable.size()) + u" périmètres n’ont pas pu être lus."_s;
        else
            text += u" Un périmètre n’a pas pu être lu."_s;
    }
    return text;
}

QStringList V5SecurityPresentation::scopeLines() const
{
    // The result has two lines in every case: the unread line is written even at zero, so that the
    // absence of gaps is stated too.
    const qsizetype count = unreadable.size();
    return {number(std::int64_t(watches.size())) + u" domaines veillés"_s,
            count == 0   ? u"Aucun périmètre n’est resté illisible"_s
            : count == 1 ? u"Un périmètre n’a pas pu être lu"_s
                         : number(count) + u" périmètres n’ont pas pu être lus"_s};
}

QString V5SecurityPresentation::pageContext() const
{
    if (!hasScanned) return u"lecture des contrôles de sécurité"_s;
    QStringList parts;
    // Without watches the number of modules stands in, so the first part is present in every case;
    // the size test below depends on that.
    parts << number(std::int64_t(watches.empty() ? modules.size() : watches.size())) + u" domaines veillés"_s;
    // The points to examine, counted as the register's filter and the domains' captions count them: the open
    // findings to decide. The domains that need a decision are the headline's, under their own word.
    const std::int64_t toExamine =
        std::count_if(findings.begin(), findings.end(), [this](const V5SecurityFinding& finding) {
            return toDecide(finding.standing) && !isAccepted(finding);
        });
    if (toExamine > 0) parts << number(toExamine) + u" à examiner"_s;
    if (!unreadable.isEmpty())
        parts << number(unreadable.size()) + u" non lu"_s + (unreadable.size() >= 2 ? u"s"_s : QString());
    // A single part means that neither open findings nor unread sources were added, so "rien à
    // examiner" cannot stand beside an unread source. Six watches, 2 open findings and 3 unread
    // sources give "6 domaines veillés · 2 à examiner · 3 non lus".
    if (parts.size() == 1) parts << u"rien à examiner"_s;
    return parts.join(u" · "_s);
}

// ---- lookups and register -------------------------------------------------------------------------------------

std::optional<V5SecurityModule> V5SecurityPresentation::module(V5SecurityFamily family) const
{
    // The module is returned as a copy, so the caller may keep it after the presentation is gone.
    const auto found = std::find_if(modules.begin(), modules.end(),
                                    [family](const V5SecurityModule& each) { return each.family == family; });
    if (found == modules.end()) return std::nullopt;
    return *found;
}

std::vector<V5SecurityFinding> V5SecurityPresentation::findingsOf(V5SecurityFamily family) const
{
    // Accepted findings are included, and the copies keep the order of `findings`.
    std::vector<V5SecurityFinding> result;
    std::copy_if(findings.begin(), findings.end(), std::back_inserter(result),
                 [family](const V5SecurityFinding& finding) { return finding.family == family; });
    return result;
}

std::vector<V5SecurityFinding> V5SecurityPresentation::registry(const Filter& filter, const QString& search) const
{
    std::vector<V5SecurityFinding> result;
    // The selection is left to registryIndices(), so the copied findings and the positions cannot
    // differ in content or order.
    for (const std::size_t i : registryIndices(filter, search)) result.push_back(findings[i]);
    return result;
}

std::vector<std::size_t> V5SecurityPresentation::registryIndices(const Filter& filter, const QString& search) const
{
    const QString needle = trimmedOfBlanks(search);
    // Labels are tested once per family instead of once per finding. The array is filled by
    // position in kAllV5SecurityFamilies but read below by the family's enum value, so that list
    // must follow the enum's order from zero.
    std::array<bool, kAllV5SecurityFamilies.size()> labelMatches{};
    for (std::size_t i = 0; i < kAllV5SecurityFamilies.size(); ++i)
        labelMatches[i] = familyLabel(kAllV5SecurityFamilies[i]).contains(needle, Qt::CaseInsensitive);
    const QStringMatcher matcher(needle, Qt::CaseInsensitive);
    std::vector<std::size_t> result;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const V5SecurityFinding& finding = findings[i];
        // In this switch, `break` goes on to the text test while `continue` drops the finding.
        switch (filter.kind) {
        case Filter::Kind::all: break;
        case Filter::Kind::toDecide:
            // What you have assumed is no longer to examine: it stays under "Tous" and its family.
            if (!toDecide(finding.standing) || isAccepted(finding)) continue;
            break;
        case Filter::Kind::family:
            if (finding.family != filter.family) continue;
            break;
        }
        // One hit among label, name and place is enough. Searching "réseau" keeps every finding of
        // `localThreats` that passed the filter, since its label is "Réseau et détournements";
        // "reseau" does not match that label.
        if (!needle.isEmpty() && !labelMatches[std::size_t(finding.family)] && matcher.indexIn(finding.name) < 0 &&
            matcher.indexIn(finding.place) < 0)
            continue;
        // Positions come out in ascending order, so the rows keep the order of seriousness. They
        // hold only for this value's `findings`, not for the next build's.
        result.push_back(i);
    }
    return result;
}
