/*
 * Holds the scanned startup rows in display order and answers what the page asks of them: groups,
 * counts, sentences, filters and guidance. build() converts the entries, the constructor sorts
 * them once, and the queries walk that sorted list, so their results need no sorting of their own.
 * Two flags, scanned and partial, are checked before the counts wherever a summary could otherwise
 * claim too much. The static functions at the end judge a single row or a batch, and the map, the
 * marks and the item card rely on actionLabel() to know whether a row can be acted on.
 */
#include "V5StartupPresentation.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Starts with a space because it is appended to a finished sentence. The literal ends in a zero,
// which is how fromUtf16() finds its length.
constexpr char16_t kPasswordNote[] = u" Cet élément appartient au système : Linux demandera votre mot de passe.";

// The rank is the place in kAllV5StartupCounsels, so reordering that list reorders the page. A
// counsel absent from it gets 99 and sorts last.
int position(V5StartupCounsel counsel)
{
    const auto found = std::ranges::find(kAllV5StartupCounsels, counsel);
    return found == kAllV5StartupCounsels.end() ? 99 : static_cast<int>(found - kAllV5StartupCounsels.begin());
}

// Spaces and tabs only: a line break is part of the text.
QString trimmedOfSpacesAndTabs(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    // With only blanks, begin has met end and the result is empty. A line break stops the
    // trimming: a space before a final line break stays.
    return text.mid(begin, end - begin);
}

QString number(qsizetype n) { return QString::number(n); }

}  // namespace

namespace V5StartupCounsels {

// Only a count of exactly 1 takes the singular; zero reads as a plural. Singulars start in lower
// case and plurals with a capital, so a caller that mixes them has to settle the case itself, as
// the legend does.
QString shortTitle(V5StartupCounsel counsel, int count)
{
    const bool one = count == 1;
    switch (counsel) {
    case V5StartupCounsel::removeSafely: return one ? u"à retirer"_s : u"À retirer"_s;
    case V5StartupCounsel::leftoverLocked: return one ? u"reste verrouillé"_s : u"Restes verrouillés"_s;
    case V5StartupCounsel::checkFirst: return one ? u"à vérifier"_s : u"À vérifier"_s;
    case V5StartupCounsel::safeToCut: return one ? u"sûr à couper"_s : u"Sûrs à couper"_s;
    case V5StartupCounsel::unrecognised: return one ? u"inconnu"_s : u"Inconnus"_s;
    case V5StartupCounsel::doNotTouch: return one ? u"protégé"_s : u"Protégés"_s;
    case V5StartupCounsel::alreadyCut: return one ? u"coupé"_s : u"Coupés"_s;
    }
    return {};
}

// Takes no count: a filter chip keeps the same words however many rows it holds.
QString chipTitle(V5StartupCounsel counsel)
{
    switch (counsel) {
    case V5StartupCounsel::removeSafely: return u"À retirer"_s;
    case V5StartupCounsel::leftoverLocked: return u"Verrouillés"_s;
    case V5StartupCounsel::checkFirst: return u"À vérifier"_s;
    case V5StartupCounsel::safeToCut: return u"Sûrs à couper"_s;
    case V5StartupCounsel::unrecognised: return u"Inconnus"_s;
    case V5StartupCounsel::doNotTouch: return u"Protégés"_s;
    case V5StartupCounsel::alreadyCut: return u"Coupés"_s;
    }
    return {};
}

// The counterpart of actionLabel(), which gives such a row no label: here the only way forward is
// the desktop's own settings.
bool needsSystemSettings(V5StartupCounsel counsel) { return counsel == V5StartupCounsel::leftoverLocked; }

}  // namespace V5StartupCounsels

std::optional<QString> V5StartupCounsels::offWord(const V5StartupRow& row)
{
    if (!row.isDisabled) return std::nullopt;
    // A disabled row may fall under another counsel, a leftover for instance; it is then said to
    // be stopped, not cut.
    return row.counsel() == V5StartupCounsel::alreadyCut ? u"coupé"_s : u"à l’arrêt"_s;
}

