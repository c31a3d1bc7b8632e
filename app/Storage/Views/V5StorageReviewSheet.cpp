/*
 * Presents a storage review to QML as a flat list model. The rules and the choice (ticks,
 * inspected item, groups) live in m_review, while m_entries holds a copy of its rows and m_locked
 * one flag per entry. update() hands new data to m_review and rebuilds both lists inside a model
 * reset; a tick or an inspection changes m_review first, then refreshRows() tells the view to read
 * again. Ids go out to QML as text and are parsed on the way back. Trash, question and close
 * requests leave as signals, so the receiver does the work.
 */
#include "V5StorageReviewSheet.h"

#include "Design/V5/V5Format.h"
#include "V5StoragePresentation.h"

using namespace Qt::StringLiterals;

// A null clock falls back to the system clock. The clock is kept as a plain pointer and not owned,
// so one passed in must outlive the sheet. An empty reveal is accepted, since revealInspected()
// tests it before the call.
V5StorageReviewSheet::V5StorageReviewSheet(V5StorageReview::Inputs inputs, QString home,
                                           V5StorageReview::WritableProbe probe, const Clock* clock, Reveal reveal,
                                           bool offersAsk, QObject* parent)
    : QAbstractListModel(parent), m_review(std::move(inputs), std::move(home), std::move(probe)),
      m_clock(clock ? clock : &systemClock()), m_reveal(std::move(reveal)), m_offersAsk(offersAsk)
{
    rebuildEntries();
}

void V5StorageReviewSheet::update(std::vector<StorageItem> items, std::vector<std::vector<StorageItem>> groups,
                                  bool isScanning, std::int64_t categoryBytes)
{
    // Both comparisons are taken before m_review.update(): afterwards the items have been moved
    // away and the old inputs and rows are replaced.
    const std::size_t before = m_review.rows().size();
    const bool countChanged = items.size() != m_review.inputs().items.size();
    m_review.update(std::move(items), std::move(groups), isScanning, categoryBytes);
    if (countChanged || before != m_review.rows().size()) {
        // A reset drops the view's delegates and scroll state, so it is kept for a change in the
        // number of items or rows; m_entries may only be replaced between the begin and end calls.
        beginResetModel();
        rebuildEntries();
        endResetModel();
    }
    // Sent even without a reset, because texts and button states can change while the number of
    // rows stays the same.
    emit changed();
}

// Flattens the groups into entries, the first item of each group being the kept one. Groups {A, B}
// and {C, D, E} give five entries with group numbers 0, 0, 1, 1, 1, where A and C are kept.
// Without groups, the plain rows are used with group -1, which data() turns into an empty section.
void V5StorageReviewSheet::rebuildEntries()
{
    m_entries.clear();
    const auto& groups = m_review.shownGroups();
    if (!groups.empty()) {
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (std::size_t i = 0; i < groups[g].size(); ++i) m_entries.push_back({groups[g][i], i == 0, int(g)});
    } else {
        for (const StorageItem& row : m_review.rows()) m_entries.push_back({row, false, -1});
    }
    // Each folder asked once for the whole list.
    const V5StorageReview::Split split = m_review.split();
    // The split lists its locked items by pointer; their ids go into a set so that each entry is
    // matched by a quick lookup.
    std::set<QUuid> locked;
    for (const StorageItem* item : split.locked) locked.insert(item->id);
    // Sized to m_entries each time, because data() uses the same row number for both lists. A kept
    // entry is not marked as locked.
    m_locked.assign(m_entries.size(), false);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_locked[i] = !m_entries[i].isKept && locked.count(m_entries[i].item.id) > 0;
}

void V5StorageReviewSheet::refreshRows()
{
    // With no entries the last row would be -1 and the range invalid, so the signal is skipped.
    // Only the two roles a gesture changes are named, which spares the view from reading names and
    // sizes again.
    if (!m_entries.empty())
        emit dataChanged(index(0), index(int(m_entries.size()) - 1), {IsTickedRole, IsInspectedRole});
    emit changed();
}

int V5StorageReviewSheet::rowCount(const QModelIndex& parent) const
{
    // A flat list has children only under the invalid root index; a valid parent must answer 0, as
    // Qt's model contract asks.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant V5StorageReviewSheet::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_entries.size())) return {};
    const Entry& entry = m_entries[std::size_t(index.row())];
    const StorageItem& item = entry.item;
    switch (role) {
    case IdRole: return item.id.toString(QUuid::WithoutBraces);
    case NameRole: return V5StorageReview::rowName(item);
    case FolderRole: return m_review.folderText(item);
    case SizeRole: return v5StorageSize(item.sizeBytes);
    case PathRole: return QString::fromStdString(item.url.native());
    case IsKeptRole: return entry.isKept;
    case IsLockedRole: return m_locked[std::size_t(index.row())];
    // The tick is read from the selection on each call and not stored in the entry, so
    // refreshRows() needs no rebuild. A kept entry shows no tick whatever the selection holds.
    case IsTickedRole: return !entry.isKept && m_review.selection().count(item.id) > 0;
    case IsInspectedRole: return m_review.inspected() && m_review.inspected()->id == item.id;
    case SectionRole:
        // One text per group, its title and its line apart by a tab: the list's pinned header shows both.
        return entry.group < 0 ? QString()
                               : V5StorageReview::groupTitle(std::size_t(entry.group)) + u'\t' +
                                     V5StorageReview::groupLine(m_review.shownGroups()[std::size_t(entry.group)]);
    case SectionLineRole:
        return entry.group < 0 ? QString()
                               : V5StorageReview::groupLine(m_review.shownGroups()[std::size_t(entry.group)]);
    case AccessibleNameRole: return V5StorageReview::rowAccessibleName(item);
    default: return {};
    }
}

