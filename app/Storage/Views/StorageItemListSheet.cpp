/*
 * Turns the item list state into strings, maps and lists that QML can bind to, and forwards the
 * view's actions to that state. After an action such as select or cancelDelete it emits changed,
 * and the view reads the getters again; rows and sections are rebuilt on each call, with nothing
 * cached here. A deletion passes through askDelete, confirmDelete, the removal itself and
 * finishDelete, which brings the result back into the state.
 */
#include "StorageItemListSheet.h"

#include "Design/OrvanelFormat.h"
#include "Storage/StorageBackgroundTasks.h"

#include <QPointer>
#include <QVariantMap>

using namespace StorageItemList;

namespace {
std::optional<QUuid> parseId(const QString& id)
{
    // QUuid gives a null value for text it cannot parse. Turning that into nullopt lets select
    // clear the selection and askDelete ignore the call.
    const QUuid parsed(id);
    if (parsed.isNull()) return std::nullopt;
    return parsed;
}

// The keys shared by the regular rows and the duplicate entries. The id is written without braces,
// as selectedId writes it, so the view can compare the two as plain text.
QVariantMap entryMap(const StorageItem& item)
{
    return {
        {"id", item.id.toString(QUuid::WithoutBraces)},
        {"path", QString::fromStdString(item.url.string())},
        {"name", fileName(item)},
        {"folder", folderPath(item)},
        {"icon", item.isDirectory ? QStringLiteral("folder.fill") : fileIcon(item.url)},
        {"isFolder", item.isDirectory},
        {"sizeText", OrvanelFormat::bytes(item.sizeBytes)},
    };
}
}  // namespace