// Sorts by advice first, then by name in French order without regard to case. The sort is stable,
// so rows that compare equal keep the order of the scan. The methods below that return rows or
// groups count on this order.
V5StartupPresentation::V5StartupPresentation(std::vector<V5StartupRow> rows, bool hasScanned, bool isPartial)
    : m_rows(std::move(rows)), m_hasScanned(hasScanned), m_isPartial(isPartial)
{
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::ranges::stable_sort(m_rows, [&collator](const V5StartupRow& a, const V5StartupRow& b) {
        const int pa = position(a.counsel());
        const int pb = position(b.counsel());
        if (pa != pb) return pa < pb;
        return collator.compare(a.name, b.name) < 0;
    });
}

// A single unreadable path is enough to make the whole presentation partial; the paths themselves
// are not kept here.
V5StartupPresentation V5StartupPresentation::build(const std::vector<StartupEntry>& entries, bool loaded,
                                                   const QStringList& unreadable)
{
    std::vector<V5StartupRow> rows;
    rows.reserve(entries.size());
    for (const StartupEntry& entry : entries) rows.push_back(V5StartupRow::from(entry));
    return V5StartupPresentation(std::move(rows), loaded, !unreadable.isEmpty());
}

// Returns copies in the sorted order, and an empty list when no row has this counsel.
std::vector<V5StartupRow> V5StartupPresentation::rows(V5StartupCounsel counsel) const
{
    std::vector<V5StartupRow> out;
    for (const V5StartupRow& row : m_rows)
        if (row.counsel() == counsel) out.push_back(row);
    return out;
}

// Follows the order of the full list and leaves out counsels without rows, so neither a filter nor
// a legend entry is made for an empty group.
std::vector<V5StartupCounsel> V5StartupPresentation::groups() const
{
    std::vector<V5StartupCounsel> out;
    for (const V5StartupCounsel counsel : kAllV5StartupCounsels)
        if (std::ranges::any_of(m_rows, [counsel](const V5StartupRow& r) { return r.counsel() == counsel; }))
            out.push_back(counsel);
    return out;
}

std::vector<V5StartupRow> V5StartupPresentation::recommended() const
{
    std::vector<V5StartupRow> out;
    for (const V5StartupRow& row : m_rows) {
        const V5StartupCounsel c = row.counsel();
        // Items to check first are left out on purpose of the sums: they need a look before any
        // advice to act, so alone they leave the page at "Rien à retirer".
        if (c == V5StartupCounsel::removeSafely || c == V5StartupCounsel::leftoverLocked ||
            c == V5StartupCounsel::safeToCut)
            out.push_back(row);
    }
    return out;
}

// The first test that holds wins: no scan, partial reading, leftovers, then items that can be cut.
// verdict() climbs the same ladder, and a step changed in one has to be changed in the other or
// colour and word will disagree.
V5Status V5StartupPresentation::status() const
{
    if (!m_hasScanned) return V5Status::progress;
    // Placed before the counts, so a partial reading is never reported as ok, nor as a warning
    // when it did find leftovers.
    if (m_isPartial) return V5Status::partial;
    if (!rows(V5StartupCounsel::removeSafely).empty() || !rows(V5StartupCounsel::leftoverLocked).empty())
        return V5Status::warning;
    // Both kinds of leftover are excluded by now, so what remains in recommended() can only be
    // safeToCut.
    if (!recommended().empty()) return V5Status::info;
    return V5Status::ok;
}

QString V5StartupPresentation::verdict() const
{
    if (!m_hasScanned) return u"Analyse"_s;
    if (m_isPartial) return u"Partiel"_s;
    if (!rows(V5StartupCounsel::removeSafely).empty() || !rows(V5StartupCounsel::leftoverLocked).empty())
        return u"À nettoyer"_s;
    if (!recommended().empty()) return u"À alléger"_s;
    return u"Rien à retirer"_s;
}

