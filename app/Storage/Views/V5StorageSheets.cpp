/*
 * Turns pending storage actions into the French texts of a confirmation sheet, and words the undo
 * notice. Each sheet gets its subject line from one shared builder, so counts and sizes read alike
 * everywhere. The choice that matters is between a move to the Trash, which can be undone, and a
 * direct deletion, which is marked destructive.
 */
#include "V5StorageSheets.h"

using namespace Qt::StringLiterals;
using K = StorageCategoryKind;

namespace V5StorageSheets {

namespace {
std::int64_t sumOf(const std::vector<StorageItem>& items)
{
    std::int64_t bytes = 0;
    for (const StorageItem& item : items) bytes += item.sizeBytes;
    return bytes;
}

// Singular for 0 and 1, as French grammar wants, and the same threshold as in subject().
QString restorableSentence(std::size_t count)
{
    return count < 2 ? u"Il reste restaurable depuis la Corbeille tant qu’elle n’est pas vidée."_s
                     : u"Ils restent restaurables depuis la Corbeille tant qu’elle n’est pas vidée."_s;
}
}  // namespace

QString subject(std::int64_t count, std::int64_t bytes)
{
    return QString::number(count) + (count >= 2 ? u" éléments"_s : u" élément"_s) + u" · "_s + v5StorageSize(bytes);
}

V5ConfirmationSheet trashConfirmation(const V5StoragePresentation& p)
{
    // An unknown Trash size is shown as a size of 0 bytes, because the subject line always carries
    // a figure.
    return {.title = u"Vider définitivement la Corbeille ?"_s,
            .subject = subject(p.trashItemCount(), p.trashBytes().value_or(0)),
            .consequence = u"C’est le seul geste irréversible de cette page : Orvanel ne pourra pas les restaurer."_s,
            .confirmLabel = u"Vider définitivement"_s,
            .isDestructive = true};
}

V5ConfirmationSheet reviewConfirmation(const V5StoragePendingTrash& pending)
{
    const QString what = subject(std::int64_t(pending.items.size()), sumOf(pending.items));
    // These two kinds are destroyed directly instead of passing through the Trash, so the text
    // must not promise a restore. A new kind that bypasses the Trash has to be added here, or it
    // would get the reassuring sheet below.
    if (pending.kind == K::trash || pending.kind == K::dockerImages)
        return {.title = u"Supprimer définitivement ?"_s,
                .subject = what,
                .consequence = u"Ce geste ne passe PAS par la Corbeille : il détruit directement, et Orvanel ne pourra "
                               u"rien restaurer."_s,
                .confirmLabel = u"Supprimer définitivement"_s,
                .isDestructive = true};
    return {.title = u"Mettre à la Corbeille ?"_s,
            .subject = what,
            .consequence = restorableSentence(pending.items.size()),
            .confirmLabel = u"Mettre à la Corbeille"_s,
            .isDestructive = false};
}

V5ConfirmationSheet browseConfirmation(const V5BrowsePendingTrash& pending)
{
    return {.title = u"Mettre à la Corbeille ?"_s,
            .subject = subject(std::int64_t(pending.items.size()), sumOf(pending.items)),
            .consequence = restorableSentence(pending.items.size()),
            .confirmLabel = u"Mettre à la Corbeille"_s,
            .isDestructive = false};
}

QString incompleteUndoHeadline() { return u"Annulation incomplète"_s; }

QString incompleteUndoDetail(std::int64_t left)
{
    return QString::number(left) +
           (left >= 2 ? u" éléments sont restés dans la Corbeille"_s : u" élément est resté dans la Corbeille"_s);
}

QString undoLabel(std::int64_t secondsRemaining)
{
    return u"Annuler · "_s + QString::number(secondsRemaining) + u" s"_s;
}

std::vector<std::filesystem::path> parentFolders(const std::vector<std::filesystem::path>& locations)
{
    std::vector<std::filesystem::path> folders;
    folders.reserve(locations.size());
    for (const std::filesystem::path& location : locations) {
        std::filesystem::path clean = location;
        // A trailing slash leaves an empty last component, so one parent_path() would only strip
        // the slash: "/a/b/" becomes "/a/b" here, then "/a" on the next line. The root "/" stays
        // "/".
        if (!clean.has_filename() && clean.has_parent_path()) clean = clean.parent_path();  // "/a/b/" lies in "/a"
        // Pushed even when the folder is already listed, which keeps result i matched to location
        // i.
        folders.push_back(clean.parent_path());
    }
    return folders;
}

}  // namespace V5StorageSheets