QHash<int, QByteArray> V5StorageReviewSheet::roleNames() const
{
    // Delegates bind to these names, so renaming one here breaks the QML that uses it.
    return {{IdRole, "itemId"},
            {NameRole, "name"},
            {FolderRole, "folder"},
            {SizeRole, "sizeText"},
            {PathRole, "path"},
            {IsKeptRole, "isKept"},
            {IsLockedRole, "isLocked"},
            {IsTickedRole, "isTicked"},
            {IsInspectedRole, "isInspected"},
            {SectionRole, "section"},
            {SectionLineRole, "sectionLine"},
            {AccessibleNameRole, "accessibleName"}};
}

QString V5StorageReviewSheet::inspectedId() const
{
    return m_review.inspected() ? m_review.inspected()->id.toString(QUuid::WithoutBraces) : QString();
}

QString V5StorageReviewSheet::inspectedName() const
{
    return m_review.inspected() ? V5StorageReview::rowName(*m_review.inspected()) : QString();
}

QString V5StorageReviewSheet::inspectedPath() const
{
    return m_review.inspected() ? QString::fromStdString(m_review.inspected()->url.native()) : QString();
}

bool V5StorageReviewSheet::inspectedIsDirectory() const
{
    return m_review.inspected() && m_review.inspected()->isDirectory;
}

// Builds the list in display order. An item with neither date gives three facts (type, size,
// location); one with both gives five. Elapsed times are worked out at the moment of the call,
// against m_clock.
QVariantList V5StorageReviewSheet::inspectedFacts() const
{
    QVariantList facts;
    if (!m_review.inspected()) return facts;
    const StorageItem& item = *m_review.inspected();
    auto fact = [&](const QString& label, const QString& value) {
        facts << QVariantMap{{u"label"_s, label}, {u"value"_s, value}};
    };
    fact(u"Type"_s, V5StorageReview::fileKindLabel(StorageFileKinds::of(item.url, item.isDirectory)));
    fact(u"Taille"_s, v5StorageSize(item.sizeBytes));
    if (item.modifiedDate) fact(u"Modifié"_s, V5Format::elapsed(*item.modifiedDate, m_clock->wallNow()));
    if (item.trashedDate) fact(u"Placé dans la Corbeille"_s, V5Format::elapsed(*item.trashedDate, m_clock->wallNow()));
    fact(u"Emplacement"_s, m_review.folderText(item));
    return facts;
}

namespace {
// QUuid::fromString() gives a null id for text it can't parse, which becomes nullopt here. It
// reads ids without braces, the form data() hands out.
std::optional<QUuid> uuidOf(const QString& text)
{
    const QUuid id = QUuid::fromString(text);
    if (id.isNull()) return std::nullopt;
    return id;
}
}  // namespace

void V5StorageReviewSheet::setTicked(const QString& id, bool ticked)
{
    // Unreadable text leaves the review as it was, but the rows are still announced, so the view
    // goes back to the review's own state.
    if (const auto uuid = uuidOf(id)) m_review.setTicked(*uuid, ticked);
    refreshRows();
}

void V5StorageReviewSheet::selectAll()
{
    m_review.selectAll();
    refreshRows();
}

void V5StorageReviewSheet::selectNone()
{
    m_review.selectNone();
    refreshRows();
}

void V5StorageReviewSheet::inspect(const QString& id)
{
    if (const auto uuid = uuidOf(id)) m_review.inspect(*uuid);
    refreshRows();
}

void V5StorageReviewSheet::revealInspected()
{
    // Calling an empty std::function would throw, hence the second test.
    if (m_review.inspected() && m_reveal) m_reveal(inspectedPath());
}

void V5StorageReviewSheet::requestTrash()
{
    // Checked here as well as through the button's property, so a call made while trashing is
    // disabled sends nothing. The items go out as copies and the model keeps its rows until a
    // later update().
    if (!m_review.trashEnabled()) return;
    const std::vector<StorageItem> items = m_review.chosenItems();
    emit trashRequested(QList<StorageItem>(items.begin(), items.end()));
}

void V5StorageReviewSheet::requestAsk()
{
    if (m_offersAsk) emit askRequested(m_review.askQuestion());
}

void V5StorageReviewSheet::requestClose() { emit closeRequested(); }

// The file kind decides, not the directory flag alone: whatever StorageFileKinds does not class as
// a folder gets the "no preview" text.
QString V5StorageReviewSheet::previewWord(const QString& path, bool isDirectory)
{
    const StorageFileKind kind = StorageFileKinds::of(std::filesystem::path(path.toStdString()), isDirectory);
    return kind == StorageFileKind::folder ? u"Dossier"_s : u"Pas d’aperçu pour ce type"_s;
}

#include "moc_V5StorageReviewSheet.cpp"
