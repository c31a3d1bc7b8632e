/*
 * Turns one snapshot of measured categories, family sizes and disk figures into what the storage
 * page shows: rows, decisions, totals, one state and its French headline and summary. The
 * V5StoragePresentation constructor does this in a single pass whose steps are ordered: disk
 * figures come before family shares, and the lists and totals before the state, which in turn
 * selects the verdict's wording. Rows do not copy their items; they point into the shared category
 * map and keep it alive. The undo sentences and the safety bar's widths stand apart and use only
 * their own inputs.
 */
#include "V5StoragePresentation.h"

#include "CountText.h"
#include "Design/V5/V5Format.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;
using K = StorageCategoryKind;

QString toString(V5StorageState state)
{
    switch (state) {
    case V5StorageState::firstScan: return u"firstScan"_s;
    case V5StorageState::scanning: return u"scanning"_s;
    case V5StorageState::partial: return u"partial"_s;
    case V5StorageState::clean: return u"clean"_s;
    case V5StorageState::results: return u"results"_s;
    case V5StorageState::critical: return u"critical"_s;
    }
    // The switch has no default, so a compiler that checks enum switches can point out an
    // enumerator that was added but not handled. A value outside the list ends here as an empty
    // string.
    return {};
}

QString toString(V5StorageSafety safety)
{
    switch (safety) {
    case V5StorageSafety::safe: return u"safe"_s;
    case V5StorageSafety::review: return u"review"_s;
    case V5StorageSafety::delicate: return u"delicate"_s;
    }
    return {};
}

// Compares with what toString() writes, so the spellings live in one place. The match is exact and
// case-sensitive, and a grade can be read back only if kAllV5StorageSafeties lists it.
std::optional<V5StorageSafety> v5StorageSafetyFromString(QStringView raw)
{
    for (V5StorageSafety safety : kAllV5StorageSafeties)
        if (raw == toString(safety)) return safety;
    return std::nullopt;
}

// The grade depends on the kind alone, so every item of a category shares it, whatever its size or
// age.
V5StorageSafety v5StorageSafety(StorageCategoryKind kind)
{
    switch (kind) {
    case K::largeFiles:
    case K::downloads:
    case K::oldFiles:
    case K::duplicates: return V5StorageSafety::review;
    case K::iosBackups:
    case K::mailAttachments: return V5StorageSafety::delicate;
    case K::systemLogs: return V5StorageSafety::review;  // the system's own, which no gesture here reclaims
    case K::appCaches:
    case K::browserCaches:
    case K::tempFiles:
    case K::trash:
    case K::xcoDerivedData:
    case K::nodeModules:
    case K::dockerImages: return V5StorageSafety::safe;
    }
    // A value outside the enumerators is graded review, never safe.
    return V5StorageSafety::review;
}

// A non-empty list is not enough: a deep scan that measured nothing keeps its row in m_decisions,
// and that row must not make the page claim results.
bool V5StoragePresentation::hasPendingDecision() const
{
    return std::any_of(m_decisions.begin(), m_decisions.end(),
                       [](const V5StorageDecision& d) { return !d.foundNothing(); });
}

QString v5StorageSize(std::int64_t bytes)
{
    const V5Format::SizeText size = V5Format::size(bytes);
    return size.value + u' ' + size.unit;
}

// ---- Undo texts --------------------------------------------------------------------------------------------------

QString V5StorageUndo::headline() const
{
    // Items moved and items deleted count together: 2 moves and 1 deletion make "3 éléments". The
    // plural starts at 2, as French wants, so 0 and 1 stay singular.
    const std::int64_t n = std::int64_t(receipt.moves.size()) + receipt.supprimes;
    if (n == 0 && receipt.failed >= 1) return u"Rien n’a pu être déplacé"_s;
    const QString plural = n > 1 ? u"s"_s : QString();
    const QString count = QString::number(n) + u" élément"_s + plural;
    if (receipt.reversible) return count + u" placé"_s + plural + u" dans la Corbeille"_s;
    return count + u" supprimé"_s + plural;
}