// m_state is built from m_setup.category, after setup has been moved into m_setup. This relies on
// m_setup being declared before m_state in the class.
StorageItemListSheet::StorageItemListSheet(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_state(m_setup.category)
{}

StorageItemListSheet::~StorageItemListSheet() = default;

QString StorageItemListSheet::title() const { return displayName(m_state.category().kind); }

QString StorageItemListSheet::note() const
{
    return m_state.category().kind == StorageCategoryKind::largeFiles
               ? QStringLiteral("50 fichiers les plus lourds · seuil 100 Mo")
               : QString();
}

bool StorageItemListSheet::isDuplicates() const { return m_state.category().kind == StorageCategoryKind::duplicates; }

QStringList StorageItemListSheet::sortLabels() const
{
    // The position of a label is the integer value of its SortOrder, which is what the sortOrder
    // property carries: size 0, date 1, name 2.
    return {label(SortOrder::size), label(SortOrder::date), label(SortOrder::name)};
}

QVariantList StorageItemListSheet::sections() const
{
    QVariantList result;
    const auto& groups = m_state.category().duplicateGroups;
    const auto made = duplicateSections(groups);
    // Sections and groups are walked by the same index, as are badges and copies.
    // duplicateSections must therefore return one section per group in the same order, with one
    // badge per copy.
    for (std::size_t g = 0; g < made.size(); ++g) {
        QVariantList entries;
        for (std::size_t i = 0; i < groups[g].size(); ++i) {
            QVariantMap entry = entryMap(groups[g][i]);
            entry.insert("badge", made[g].badges[i]);
            entry.insert("original", i == 0);
            entries.push_back(entry);
        }
        result.push_back(QVariantMap{
            {"countText", made[g].countText}, {"recoverableText", made[g].recoverableText}, {"entries", entries}});
    }
    return result;
}

QString StorageItemListSheet::totalText() const { return OrvanelFormat::bytes(m_state.localSize()); }

void StorageItemListSheet::setSortOrder(int order)
{
    // The range check comes before the cast, so only 0 to 2 become a SortOrder; name has to stay
    // the last enumerator. An unchanged order returns without emitting, which spares the view a
    // rebuild of its rows.
    if (order < 0 || order > int(SortOrder::name) || order == sortOrder()) return;
    m_state.setSortOrder(SortOrder(order));
    emit changed();
}

QVariantList StorageItemListSheet::rows() const
{
    QVariantList result;
    // Read once, so that all rows measure their relative date from the same instant.
    const Date now = m_setup.clock->wallNow();
    for (const StorageItem& item : m_state.sortedLocalItems()) {
        QVariantMap row = entryMap(item);
        row.insert("dateText", dateColumn(m_state.category().kind, item, now).value_or(QString()));
        row.insert("deleteLabel", QStringLiteral("Supprimer ") + fileName(item));
        result.push_back(row);
    }
    return result;
}

QString StorageItemListSheet::selectedId() const
{
    const auto& id = m_state.selectedItemID();
    return id ? id->toString(QUuid::WithoutBraces) : QString();
}

QString StorageItemListSheet::previewPath() const
{
    const auto& url = m_state.previewURL();
    return url ? QString::fromStdString(url->string()) : QString();
}

QString StorageItemListSheet::previewName() const
{
    const auto& url = m_state.previewURL();
    return url ? QString::fromStdString(url->filename().string()) : QString();
}

QString StorageItemListSheet::previewIcon() const
{
    const auto& url = m_state.previewURL();
    return url ? fileIcon(*url) : QString();
}

V5BrowseNodeValue StorageItemListSheet::previewNode() const
{
    const auto& url = m_state.previewURL();
    if (!url) return {};
    V5BrowseNode node{.name = QString::fromStdString(url->filename().string()),
                      .path = QString::fromStdString(url->string())};
    // The preview state holds only a path, so size and date come from the local item with the same
    // path. Without a match the node keeps 0 bytes and no date.
    for (const StorageItem& item : m_state.localItems()) {
        if (item.url != *url) continue;
        node.bytes = item.sizeBytes;
        node.modified = item.modifiedDate;
    }
    return V5BrowseNodeValue{node};
}

QString StorageItemListSheet::deleteMessage() const
{
    const auto& item = m_state.itemToDelete();
    return item ? StorageItemList::deleteMessage(*item) : QString();
}

void StorageItemListSheet::select(const QString& id)
{
    m_state.select(parseId(id));
    emit changed();
}

bool StorageItemListSheet::pressSpace()
{
    const bool handled = m_state.pressSpace();
    if (handled) emit changed();
    return handled;
}

void StorageItemListSheet::closePreview()
{
    m_state.previewClosed();
    emit changed();
}

void StorageItemListSheet::askDelete(const QString& id)
{
    // An unreadable id leaves the state as it was; changed is emitted all the same.
    if (const auto parsed = parseId(id)) m_state.askDelete(*parsed);
    emit changed();
}

void StorageItemListSheet::cancelDelete()
{
    m_state.cancelDelete();
    emit changed();
}

void StorageItemListSheet::confirmDelete()
{
    std::optional<StorageItem> item = m_state.confirmDelete();
    // Emitted before the removal starts, so the view can already show what confirmDelete changed,
    // even when the removal takes long.
    emit changed();
    if (!item) return;
    // The removal may outlast the sheet. The QPointer becomes null when the sheet is destroyed,
    // and the result is then dropped. Only the id is captured, as finishDelete needs nothing else
    // from the item.
    auto finish = [self = QPointer(this), id = item->id](const Removal& removal) {
        if (!self) return;
        self->m_state.finishDelete(id, removal);
        emit self->changed();
    };
    // A supplied removal runs right here: its result is in the state before confirmDelete returns.
    if (m_setup.remove) {
        finish(m_setup.remove(*item));
        return;
    }
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated, [item = *item] { return removeListed(item); },
        std::move(finish));
}

void StorageItemListSheet::reveal(const QString& path) const
{
    if (m_setup.reveal && !path.isEmpty()) m_setup.reveal(path);
}

void StorageItemListSheet::dismissed() { m_state.dismissed(m_setup.onDismissWithChanges); }
