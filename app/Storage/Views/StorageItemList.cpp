/*
 * Sorts and words the rows of one storage category, removes a listed entry from disk, and keeps
 * the state of the list while it is open. State works on its own copy of the items, so the
 * category it was built from keeps its full list. A deletion goes through askDelete(), then
 * confirmDelete(), which hands the item out; the removal itself happens outside State, and its
 * result must come back through finishDelete(). dismissed() ends the sequence and reports whether
 * the storage needs measuring again.
 */
#include "StorageItemList.h"

#include "FailureText.h"
#include "Design/OrvanelFormat.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace fs = std::filesystem;

namespace StorageItemList {

QString label(SortOrder order)
{
    switch (order) {
    case SortOrder::size: return QStringLiteral("Taille");
    case SortOrder::date: return QStringLiteral("Date");
    case SortOrder::name: return QStringLiteral("Nom");
    }
    return {};
}

// Compares by code point after composing accents, so "é" typed as one character or as two is the
// same name. The order is case-sensitive and knows no locale: "Zoo" comes before "abc". UCS-4
// matters for characters beyond U+FFFF, whose UTF-16 surrogates would sort before U+E000.
bool nameBefore(const QString& a, const QString& b)
{
    const QList<uint> left = a.normalized(QString::NormalizationForm_C).toUcs4();
    const QList<uint> right = b.normalized(QString::NormalizationForm_C).toUcs4();
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

QString fileName(const StorageItem& item) { return QString::fromStdString(item.url.filename().string()); }

QString folderPath(const StorageItem& item) { return QString::fromStdString(item.url.parent_path().string()); }

// Sorts a copy, stably, so equal items keep the order they came in.
std::vector<StorageItem> sorted(const std::vector<StorageItem>& items, SortOrder order)
{
    std::vector<StorageItem> result = items;
    switch (order) {
    case SortOrder::size:
        std::stable_sort(result.begin(), result.end(),
                         [](const StorageItem& a, const StorageItem& b) { return a.sizeBytes > b.sizeBytes; });
        break;
    case SortOrder::date:
        // An undated item counts as the distant past.
        std::stable_sort(result.begin(), result.end(), [](const StorageItem& a, const StorageItem& b) {
            // Two undated items must compare as equal, hence false when neither has a date;
            // answering true both ways would break the ordering std::stable_sort requires.
            if (!b.modifiedDate) return a.modifiedDate.has_value();
            return a.modifiedDate && *a.modifiedDate > *b.modifiedDate;
        });
        break;
    case SortOrder::name: {
        std::vector<std::pair<QString, StorageItem>> keyed;
        keyed.reserve(result.size());
        // Names are computed once per item instead of at each comparison. std::move is just a cast
        // here: the item is moved inside emplace_back, after fileName() has read it.
        for (auto& item : result) keyed.emplace_back(fileName(item), std::move(item));
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return nameBefore(a.first, b.first); });
        result.clear();
        for (auto& [name, item] : keyed) result.push_back(std::move(item));
        break;
    }
    }
    return result;
}

bool isDeletable(StorageCategoryKind kind)
{
    return kind == StorageCategoryKind::downloads || kind == StorageCategoryKind::largeFiles;
}

QString fileIcon(const fs::path& path)
{
    struct Row {
        std::initializer_list<const char*> extensions;
        const char* symbol;
    };
    // This system's packages and images sit beside the other platform's.
    static const Row table[] = {
        {{"mp4", "mov", "avi", "mkv", "m4v"}, "play.rectangle.fill"},
        {{"mp3", "aac", "m4a", "wav", "flac", "ogg"}, "music.note"},
        {{"jpg", "jpeg", "png", "gif", "heic", "webp", "tiff"}, "photo.fill"},
        {{"pdf"}, "doc.richtext.fill"},
        {{"zip", "gz", "tar", "rar", "7z", "dmg", "pkg", "deb", "iso"}, "archivebox.fill"},
        {{"app", "appimage"}, "app.fill"},
    };
    const QString extension = QString::fromStdString(path.filename().string()).section(u'.', -1).toLower();
    // Without a dot, section() returns the whole name, so a file called "zip" would pass for an
    // archive. Requiring the dot past position 0 also rules out hidden files such as ".zip". For
    // "a.tar.gz" the extension is "gz".
    const bool hasExtension = QString::fromStdString(path.filename().string()).lastIndexOf(u'.') > 0;
    if (hasExtension) {
        for (const Row& row : table) {
            for (const char* candidate : row.extensions) {
                if (extension == QLatin1String(candidate)) return QString::fromLatin1(row.symbol);
            }
        }
    }
    return QStringLiteral("doc.fill");
}