QString V5StorageUndo::detail() const
{
    QStringList parts;
    if (receipt.bytes >= 1) parts << v5StorageSize(receipt.bytes) + u" libérés"_s;
    const std::int64_t f = receipt.failed;
    if (f >= 1) parts << CountText::of(f, u"n’a pas pu être déplacé"_s, u"n’ont pas pu être déplacés"_s);
    const std::int64_t n = std::int64_t(receipt.moves.size()) + receipt.supprimes;
    // This part is added in every case, so the detail is never empty, even when no byte was freed
    // and nothing failed.
    parts << (receipt.reversible && n > 0 ? u"annulation possible"_s
                                          : u"ce geste ne passe pas par la Corbeille : rien à annuler"_s);
    return parts.join(u" · "_s);
}

// ---- Bar widths --------------------------------------------------------------------------------------------------

std::vector<double> V5StorageSafetyBar::widths(const std::vector<std::int64_t>& bytes, double available, double minimum)
{
    // Shares `available` in proportion to the sizes, then raises the segments under `minimum` to
    // it and takes that room from the larger ones. Sizes {1, 9, 90} over 100 with a minimum of 10
    // first give 1, 9 and 90; the first two become 10, and the last gets the remaining 80. The
    // result has one width per input, in input order.
    const std::size_t count = bytes.size();
    if (count == 0) return {};
    // A negative size weighs nothing, so it can neither shrink the total nor give a negative
    // width.
    auto weight = [](std::int64_t b) { return b > 0 ? double(b) : 0.0; };
    double total = 0;
    for (std::int64_t b : bytes) total += weight(b);
    std::vector<double> result(count, 0.0);
    // With nothing to weigh or no room, every width stays 0. Written as !(available > 0), the test
    // also catches NaN.
    if (total < 1 || !(available > 0)) return result;
    // When the minimums alone overflow the bar, proportions are given up for equal parts: five
    // segments with a minimum of 30 over 100 get 20 each.
    if (minimum * double(count) > available) {
        std::fill(result.begin(), result.end(), available / double(count));
        return result;
    }
    std::vector<std::size_t> small;
    std::vector<std::size_t> large;
    for (std::size_t i = 0; i < count; ++i) {
        result[i] = available * (weight(bytes[i]) / total);
        (result[i] < minimum ? small : large).push_back(i);
    }
    if (small.empty()) return result;
    for (std::size_t i : small) result[i] = minimum;
    // The large segments split what the raised ones leave, in proportion to their own sizes only,
    // so the widths still add up to `available`.
    const double rest = available - minimum * double(small.size());
    double largeTotal = 0;
    for (std::size_t i : large) largeTotal += weight(bytes[i]);
    for (std::size_t i : large)
        result[i] = largeTotal < 1 ? rest / double(std::max<std::size_t>(large.size(), 1))
                                   : rest * (weight(bytes[i]) / largeTotal);
    return result;
}

// ---- Records -----------------------------------------------------------------------------------------------------

namespace {

bool isState(const StorageCategory& c, ScanState::Case value) { return c.state.value() == value; }

// The kinds that wait for a deep scan. The answer drives three things: the idle wording,
// needsDeepScan, and whether a family measured empty keeps its row among the decisions.
bool isSlowKind(StorageCategoryKind kind)
{
    return kind == K::largeFiles || kind == K::oldFiles || kind == K::duplicates || kind == K::nodeModules;
}

QString countText(std::int64_t n) { return CountText::of(n, u"élément"_s, u"éléments"_s); }

// Largest first; std::stable_sort keeps the collection order of equal sizes.
void sortBySize(std::vector<V5StorageDecision>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const V5StorageDecision& a, const V5StorageDecision& b) {
        // A missing size counts as 0. The comparison has to stay strict: with >= equal entries
        // would each come before the other, which std::stable_sort does not allow.
        return a.bytes.value_or(0) > b.bytes.value_or(0);
    });
}

