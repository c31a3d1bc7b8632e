/*
 * Keeps the state behind the review sheet: it turns items or duplicate groups into ordered rows,
 * holds the ticked identifiers and writes the French texts. Construction and any change in the
 * item count go through rebuild(), which refills the rows, may preselect, and ends in
 * refreshTotals(). The gestures edit the selection and then refresh the totals, so the button
 * label and the summary read cached figures. Whether a row can be ticked is not cached: split()
 * and isMovable() ask StorageMoveRule again on each call.
 */
#include "V5StorageReview.h"

#include "CountText.h"
#include "Paths/HomeRelativePath.h"
#include "V5StoragePresentation.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using K = StorageCategoryKind;

// Built from kind, count and first identifier alone, so two batches that differ only in later
// items share the same id.
QString V5StoragePendingTrash::id() const
{
    QString text = QString::fromUtf8(toString(kind)) + u'|' + QString::number(items.size()) + u'|';
    if (!items.empty()) text += items.front().id.toString(QUuid::WithoutBraces);
    return text;
}

namespace {

// Trailing slashes are dropped first, so "/a/b/" gives "b" and not an empty name. The size test
// keeps a lone "/", whose last component is then empty. A path without a slash is returned whole.
QString lastComponent(const StorageItem& item)
{
    std::string path = item.url.native();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    return QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool isRecoverable(K kind)
{
    const auto& kinds = StorageRecoverable::kinds;
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The kinds whose removal skips the Trash. The safety sentence, the button label and
// isDestructive() all rest on this one test, so they cannot disagree.
bool deletesForGood(K kind) { return kind == K::trash || kind == K::dockerImages; }

// French agreement: 0 and 1 stay singular, and the "s" starts at 2.
QString plural(std::int64_t n) { return n >= 2 ? u"s"_s : QString(); }

}  // namespace

V5StorageReview::WritableProbe V5StorageReview::systemProbe() { return systemWritableProbe(); }

// rebuild() may preselect, which already calls the probe and the mover, so it has to run after all
// four members are set.
V5StorageReview::V5StorageReview(Inputs inputs, QString home, WritableProbe probe, StorageMover mover)
    : m_in(std::move(inputs)), m_home(std::move(home)), m_probe(std::move(probe)), m_mover(std::move(mover))
{
    rebuild();
}

void V5StorageReview::update(std::vector<StorageItem> items, std::vector<std::vector<StorageItem>> groups,
                             bool isScanning, std::int64_t categoryBytes)
{
    // The old count has to be read before the move below replaces the items.
    const bool countChanged = items.size() != m_in.items.size();
    m_in.items = std::move(items);
    m_in.groups = std::move(groups);
    m_in.isScanning = isScanning;
    m_in.categoryBytes = categoryBytes;
    if (countChanged) rebuild();
}

// Refills the rows from m_in, then does the steps that depend on them. The order matters: split()
// reads m_rows, and the totals need both the rows and the selection.
void V5StorageReview::rebuild()
{
    m_rows = m_in.items;
    // Largest first; the stable sort leaves items of equal size in the order they were given, so
    // the list does not shuffle between rebuilds.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const StorageItem& a, const StorageItem& b) { return a.sizeBytes > b.sizeBytes; });
    std::vector<std::vector<StorageItem>> sorted = m_in.groups;
    // Groups rank by what removing their extra copies would free, not by file size: three copies
    // of 10 MB (20 MB to gain) come before two copies of 15 MB (15 MB).
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return redundantBytes(a) > redundantBytes(b); });
    const std::size_t shown = std::min(sorted.size(), kShownGroupsAtMost);
    m_shownGroups.assign(sorted.begin(), sorted.begin() + std::ptrdiff_t(shown));
    // With 250 groups, 200 are shown and 50 are counted here; being last in the sort, they free no
    // more than those shown.
    m_hiddenGroupCount = std::int64_t(sorted.size() - shown);
    // With groups, the rows become the extra copies alone. Starting at index 1 leaves out the
    // first copy, which stays on disk, so it can be neither ticked nor handed back by
    // chosenItems().
    if (!m_shownGroups.empty()) {
        m_rows.clear();
        for (const auto& group : m_shownGroups)
            for (std::size_t i = 1; i < group.size(); ++i) m_rows.push_back(group[i]);
    }
    // The flag is set only once rows exist, so a sheet opened before its items arrive still gets
    // its preselection later. After that, a rebuild never ticks again what the user has unticked.
    if (!m_didPreselect && !m_rows.empty()) {
        m_didPreselect = true;
        if (isRecoverable(m_in.kind))
            for (const StorageItem* item : split().movable) m_selection.insert(item->id);
    }
    // The first non-empty list picks its top row; later rebuilds keep the item being inspected. It
    // is a copy, so replacing the rows does not affect it.
    if (!m_inspected && !m_rows.empty()) m_inspected = m_rows.front();
    refreshTotals();
}

