/*
 * Picks a picture by trying icon names from specific to general against the given theme.
 * Directories are settled first; a .desktop file tries its own Icon, and if that yields no picture
 * it goes on to the MIME type like other files. Lookups ask for kPictureSize, and the result is a
 * path, not a decoded image.
 */
#include "WorkspaceIcons.h"

#include "Desktop/DesktopEntry.h"
#include "Files/FileContents.h"

#include <QMimeDatabase>

#include <system_error>

namespace WorkspaceIcons {

std::optional<std::filesystem::path> named(const QString& icon, const IconTheme& theme)
{
    return theme.lookup(icon, kPictureSize);
}

std::optional<std::filesystem::path> forPath(const std::filesystem::path& path, const IconTheme& theme)
{
    std::error_code error;
    // Follows symbolic links: a link to a folder gets the folder icon, and a dangling link gives
    // nullopt.
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return std::nullopt;
    if (std::filesystem::is_directory(status)) {
        for (const char* name : {"folder", "inode-directory"})
            if (auto file = theme.lookup(QString::fromLatin1(name), kPictureSize)) return file;
        return std::nullopt;
    }
    if (path.extension() == ".desktop") {
        if (const auto entry = DesktopEntryFile::read(path))
            if (const auto icon = entry->string("Icon"); icon && !icon->isEmpty())
                if (auto file = named(*icon, theme)) return file;
    }
    // Qt's own look at the contents would open the file and make "last used" today: read its head untouched, or
    // go by its name.
    static thread_local const QMimeDatabase database;
    const QString name = QString::fromStdString(path.string());
    const std::optional<std::string> head = headWithoutAccessTime(path, 4096);
    // MatchExtension keeps Qt from opening the file when its head could not be read.
    const QMimeType type =
        head ? database.mimeTypeForFileNameAndData(name, QByteArray(head->data(), static_cast<qsizetype>(head->size())))
             : database.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    for (const QString& name : {type.iconName(), type.genericIconName(), QStringLiteral("text-x-generic")})
        if (auto file = theme.lookup(name, kPictureSize)) return file;
    return std::nullopt;
}

}  // namespace WorkspaceIcons