// One subject at a time: with 2 leftovers and 5 items to cut, only the 2 are mentioned. Unlike
// verdict(), it does not look at the partial flag.
QString V5StartupPresentation::headline() const
{
    if (!m_hasScanned) return u"Lecture de votre démarrage"_s;
    const auto leftovers = rows(V5StartupCounsel::removeSafely).size() + rows(V5StartupCounsel::leftoverLocked).size();
    if (leftovers == 1) return u"Un démarrage appartient à un logiciel que vous n’avez plus"_s;
    if (leftovers > 1)
        return number(static_cast<qsizetype>(leftovers)) +
               u" démarrages appartiennent à des logiciels que vous n’avez plus"_s;
    const auto cuttable = rows(V5StartupCounsel::safeToCut).size();
    if (cuttable == 0) return u"Rien à retirer de votre démarrage"_s;
    if (cuttable == 1) return u"Un démarrage peut être coupé sans rien casser"_s;
    return number(static_cast<qsizetype>(cuttable)) + u" démarrages peuvent être coupés sans rien casser"_s;
}

int V5StartupPresentation::startingCount() const
{
    return static_cast<int>(std::ranges::count_if(m_rows, &V5StartupRow::starts));
}

// Joins only the parts that have something to say. With 10 rows of which 7 start, 2 to remove and
// 1 to cut, it reads "7 au démarrage · 3 ne se lancent pas · 2 à retirer · 1 à couper".
QString V5StartupPresentation::pageContext() const
{
    if (!m_hasScanned) return u"lecture de la configuration de démarrage"_s;
    const qsizetype count = startingCount();
    const QString first = number(count) + u" au démarrage"_s;
    // Stops here on a partial reading: the other counts, and above all "rien à retirer", would
    // pass for complete.
    if (m_isPartial) return first + u" · lecture incomplète"_s;
    QStringList parts{first};
    if (const qsizetype off = static_cast<qsizetype>(m_rows.size()) - count; off > 0)
        parts << number(off) + (off > 1 ? u" ne se lancent pas"_s : u" ne se lance pas"_s);
    const auto removable = static_cast<qsizetype>(rows(V5StartupCounsel::removeSafely).size());
    const auto locked = static_cast<qsizetype>(rows(V5StartupCounsel::leftoverLocked).size());
    const auto cuttable = static_cast<qsizetype>(rows(V5StartupCounsel::safeToCut).size());
    if (removable > 0) parts << number(removable) + u" à retirer"_s;
    if (locked > 0) parts << number(locked) + u" dans les Paramètres"_s;
    if (cuttable > 0) parts << number(cuttable) + u" à couper"_s;
    if (removable == 0 && locked == 0 && cuttable == 0) parts << u"rien à retirer"_s;
    return parts.join(u" · "_s);
}

// The unfiltered choice is always there, even with no rows; the others follow groups().
std::vector<V5StartupPresentation::Filter> V5StartupPresentation::filters() const
{
    std::vector<Filter> out{Filter::all()};
    for (const V5StartupCounsel counsel : groups()) out.push_back(Filter{counsel});
    return out;
}

// Narrows in three steps, counsel, origin, then text, and erasing keeps the order of what remains.
// Without an origin every origin passes, and a search made of blanks counts as no search.
std::vector<V5StartupRow> V5StartupPresentation::registry(const Filter& filter, std::optional<V5StartupOrigin> origin,
                                                          const QString& search) const
{
    std::vector<V5StartupRow> out = filter.counsel ? rows(*filter.counsel) : m_rows;
    if (origin) std::erase_if(out, [origin](const V5StartupRow& r) { return r.origin != *origin; });
    const QString term = trimmedOfSpacesAndTabs(search);
    if (term.isEmpty()) return out;
    std::erase_if(out, [&term](const V5StartupRow& r) {
        // A row goes only when name, editor and label all lack the term. A missing label is read
        // as an empty string, which cannot contain a term that is not empty.
        return !r.name.contains(term, Qt::CaseInsensitive) && !r.editor.contains(term, Qt::CaseInsensitive) &&
               !r.label.value_or(QString()).contains(term, Qt::CaseInsensitive);
    });
    return out;
}

// Provenances come first in their listed order and the stopped items last. Empty lands are
// dropped, which landRects() needs: it reserves a minimum width for each land it receives.
std::vector<std::pair<V5StartupLand, std::vector<V5StartupRow>>> V5StartupPresentation::lands() const
{
    std::vector<V5StartupLand> order;
    for (const V5StartupProvenance provenance : kAllV5StartupProvenances) order.push_back({provenance});
    order.push_back(V5StartupLand::stopped());
    std::vector<std::pair<V5StartupLand, std::vector<V5StartupRow>>> out;
    for (const V5StartupLand& key : order) {
        std::vector<V5StartupRow> land;
        for (const V5StartupRow& row : m_rows)
            if (row.land() == key) land.push_back(row);
        if (!land.empty()) out.emplace_back(key, std::move(land));
    }
    return out;
}