// Counts elapsed periods of 24 hours, not calendar days: 23 hours ago is "aujourd'hui" even across
// midnight, and so is a date in the future. Months are 30 days and years 365, rounded down: 45
// days give 1 mois, 364 give 12 mois, 729 give 1 an and 730 give 2 ans.
QString relativeDate(Date date, Date now)
{
    const double seconds = now.secondsSinceReference() - date.secondsSinceReference();
    const auto days = static_cast<long long>(std::trunc(seconds / 86'400.0));
    if (days <= 0) return QStringLiteral("aujourd'hui");
    if (days == 1) return QStringLiteral("hier");
    if (days < 30) return QStringLiteral("il y a %1 j").arg(days);
    if (days < 365) return QStringLiteral("il y a %1 mois").arg(days / 30);
    return QStringLiteral("il y a %1 an%2").arg(days / 365).arg(days >= 730 ? QStringLiteral("s") : QString());
}

std::optional<QString> dateColumn(StorageCategoryKind kind, const StorageItem& item, Date now)
{
    if (kind != StorageCategoryKind::downloads || !item.modifiedDate) return std::nullopt;
    return relativeDate(*item.modifiedDate, now);
}

std::vector<DuplicateSection> duplicateSections(const std::vector<std::vector<StorageItem>>& groups)
{
    std::vector<DuplicateSection> sections;
    for (const auto& group : groups) {
        DuplicateSection section;
        section.count = static_cast<int>(group.size());
        // Starts at 1 because the first copy is the one to keep: three copies of 10 MB make 20 MB
        // recoverable. An empty group adds nothing and gets no badge.
        for (std::size_t i = 1; i < group.size(); ++i) section.recoverableBytes += group[i].sizeBytes;
        section.countText = QStringLiteral("%1 copies identiques").arg(section.count);
        section.recoverableText =
            QStringLiteral("→ %1 récupérables").arg(OrvanelFormat::bytes(section.recoverableBytes));
        for (std::size_t i = 0; i < group.size(); ++i)
            section.badges.push_back(i == 0 ? QStringLiteral("Original") : QStringLiteral("Doublon"));
        sections.push_back(std::move(section));
    }
    return sections;
}

QString deleteMessage(const StorageItem& item)
{
    return OrvanelFormat::bytes(item.sizeBytes) +
           (item.isDirectory
                ? QStringLiteral(" · Ce dossier et tout son contenu seront supprimés définitivement.")
                : QStringLiteral(" · Ce fichier sera supprimé définitivement. Cette action ne peut pas être annulée."));
}

// The listing may be older than the disk, so the entry's type is checked again before removal; a
// folder that replaced a listed file would otherwise go with all its contents. An entry that is
// missing or cannot be read is passed on to the removal, whose outcome then tells what happened.
Removal removeListed(const StorageItem& item)
{
    std::error_code error;
    const fs::file_status entry = fs::symlink_status(item.url, error);
    if (!error && fs::exists(entry)) {
        // A link is judged by what it points at, and goes as a link.
        bool isFolder = fs::is_directory(entry);
        // A link whose target is missing counts as a file, since status() does not report a
        // directory for it.
        if (fs::is_symlink(entry)) isFolder = fs::is_directory(fs::status(item.url, error));
        if (isFolder != item.isDirectory) {
            Removal refused{.refused = true, .outcome = {}};
            // finishDelete() takes its failure text from the first leftover, so the refusal is
            // worded here.
            refused.outcome.leftovers.push_back({item.url, item.isDirectory
                                                               ? QStringLiteral("Ce n'est plus un dossier.")
                                                               : QStringLiteral("C'est désormais un dossier.")});
            return refused;
        }
    }
    return Removal{.refused = false, .outcome = StorageDirectRemoval::remove(item.url)};
}

// m_localItems copies from the member, as the parameter has already been moved from; m_category
// must stay declared before it.
State::State(StorageCategory category) : m_category(std::move(category)), m_localItems(m_category.items) {}

std::int64_t State::localSize() const
{
    std::int64_t total = 0;
    for (const auto& item : m_localItems) total += item.sizeBytes;
    return total;
}

bool State::showsSortPicker() const
{
    return !m_localItems.empty() && m_category.kind != StorageCategoryKind::duplicates;
}

// The pointer leads into m_localItems and is good until that list changes. Null stands for no id
// as well as for an id no longer listed.
const StorageItem* State::find(const std::optional<QUuid>& id) const
{
    if (!id) return nullptr;
    const auto it =
        std::find_if(m_localItems.begin(), m_localItems.end(), [&](const StorageItem& item) { return item.id == *id; });
    return it == m_localItems.end() ? nullptr : &*it;
}

void State::select(std::optional<QUuid> id)
{
    if (id == m_selected) return;
    m_selected = id;
    // An open preview follows the selection, closing on a folder or on no item; a closed one is
    // not opened by selecting.
    if (!m_previewURL) return;
    const StorageItem* item = find(m_selected);
    if (item && !item->isDirectory)
        m_previewURL = item->url;
    else
        m_previewURL.reset();
}

// Toggles the preview of the selected file. False means there was nothing to preview, so the
// caller can tell the key was not used.
bool State::pressSpace()
{
    const StorageItem* item = find(m_selected);
    if (!item || item->isDirectory) return false;
    if (m_previewURL)
        m_previewURL.reset();
    else
        m_previewURL = item->url;
    return true;
}

void State::askDelete(const QUuid& id)
{
    const StorageItem* item = find(id);
    // One deletion at a time: while m_deleting is set, new requests are ignored.
    if (!item || !isDeletable() || m_deleting) return;
    // A copy, so the question keeps its item whatever happens to the list meanwhile.
    m_itemToDelete = *item;
    m_showDeleteAlert = true;
}

void State::cancelDelete()
{
    m_itemToDelete.reset();
    m_showDeleteAlert = false;
}

// Hands the item to the caller and marks it as being deleted. finishDelete() must follow with the
// same id, even after a failure, or m_deleting stays set and askDelete() refuses from then on.
std::optional<StorageItem> State::confirmDelete()
{
    if (!showDeleteAlert() || m_deleting) return std::nullopt;
    std::optional<StorageItem> item = std::move(m_itemToDelete);
    // Moving out of an optional leaves it engaged, so it has to be emptied explicitly.
    m_itemToDelete.reset();
    m_showDeleteAlert = false;
    m_deleting = item->id;
    return item;
}

void State::finishDelete(const QUuid& id, const Removal& removal)
{
    if (m_deleting == id) m_deleting.reset();
    // Set before the failure check: a folder removed in part has already changed the disk, though
    // its row stays.
    if (removal.outcome.removedAny) m_hasChanges = true;
    if (!removal.gone()) {
        // The row stays with the system's reason: what is still on disk is still listed.
        m_failure = removal.outcome.leftovers.empty() ? QString() : removal.outcome.leftovers.front().reason;
        return;
    }
    m_failure.clear();
    std::erase_if(m_localItems, [&](const StorageItem& item) { return item.id == id; });
    // The selection and its preview must not outlive the row they refer to.
    if (m_selected == id) {
        m_selected.reset();
        m_previewURL.reset();
    }
    m_hasChanges = true;
}

void State::dismissed(const std::function<void()>& onDismissWithChanges)
{
    // The callback runs at most once, even if closing is signalled several times.
    if (m_dismissed) return;
    m_dismissed = true;
    // A removal still running may take the entry: measure again all the same.
    if ((m_hasChanges || m_deleting) && onDismissWithChanges) onDismissWithChanges();
}

}  // namespace StorageItemList