struct FamilyEntry {
    const char* key;
    QStringView label;
};
// The display order of the families, which is not an order of size. The keys must match those of
// the maps given to buildFamilies(): a key absent from this table is never shown.
constexpr std::array<FamilyEntry, 7> kFamilyOrder{{
    {"media", u"Photos, vidéos, musique"},
    {"docs", u"Documents et Bureau"},
    {"apps", u"Applications"},
    {"library", u"Données d’applications"},
    {"home-other", u"Vos autres dossiers"},
    {"tools", u"Outils installés"},
    {"downloads", u"Téléchargements"},
}};

// The standard 36-character form in upper case, written straight from the bytes: a page of many thousand rows
// builds one per item on every redraw.
QString upperId(const QUuid& id)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    const QByteArray raw = id.toRfc4122();
    // The text starts uninitialised, so the loop has to write all 36 places: 32 digits for 16
    // bytes, plus 4 dashes.
    QString text(36, Qt::Uninitialized);
    QChar* out = text.data();
    int at = 0;
    for (int i = 0; i < 16; ++i) {
        // Dashes go before bytes 4, 6, 8 and 10, which gives groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) out[at++] = u'-';
        // char may be signed, and a byte of 0x80 or more would then shift to a negative index. As
        // unsigned, 0xA7 gives the digits A and 7.
        const auto byte = static_cast<unsigned char>(raw[i]);
        out[at++] = QChar(kHex[byte >> 4]);
        out[at++] = QChar(kHex[byte & 0xF]);
    }
    return text;
}

}  // namespace

namespace {
// Stands in for the item of a row that has none, so that id and equality need no special case. It
// is built once, on first use, and shared by all such rows.
const StorageItem& emptyItem()
{
    static const StorageItem item{.id = QUuid()};
    return item;
}
}  // namespace

// `item` may be null: the getters then answer with a null id, an empty path, 0 bytes, no date and
// "not a directory".
V5StorageRow::V5StorageRow(std::shared_ptr<const StorageItem> item, StorageCategoryKind kind)
    : m_item(std::move(item)), m_kind(kind), m_safety(v5StorageSafety(kind))
{}

QString V5StorageRow::id() const { return upperId(uuid()); }
QUuid V5StorageRow::uuid() const { return m_item ? m_item->id : emptyItem().id; }
QString V5StorageRow::path() const { return m_item ? QString::fromStdString(m_item->url.native()) : QString(); }
std::int64_t V5StorageRow::bytes() const { return m_item ? m_item->sizeBytes : 0; }
std::optional<Date> V5StorageRow::modified() const { return m_item ? m_item->modifiedDate : std::nullopt; }
bool V5StorageRow::isDirectory() const { return m_item && m_item->isDirectory; }

// The root keeps its name: "/" is neither chopped nor cut after its slash. A path without a slash
// is returned whole, and an empty one stays empty.
QString V5StorageRow::name() const
{
    const QString full = path();
    QStringView view(full);
    while (view.size() > 1 && view.endsWith(u'/')) view.chop(1);  // "/a/b/" names "b"
    const qsizetype slash = view.lastIndexOf(u'/');
    // The view points into `full`, a local, so the name is copied out before returning.
    return (slash < 0 || view.size() == 1 ? view : view.mid(slash + 1)).toString();
}

bool operator==(const V5StorageRow& a, const V5StorageRow& b)
{
    if (a.m_kind != b.m_kind || a.m_safety != b.m_safety) return false;
    // Rows on the same item, or both without one, are settled here. Past this point the fields are
    // compared, so rows built from two different scans are equal when nothing about the item has
    // changed.
    if (a.m_item == b.m_item) return true;
    const StorageItem& x = a.m_item ? *a.m_item : emptyItem();
    const StorageItem& y = b.m_item ? *b.m_item : emptyItem();
    return x.id == y.id && x.url == y.url && x.sizeBytes == y.sizeBytes && x.modifiedDate == y.modifiedDate &&
           x.isDirectory == y.isDirectory && x.trashedDate == y.trashedDate;
}