// The same grouping one level down: the rows of one land by advice. The land is compared as a
// whole, so a stopped row is found under the stopped land and not under its provenance.
std::vector<std::pair<V5StartupCounsel, std::vector<V5StartupRow>>>
V5StartupPresentation::regions(V5StartupLand land) const
{
    std::vector<std::pair<V5StartupCounsel, std::vector<V5StartupRow>>> out;
    for (const V5StartupCounsel counsel : kAllV5StartupCounsels) {
        std::vector<V5StartupRow> region;
        for (const V5StartupRow& row : m_rows)
            if (row.land() == land && row.counsel() == counsel) region.push_back(row);
        if (!region.empty()) out.emplace_back(counsel, std::move(region));
    }
    return out;
}

// Builds the list in order: where to go, what to remove, authentication, then a way out if the
// removal is refused. On KDE a row whose software is present gives 5 steps, 6 when its program or
// vendor is gone; without a row there are 4, as nothing can be named.
QStringList V5StartupPresentation::settingsSteps(const std::optional<V5StartupRow>& row, SettingsPanes::Desktop desktop)
{
    QStringList steps;
    if (row && row->origin == V5StartupOrigin::extensionItem) {
        // A kernel module is in no settings list: it leaves with the package that installed it.
        steps << u"Ouvrez votre gestionnaire de logiciels."_s;
        steps << u"Cherchez le paquet qui a installé « "_s + row->name + u" », puis désinstallez-le."_s;
    } else {
        // Each desktop must set this name along with its own steps: the sentence after the switch
        // quotes it, and would quote nothing otherwise.
        QString list;
        switch (desktop) {
        case SettingsPanes::Desktop::kde:
            list = u"Démarrage automatique"_s;
            steps << u"Ouvrez la Configuration du système, puis « Démarrage et arrêt » dans la barre latérale."_s;
            steps << u"Choisissez « Démarrage automatique »."_s;
            break;
        case SettingsPanes::Desktop::gnome:
            list = u"Applications au démarrage"_s;
            steps << u"Ouvrez « Ajustements » (le paquet gnome-tweaks l’installe)."_s;
            steps << u"Choisissez « Applications au démarrage » dans la barre latérale."_s;
            break;
        case SettingsPanes::Desktop::none:
            list = u"Applications au démarrage"_s;
            steps << u"Ouvrez les réglages de votre bureau."_s;
            steps << u"Cherchez la liste des applications lancées à l’ouverture de session."_s;
            break;
        }
        steps << u"La liste « "_s + list +
                     u" » montre les applications ; les services, eux, se règlent avec systemctl."_s;
        if (row) steps << u"Retirez « "_s + row->name + u" » de la liste."_s;
    }
    steps << u"Authentifiez-vous si Linux le demande."_s;
    // Applies to kernel modules as well, since it stands outside both branches.
    if (row && (row->programGone || row->vendorGone))
        steps << u"Si Linux refuse — « vous n’avez pas les autorisations nécessaires » — c’est que seule "
                 u"l’application qui l’a posé peut le retirer. "_s +
                     u"Réinstallez "_s + row->editor + u", désinstallez-le proprement : "_s +
                     u"l’élément partira avec."_s;
    return steps;
}

// The label is the more exact term, but a kernel module or a row without a label is searched by
// name. No row gives no term.
std::optional<QString> V5StartupPresentation::settingsSearchTerm(const std::optional<V5StartupRow>& row)
{
    if (!row) return std::nullopt;
    if (row->origin == V5StartupOrigin::extensionItem || !row->label) return row->name;
    return row->label;
}