// Counts by walking the rows, so an identifier in the selection adds to the totals only while a
// row carries it. Call it after any change to the rows or the selection.
void V5StorageReview::refreshTotals()
{
    m_chosenCount = 0;
    m_chosenBytes = 0;
    for (const StorageItem& row : m_rows)
        if (m_selection.count(row.id)) {
            ++m_chosenCount;
            m_chosenBytes += row.sizeBytes;
        }
}

// The verdicts come back in row order, one per row. The result points into m_rows, so it must not
// be kept across a rebuild.
V5StorageReview::Split V5StorageReview::split() const
{
    Split result;
    const std::vector<bool> verdicts = StorageMoveRule::movable(m_rows, m_probe, m_mover);
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        (verdicts[i] ? result.movable : result.locked).push_back(&m_rows[i]);
    return result;
}

// Returns copies, which stay valid after the rows change, unlike the pointers of split().
std::vector<StorageItem> V5StorageReview::movableRows() const
{
    std::vector<StorageItem> out;
    for (const StorageItem* item : split().movable) out.push_back(*item);
    return out;
}

std::vector<StorageItem> V5StorageReview::lockedRows() const
{
    std::vector<StorageItem> out;
    for (const StorageItem* item : split().locked) out.push_back(*item);
    return out;
}

bool V5StorageReview::isMovable(const StorageItem& item) const
{
    return StorageMoveRule::movable({item}, m_probe, m_mover).front();
}

// Ticking requires a current row that may be moved; otherwise the call changes nothing. Unticking
// needs no check, since removing an absent identifier has no effect.
void V5StorageReview::setTicked(const QUuid& id, bool ticked)
{
    if (ticked) {
        const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const StorageItem& r) { return r.id == id; });
        if (row == m_rows.end() || !isMovable(*row)) return;
        m_selection.insert(id);
    } else {
        m_selection.erase(id);
    }
    refreshTotals();
}

void V5StorageReview::selectAll()
{
    m_selection.clear();
    for (const StorageItem* item : split().movable) m_selection.insert(item->id);
    refreshTotals();
}

void V5StorageReview::selectNone()
{
    m_selection.clear();
    refreshTotals();
}

// Looks among the rows first, then among the kept copies, which have no row. An unknown identifier
// leaves the inspected item as it was.
void V5StorageReview::inspect(const QUuid& id)
{
    for (const auto* list : {&m_rows}) {
        const auto row = std::find_if(list->begin(), list->end(), [&](const StorageItem& r) { return r.id == id; });
        if (row != list->end()) {
            m_inspected = *row;
            return;
        }
    }
    // The kept copy of a group can be inspected too.
    for (const auto& group : m_shownGroups)
        if (!group.empty() && group.front().id == id) m_inspected = group.front();
}

// Walks the rows rather than the selection, because the set is ordered by identifier and would
// lose the display order.
std::vector<StorageItem> V5StorageReview::chosenItems() const
{
    std::vector<StorageItem> out;
    for (const StorageItem& row : m_rows)
        if (m_selection.count(row.id)) out.push_back(row);
    return out;
}

// Compares counts, not identifiers: with 5 movable rows it is enabled at 3 ticked and disabled at
// 5.
bool V5StorageReview::selectAllEnabled() const
{
    const std::size_t movable = split().movable.size();
    return movable > 0 && m_selection.size() != movable;
}

bool V5StorageReview::isDestructive() const { return deletesForGood(m_in.kind); }