V5StorageDecision V5StoragePresentation::decision(const StorageCategory& category)
{
    const K kind = category.kind;
    const ScanState::Case state = category.state.value();
    const auto items = std::int64_t(category.items.size());
    // The size is passed on only once the category is done; one still held during a new scan or
    // after an error is left out. The item count is copied in any state.
    V5StorageDecision d{
        .id = QString::fromUtf8(toString(kind)),
        .kind = kind,
        .title = displayName(kind),
        .detail = {},
        .bytes = state == ScanState::Case::done ? category.sizeBytes : std::nullopt,
        .itemCount = items,
        .safety = v5StorageSafety(kind),
        .needsDeepScan = isSlowKind(kind) && state == ScanState::Case::idle,
        .isScanning = state == ScanState::Case::scanning,
    };
    switch (state) {
    case ScanState::Case::idle:
        d.detail = isSlowKind(kind) ? u"Demande un parcours complet du dossier personnel"_s : u"Pas encore mesuré"_s;
        break;
    case ScanState::Case::scanning: d.detail = u"Mesure en cours"_s; break;
    // Listed items take precedence over the size. A done category of 5000 bytes with no items has
    // been sized but not listed yet, so it says its detail is being read; with no items and no
    // size, it says there is nothing.
    case ScanState::Case::done:
        if (items >= 1)
            d.detail = countText(items);
        else if (category.sizeBytes.value_or(0) < 1)
            d.detail = u"Aucun élément"_s;
        else
            d.detail = u"Lecture du détail en cours"_s;
        break;
    case ScanState::Case::error: d.detail = u"Non lisible — "_s + category.state.message(); break;
    case ScanState::Case::hidden: d.detail = u"Pas encore mesuré"_s; break;  // never asked for a hidden one
    }
    return d;
}

std::vector<V5StorageFamily>
V5StoragePresentation::buildFamilies(const std::map<std::string, std::int64_t>& families,
                                     const std::map<std::string, std::vector<StorageFamilyPart>>& parts,
                                     const std::map<std::string, std::vector<StorageKindTally>>& kinds,
                                     std::optional<std::int64_t> usedBytes)
{
    // Every family of the table gets an entry, even when no map knows it: its bytes and share then
    // stay unset and its lists empty, so an unmeasured family differs from one measured at 0.
    std::vector<V5StorageFamily> result;
    result.reserve(kFamilyOrder.size());
    for (const FamilyEntry& entry : kFamilyOrder) {
        V5StorageFamily family{.id = QString::fromLatin1(entry.key), .label = entry.label.toString()};
        if (const auto found = families.find(entry.key); found != families.end()) family.bytes = found->second;
        // A share needs both figures and a used total above zero. The clamp keeps it within the
        // bar when a family measures more than the disk reports as used: 120 over 100 gives 1.0.
        if (family.bytes && usedBytes && *usedBytes > 0)
            family.share = std::clamp(double(*family.bytes) / double(*usedBytes), 0.0, 1.0);
        // The lists are copied out of the caller's maps, so the sorting below leaves the inputs as
        // they were.
        if (const auto found = parts.find(entry.key); found != parts.end()) family.parts = found->second;
        if (const auto found = kinds.find(entry.key); found != kinds.end()) family.kinds = found->second;
        std::stable_sort(family.parts.begin(), family.parts.end(),
                         [](const StorageFamilyPart& a, const StorageFamilyPart& b) { return a.bytes > b.bytes; });
        std::stable_sort(family.kinds.begin(), family.kinds.end(),
                         [](const StorageKindTally& a, const StorageKindTally& b) { return a.bytes > b.bytes; });
        result.push_back(std::move(family));
    }
    return result;
}