// Also decides which groups can be handled together: the three cases below and no other. One item
// gets a sentence without a number, 4 give "Couper les 4".
std::optional<QString> V5StartupPresentation::batchLabel(V5StartupCounsel counsel, int count)
{
    if (count < 1) return std::nullopt;
    const bool one = count == 1;
    switch (counsel) {
    case V5StartupCounsel::safeToCut: return one ? u"Couper ce démarrage"_s : u"Couper les "_s + number(count);
    case V5StartupCounsel::alreadyCut: return one ? u"Remettre au démarrage"_s : u"Remettre les "_s + number(count);
    case V5StartupCounsel::removeSafely: return one ? u"Retirer ce reste"_s : u"Retirer les "_s + number(count);
    default: return std::nullopt;
    }
}

// Expects the rows that will really be acted on, since both n and the number of passwords
// announced are counted from them.
QString V5StartupPresentation::batchConsequence(V5StartupCounsel counsel, const std::vector<V5StartupRow>& rows)
{
    const auto n = static_cast<qsizetype>(rows.size());
    const auto k = static_cast<qsizetype>(std::ranges::count_if(rows, &V5StartupRow::needsAuth));
    QString passwordNote;
    // The second test matters for an empty batch, where 0 equals 0 and a password would be
    // announced for nothing. With 4 rows, 4 needing it gives "pour chacun" and 3 gives "pour 3
    // d’entre eux".
    if (k == n && k > 0)
        passwordNote = u" Linux demandera votre mot de passe pour chacun."_s;
    else if (k > 0)
        passwordNote = u" Linux demandera votre mot de passe pour "_s + number(k) + u" d’entre eux."_s;

    if (counsel == V5StartupCounsel::alreadyCut)
        return u"Ces "_s + number(n) + u" éléments se relanceront au prochain démarrage."_s + passwordNote;
    if (counsel == V5StartupCounsel::removeSafely) {
        return u"Ces "_s + number(n) +
               u" entrées appartiennent à des logiciels qui ne sont plus sur cet ordinateur. "_s +
               u"Les retirer ne peut rien casser, et elles ne reviendront pas toutes seules."_s + passwordNote;
    }
    // Reached by any other counsel, with words that fit cutting only; a new kind of batch needs
    // its own branch above.
    return u"Ces "_s + number(n) + u" éléments ne se lanceront plus tout seuls. Aucune application "_s +
           u"n’est désinstallée : vous pourrez les rouvrir à la main, et les remettre ici."_s + passwordNote;
}

// No label means no action from this page, and the marks and the card both read it that way. The
// trailing "…" announces that a password will be asked.
std::optional<QString> V5StartupPresentation::actionLabel(const V5StartupRow& row)
{
    const V5StartupCounsel counsel = row.counsel();
    if (counsel == V5StartupCounsel::leftoverLocked || counsel == V5StartupCounsel::doNotTouch || !row.isRemovable)
        return std::nullopt;
    // Dead is tested before disabled: a leftover that is also switched off is offered for removal,
    // not for being put back.
    if (row.isDead()) return row.needsAuth ? u"Retirer ce reste…"_s : u"Retirer ce reste"_s;
    if (row.isDisabled) return u"Remettre au démarrage"_s;
    return row.needsAuth ? u"Couper au démarrage…"_s : u"Couper au démarrage"_s;
}

// Follows actionLabel() in testing dead, then disabled, then active, so that the sentence
// describes the button beside it. It does not check that there is an action: that is for the
// caller to know.
QString V5StartupPresentation::consequence(const V5StartupRow& row)
{
    if (row.isDead()) {
        QString text =
            u"Cette entrée appartient à un logiciel qui n’est plus sur cet ordinateur : la retirer ne peut rien "
            u"casser, mais elle ne se remettra pas toute seule."_s;
        if (row.needsAuth) text += QString::fromUtf16(kPasswordNote);
        return text;
    }
    if (row.isDisabled)
        return row.name + u" se relancera "_s +
               (row.atBoot ? u"au démarrage de l’ordinateur"_s : u"à l’ouverture de session"_s) + u"."_s;
    // The closing words are one or the other: the password note when authentication is needed, the
    // reminder that it can be undone when it is not.
    return row.name + u" ne se lancera plus tout seul. "_s +
           u"L’application n’est pas désinstallée et vous pourrez la rouvrir à tout moment."_s +
           (row.needsAuth ? QString::fromUtf16(kPasswordNote) : u" Réversible depuis cette page."_s);
}