QString V5StorageReview::title() const { return m_in.title.value_or(displayName(m_in.kind)); }

std::optional<QString> V5StorageReview::criterion() const
{
    if (m_in.criterion) return m_in.criterion;
    // The leading "::" is needed: inside the class, the plain name would find this method instead
    // of the free function.
    return ::criterion(m_in.kind);
}

std::optional<QString> V5StorageReview::countLabel() const
{
    // Counts all the groups, including those beyond the display limit. Groups of 3, 2 and 2 files
    // give "3 groupes · 4 copies en trop".
    if (!m_in.groups.empty()) {
        const auto groups = std::int64_t(m_in.groups.size());
        std::int64_t extra = 0;
        // The size is made signed before subtracting, so an empty group gives -1, raised to 0,
        // instead of wrapping to a huge number.
        for (const auto& group : m_in.groups) extra += std::max<std::int64_t>(std::int64_t(group.size()) - 1, 0);
        return QString::number(groups) + u" groupe"_s + plural(groups) + u" · "_s + QString::number(extra) +
               u" copie"_s + plural(extra) + u" en trop"_s;
    }
    if (m_rows.empty()) return std::nullopt;
    const auto n = std::int64_t(m_rows.size());
    return QString::number(n) + u" élément"_s + plural(n);
}

QString V5StorageReview::safetySentence() const
{
    return deletesForGood(m_in.kind) ? u"⚠ Ce geste ne passe pas par la Corbeille — il est définitif."_s
                                     : u"Rien n’est supprimé : le geste met à la Corbeille."_s;
}

// The size is the category's figure from the inputs, not a sum of the rows, and it is shown even
// when there is no count.
QString V5StorageReview::headerLine() const
{
    QStringList parts;
    if (const auto count = countLabel()) parts << *count;
    parts << v5StorageSize(m_in.categoryBytes) << safetySentence();
    return parts.join(u" · "_s);
}

std::optional<QString> V5StorageReview::groupsNote() const
{
    if (m_in.groups.empty()) return std::nullopt;
    return u"Dans chaque groupe, Orvanel garde la première copie — elle n’a pas de case — et propose les suivantes."_s;
}

// The second number is the count of movable rows, not of all rows: 3 ticked among 12 movable and 4
// locked reads "3 sur 12".
QString V5StorageReview::choiceSummary() const
{
    if (m_selection.empty()) return u"Aucun élément choisi"_s;
    return QString::number(m_chosenCount) + u" sur "_s + QString::number(split().movable.size()) + u" · "_s +
           v5StorageSize(m_chosenBytes);
}

std::optional<QString> V5StorageReview::lockedText() const
{
    const Split rows = split();
    if (rows.locked.empty()) return std::nullopt;
    std::int64_t bytes = 0;
    for (const StorageItem* item : rows.locked) bytes += item->sizeBytes;
    // Locked images are those a container was made from: the system has no say in it, the container tool has.
    if (m_in.kind == K::dockerImages) return usedImagesNote(std::int64_t(rows.locked.size()), bytes);
    return lockedNote(std::int64_t(rows.locked.size()), bytes);
}

QString V5StorageReview::usedImagesNote(std::int64_t count, std::int64_t bytes)
{
    const QString who = count == 1 ? u"1 image sert"_s : QString::number(count) + u" images servent"_s;
    return who + u" à un conteneur — "_s + v5StorageSize(bytes) +
           u". L’outil de conteneurs les garde tant que ce conteneur existe : elles restent visibles, sans case."_s;
}

QString V5StorageReview::lockedNote(std::int64_t count, std::int64_t bytes)
{
    const QString who = CountText::of(count, u"élément appartient"_s, u"éléments appartiennent"_s);
    // Its folder, its owner or its place keeps it: none of them is the user's to move.
    return who + u" au système ou à un autre compte — "_s + v5StorageSize(bytes) +
           u". Ils ne sont pas à vous : Orvanel ne les déplace pas, ils restent visibles, sans case."_s;
}

// The count and size appear only when something is ticked, so the label never shows an empty pair
// of brackets.
QString V5StorageReview::trashLabel() const
{
    QString label = deletesForGood(m_in.kind) ? u"Supprimer définitivement…"_s : u"Mettre à la Corbeille…"_s;
    if (m_chosenCount != 0)
        label += u" ("_s + QString::number(m_chosenCount) + u" · "_s + v5StorageSize(m_chosenBytes) + u")"_s;
    return label;
}