// Each row gets a shared_ptr that points at one item but shares ownership of the whole map. No
// item is copied, and the map lives as long as any row does; the item vectors must not change
// meanwhile, or the pointers would dangle.
std::vector<V5StorageRow> V5StoragePresentation::buildRows(const std::shared_ptr<const Categories>& categories)
{
    std::vector<V5StorageRow> rows;
    if (!categories) return rows;
    // A first pass counts the items, so that the rows are allocated once. It must filter on the
    // same state as the pass that fills them.
    std::size_t count = 0;
    for (const auto& [kind, category] : *categories)
        if (isState(category, ScanState::Case::done)) count += category.items.size();
    rows.reserve(count);
    // The map's order is the declaration order of the kinds, the order ties keep.
    for (const auto& [kind, category] : *categories)
        if (isState(category, ScanState::Case::done))
            for (const StorageItem& item : category.items)
                rows.emplace_back(std::shared_ptr<const StorageItem>(categories, &item), kind);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const V5StorageRow& a, const V5StorageRow& b) { return a.bytes() > b.bytes(); });
    return rows;
}

// ---- Verdict -----------------------------------------------------------------------------------------------------

V5StoragePresentation::Verdict V5StoragePresentation::verdict(const VerdictInputs& in)
{
    // Kept in lower case because it mostly follows a middle dot inside a sentence; ageSentence is
    // the form that stands alone, with a capital and a full stop.
    const QString age =
        in.lastScanDate ? u"relevé "_s + V5Format::elapsed(*in.lastScanDate, in.now) : u"aucun relevé"_s;
    const QString ageSentence = age.left(1).toUpper() + age.mid(1) + u"."_s;
    const std::int64_t r = in.recoverable;
    const std::int64_t v = in.toReview;
    switch (in.state) {
    case V5StorageState::firstScan:
        return {
            u"Le stockage n’a pas encore été relevé"_s,
            u"Orvanel parcourt les fichiers, les caches et les doublons sur cet ordinateur. Rien n’est supprimé sans "
            u"votre accord."_s};
    case V5StorageState::scanning:
        return {u"Relevé du stockage en cours"_s,
                u"Chaque famille est mesurée à son tour. Les résultats s’affichent au fur et à mesure."_s};
    case V5StorageState::partial: {
        // Zero failures is possible here: the state is also partial when full disk access is
        // missing, and the sentence then speaks of protected folders instead.
        const std::int64_t n = in.failed;
        const QString reading =
            n >= 1 ? CountText::of(n, u"famille n’a pas pu être lue"_s, u"familles n’ont pas pu être lues"_s)
                   : u"les dossiers protégés n’ont pas été mesurés"_s;
        const QString summary = reading + u" — aucun montant caché n’est estimé. "_s + ageSentence;
        // "Au moins", since the amount covers only what could be read.
        if (r >= 1) return {u"Au moins "_s + v5StorageSize(r) + u" sont récupérables sans risque"_s, summary};
        return {u"Le relevé est incomplet"_s, summary};
    }
    case V5StorageState::clean:
        return {u"Rien à récupérer pour le moment"_s,
                u"Les familles relevées sont vides ou déjà nettoyées. "_s + ageSentence};
    case V5StorageState::results:
        // Without anything recoverable, the amount to review moves up into the headline; otherwise
        // it comes second, in the summary.
        if (r < 1)
            return {v5StorageSize(v) + u" à examiner"_s,
                    u"Rien n’est présélectionné : chaque élément demande votre décision · "_s + age + u"."_s};
        if (v >= 1)
            return {v5StorageSize(r) + u" récupérables sans risque"_s,
                    u"et "_s + v5StorageSize(v) + u" qui demandent votre avis · "_s + age + u"."_s};
        return {v5StorageSize(r) + u" récupérables sans risque"_s,
                u"Seuls des éléments recréables sont présélectionnés · "_s + age + u"."_s};
    case V5StorageState::critical: {
        // A critical state is only decided with both figures; the guard keeps a hand-made input whole. The share
        // and its sign stay on one line.
        const QString freeLine = u"Il ne reste que "_s + v5StorageSize(in.freeBytes.value_or(0)) + u" libres ("_s +
                                 V5Format::wholeNumber(in.freeShare.value_or(0) * 100) + u"\u00A0% du disque)"_s;
        if (r < 1)
            return {freeLine, u"Rien n’est récupérable sans arbitrage : les décisions ci-dessous sont à prendre une "
                              u"par une."_s};
        if (v < 1) return {freeLine, u"tout le récupérable est déjà présélectionné · "_s + age + u"."_s};
        return {freeLine, u"et "_s + v5StorageSize(v) + u" qui demandent votre avis · "_s + age + u"."_s};
    }
    }
    return {};
}