QString V5StorageReview::askQuestion() const
{
    if (!m_in.groups.empty())
        return u"Comment Orvanel décide que deux fichiers sont des doublons, et lequel garde-t-il ?"_s;
    return u"À quoi servent les fichiers de « "_s + title() + u" » et que se passe-t-il si je les supprime ?"_s;
}

// Noun, adjective and verb all agree with the count: 1 gives "1 groupe plus léger n’est pas listé
// ici.", while 2 takes the plural throughout.
std::optional<QString> V5StorageReview::hiddenGroupsNote() const
{
    const std::int64_t n = m_hiddenGroupCount;
    if (n < 1) return std::nullopt;
    return QString::number(n) + u" groupe"_s + plural(n) + u" plus léger"_s + plural(n) +
           (n >= 2 ? u" ne sont pas listés ici."_s : u" n’est pas listé ici."_s) +
           u" Relancez la recherche après avoir traité ceux-ci."_s;
}

QString V5StorageReview::groupTitle(std::size_t index) { return u"Groupe "_s + QString::number(index + 1); }

// The count includes the kept copy but the size does not: three copies of 10 MB read as 3 copies
// with 20 MB to recover.
QString V5StorageReview::groupLine(const std::vector<StorageItem>& group)
{
    return QString::number(group.size()) + u" copies du même fichier · "_s + v5StorageSize(redundantBytes(group)) +
           u" à récupérer"_s;
}

// Skips the first item, the one that is kept, so an empty group or a group of one gives 0.
std::int64_t V5StorageReview::redundantBytes(const std::vector<StorageItem>& group)
{
    std::int64_t bytes = 0;
    for (std::size_t i = 1; i < group.size(); ++i) bytes += group[i].sizeBytes;
    return bytes;
}

QString V5StorageReview::loadingText() const { return u"Relevé du contenu de "_s + title(); }

QString V5StorageReview::emptyTitle() const
{
    return m_in.kind == K::dockerImages ? u"Les images vivent dans Docker"_s : u"Aucun élément listé"_s;
}

QString V5StorageReview::emptyMessage() const
{
    if (m_in.kind == K::dockerImages)
        return u"Docker gère ses images lui-même : elles ne sont pas des fichiers qu’Orvanel peut ouvrir. Le geste "
               u"porte sur ce que Docker déclare inutilisé."_s;
    return u"Le relevé n’a trouvé aucun élément de premier niveau dans ce dossier. Si un chiffre s’affiche malgré "
           u"tout, c’est qu’une partie n’est pas lisible avec vos droits."_s;
}

QString V5StorageReview::fileKindLabel(StorageFileKind kind)
{
    switch (kind) {
    case StorageFileKind::image: return u"Image"_s;
    case StorageFileKind::video: return u"Vidéo"_s;
    case StorageFileKind::audio: return u"Fichier audio"_s;
    case StorageFileKind::document: return u"Document"_s;
    case StorageFileKind::archive: return u"Archive"_s;
    case StorageFileKind::code: return u"Fichier de code"_s;
    case StorageFileKind::application: return u"Application"_s;
    case StorageFileKind::data: return u"Fichier"_s;
    case StorageFileKind::folder: return u"Dossier"_s;
    }
    // Reached only by a value outside the cases above; the switch has no default, so a compiler
    // can warn when a new kind is left out.
    return {};
}

QString V5StorageReview::folderText(const StorageItem& item) const
{
    return homeRelativePath(QString::fromStdString(StorageMoveRule::folderOf(item)), m_home);
}

QString V5StorageReview::rowName(const StorageItem& item) { return lastComponent(item); }

QString V5StorageReview::rowAccessibleName(const StorageItem& item)
{
    return lastComponent(item) + u", "_s + v5StorageSize(item.sizeBytes);
}

QString V5StorageReview::lockTooltip()
{
    return u"Cet élément appartient au système ou à un autre compte : Orvanel ne le déplace pas."_s;
}

QString V5StorageReview::keptLabel() { return u"conservée"_s; }