// ---- Building ----------------------------------------------------------------------------------------------------

V5StoragePresentation::V5StoragePresentation() : V5StoragePresentation(Inputs{}) {}

V5StoragePresentation::V5StoragePresentation(Inputs in)
{
    // 1. Stored unchanged.
    m_lastScanDate = in.lastScanDate;
    // A null map becomes an empty one, so m_categories is never null and the steps below can
    // dereference it freely.
    if (!in.categories) in.categories = std::make_shared<const Categories>();
    // The input's pointer is moved from here on; the rest of the constructor has to use this local
    // one.
    const std::shared_ptr<const Categories> categories = std::move(in.categories);
    m_categories = categories;

    // 2-4. Done and failed among the visible categories; what failed, by label.
    bool anyDone = false;
    bool anyScanning = false;  // a family still measured, whether or not the whole relevé runs
    std::int64_t failed = 0;
    for (const auto& [kind, category] : *categories) {
        if (isState(category, ScanState::Case::done)) anyDone = true;
        if (isState(category, ScanState::Case::scanning)) anyScanning = true;
        if (isState(category, ScanState::Case::error)) {
            ++failed;
            m_unreadableCategories.push_back(displayName(kind));
        }
    }
    // Compares code units rather than using the locale's rules, so the order is the same on every
    // machine.
    std::sort(m_unreadableCategories.begin(), m_unreadableCategories.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseSensitive) < 0; });
    // The same two conditions lead to the partial state in step 14, but they are recorded here
    // even when a critical or scanning state wins.
    m_hasBlindSpot = !in.fullDiskAccess || failed > 0;
    m_recoverableIsPartial = m_hasBlindSpot;

    // 5. Disk.
    if (in.disk) {
        m_totalBytes = std::int64_t(in.disk->totalBytes);
        m_usedBytes = std::int64_t(in.disk->usedBytes);
        m_freeBytes = std::int64_t(in.disk->freeBytes);
    }

    // 6. Recoverable totals.
    const StorageRecoverable::Totals totals = StorageRecoverable::totals(*categories);
    // A missing total is stored as 0, which step 14 reads as nothing to recover.
    m_recoverableBytes = totals.bytes.value_or(0);
    m_recoverableFileCount = totals.fileCount;

    // Gives null for a kind the map does not hold, so each use below has to test it. The pointer
    // stays valid because the map is const and held by m_categories.
    auto find = [&](K kind) -> const StorageCategory* {
        const auto found = categories->find(kind);
        return found == categories->end() ? nullptr : &found->second;
    };

    // 7. Safe categories.
    for (K kind : StorageRecoverable::kinds)
        if (const StorageCategory* c = find(kind);
            c && isState(*c, ScanState::Case::done) && c->sizeBytes.value_or(0) >= 1)
            m_safeCategories.push_back(decision(*c));

    // 8. Decisions.
    for (K kind : decisionKinds) {
        const StorageCategory* c = find(kind);
        // Idle, scanning and failed families go on to become rows; among the done ones, downloads
        // measured at 0 is dropped, while largeFiles measured at 0 stays.
        if (!c || isState(*c, ScanState::Case::hidden)) continue;
        // A deep scan measured empty keeps its row: "Mesurer" ends on its result, not on a vanished row.
        if (isState(*c, ScanState::Case::done) && (!c->sizeBytes || *c->sizeBytes == 0) &&
            !(isSlowKind(kind) && c->sizeBytes))
            continue;
        m_decisions.push_back(decision(*c));
    }

    // 9. Duplicates.
    if (const StorageCategory* c = find(K::duplicates)) {
        // The count and the size are taken in any state. m_duplicatesWereSearched is what tells a
        // finished search that found none from a search that has not been done.
        m_duplicateGroupCount = std::int64_t(c->duplicateGroups.size());
        m_duplicateBytes = c->sizeBytes.value_or(0);
        m_duplicatesAreScanning = isState(*c, ScanState::Case::scanning);
        m_duplicatesWereSearched = isState(*c, ScanState::Case::done);
    }

    // 10. Trash.
    const StorageCategory* trash = find(K::trash);
    if (trash) {
        // The size waits for a finished scan, whereas the item count and the latest date come from
        // whatever is listed so far.
        if (isState(*trash, ScanState::Case::done)) m_trashBytes = trash->sizeBytes;
        m_trashItemCount = std::int64_t(trash->items.size());
        m_trashIsScanning = isState(*trash, ScanState::Case::scanning);
        // Keeps the latest date at which an item was trashed; items without one are passed over,
        // and with none dated the result stays unset.
        for (const StorageItem& item : trash->items)
            if (item.trashedDate && (!m_trashMostRecent || *item.trashedDate > *m_trashMostRecent))
                m_trashMostRecent = item.trashedDate;
    }

    // 11. Families and rows.
    m_families = buildFamilies(in.families, in.familyParts, in.familyKinds, m_usedBytes);
    m_allRows = std::make_shared<const std::vector<V5StorageRow>>(buildRows(categories));

    // 12. Sized but not listed yet.
    for (const auto& [kind, category] : *categories)
        if (isState(category, ScanState::Case::done) && category.items.empty() && category.sizeBytes.value_or(0) > 0)
            m_notEnumeratedYet.push_back(decision(category));

    // 13. Order.
    sortBySize(m_safeCategories);
    sortBySize(m_decisions);
    sortBySize(m_notEnumeratedYet);
    // Only done categories with a size above 0 entered this list, so the fallback to 0 is a guard
    // and not a case to expect.
    for (const V5StorageDecision& d : m_notEnumeratedYet) m_notEnumeratedYetBytes += d.bytes.value_or(0);

    // 14. State.
    const std::optional<double> share = freeShare();
    // The first match wins, so the order is the rule: a nearly full disk outranks a running scan,
    // and a scan outranks missing access. With 95 used and 5 free the share is 0.05, hence
    // critical; exactly 0.08 is not, and an unknown share never is.
    if (share && *share < 0.08)
        m_state = V5StorageState::critical;
    else if (in.isScanning || anyScanning)  // no amount is said of families whose measure is not in yet
        m_state = V5StorageState::scanning;
    else if (!anyDone)
        m_state = V5StorageState::firstScan;
    else if (!in.fullDiskAccess || failed > 0)
        m_state = V5StorageState::partial;
    else if (m_recoverableBytes != 0 || hasPendingDecision() || (trash && trash->sizeBytes.value_or(0) != 0))
        m_state = V5StorageState::results;
    else
        m_state = V5StorageState::clean;

    // 15. Verdict.
    std::int64_t toReview = 0;
    // Decisions carry a size only once done, so families that are idle, scanning or failed add 0
    // to the amount to review.
    for (const V5StorageDecision& d : m_decisions) toReview += d.bytes.value_or(0);
    // The verdict sees only these inputs, so m_state and the totals have to be final by now.
    Verdict text = verdict({
        .state = m_state,
        .freeBytes = m_freeBytes,
        .freeShare = share,
        .recoverable = m_recoverableBytes,
        .toReview = toReview,
        .failed = failed,
        .lastScanDate = m_lastScanDate,
        .now = in.now,
    });
    m_headline = std::move(text.headline);
    m_summary = std::move(text.summary);
}

// Unset when the disk's total or free figure is missing, or when the total is 0.
std::optional<double> V5StoragePresentation::freeShare() const
{
    if (!m_totalBytes || !m_freeBytes || *m_totalBytes == 0) return std::nullopt;
    // The share is taken over used plus free space, not over the disk's total, which may include
    // space that is neither. With a total of 1000, 300 used and 100 free, it is 0.25 and not 0.10.
    const double fillable = double(m_usedBytes.value_or(0)) + double(*m_freeBytes);
    return fillable > 0 ? double(*m_freeBytes) / fillable : 0.0;
}
