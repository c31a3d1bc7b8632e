#include "Trash/FreedesktopTrash.h"

#include <QDateTime>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// Mount points in the mount table escape space, tab, newline and backslash as three octal digits.
std::string unescapeMountPoint(const std::string& field)
{
    std::string result;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
                result.push_back(static_cast<char>(std::stoi(digits, nullptr, 8)));
                i += 3;
                continue;
            }
        }
        result.push_back(field[i]);
    }
    return result;
}

// %XX with two hex digits is one byte; anything else stays as written.
std::string percentDecoded(const std::string& text)
{
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            result.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

// Qt 6.4 writes Path= without percent-encoding it, so a name holding "%41" would read back as "A": the info file
// is written again with the path encoded, keeping Qt's deletion date. A failure leaves Qt's file as it was.
void rewriteInfo(const fs::path& inTrash, const fs::path& original)
{
    const fs::path info = FreedesktopTrash::infoFileFor(inTrash);
    std::string dateLine;
    {
        std::ifstream in(info);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("DeletionDate=", 0) == 0) dateLine = line;
        }
    }
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromStdString(original.string()), "/");
    const fs::path temporary = info.parent_path() / ("." + info.filename().string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "[Trash Info]\nPath=" << encoded.toStdString() << "\n";
        if (!dateLine.empty()) out << dateLine << "\n";
        if (!out.flush()) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return;
        }
    }
    std::error_code error;
    fs::rename(temporary, info, error);
    if (error) fs::remove(temporary, error);
}

bool isRealFolder(const fs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

FreedesktopTrash::FreedesktopTrash(fs::path homeTrash, fs::path mountsFile, uid_t userId)
    : m_homeTrash(std::move(homeTrash)), m_mountsFile(std::move(mountsFile)), m_userId(userId)
{}

FreedesktopTrash FreedesktopTrash::forUser()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return FreedesktopTrash(fs::path(data.toStdString()) / "Trash", "/proc/self/mounts", ::getuid());
}

std::vector<fs::path> FreedesktopTrash::folders() const
{
    std::vector<fs::path> result = {m_homeTrash};
    std::ifstream mounts(m_mountsFile);
    const std::string name = ".Trash-" + std::to_string(m_userId);
    for (std::string line; std::getline(mounts, line);) {
        const std::size_t first = line.find(' ');
        if (first == std::string::npos) continue;
        const std::size_t second = line.find(' ', first + 1);
        const fs::path mountPoint = unescapeMountPoint(line.substr(first + 1, second - first - 1));
        const fs::path folder = mountPoint / name;
        if (folder == m_homeTrash || !isRealFolder(folder)) continue;
        if (std::find(result.begin(), result.end(), folder) == result.end()) result.push_back(folder);
    }
    return result;
}

std::vector<fs::path> FreedesktopTrash::filesFolders() const
{
    std::vector<fs::path> result;
    for (const fs::path& folder : folders()) result.push_back(folder / "files");
    return result;
}

std::optional<fs::path> FreedesktopTrash::moveToTrash(const fs::path& item) const
{
    // Qt writes the .trashinfo first, picks a free name, and uses the volume's own Trash for another volume.
    QString pathInTrash;
    const fs::path original = fs::absolute(item).lexically_normal();
    if (!QFile::moveToTrash(QString::fromStdString(original.string()), &pathInTrash) || pathInTrash.isEmpty())
        return std::nullopt;
    const fs::path inTrash(pathInTrash.toStdString());
    rewriteInfo(inTrash, original);
    return inTrash;
}

bool FreedesktopTrash::restore(const fs::path& inTrash, const fs::path& original)
{
    std::error_code ignored;
    fs::create_directories(original.parent_path(), ignored);
    // RENAME_NOREPLACE: something that appeared at the former place since the move is never overwritten.
    if (::renameat2(AT_FDCWD, inTrash.c_str(), AT_FDCWD, original.c_str(), RENAME_NOREPLACE) != 0) return false;
    fs::remove(infoFileFor(inTrash), ignored);
    return true;
}

bool FreedesktopTrash::deletePermanently(const fs::path& entry)
{
    const fs::path normal = entry.lexically_normal();
    if (!normal.has_filename() || normal.filename() == "." || normal.filename() == "..") return false;
    if (normal.parent_path().filename() != "files") return false;
    struct stat info {};
    if (::lstat(normal.c_str(), &info) != 0) return false;
    std::error_code error;
    // remove_all never enters a symbolic link: a link, here or below, goes as a link.
    fs::remove_all(normal, error);
    if (error) return false;
    std::error_code ignored;
    fs::remove(infoFileFor(normal), ignored);
    return true;
}

fs::path FreedesktopTrash::infoFileFor(const fs::path& inTrash)
{
    const fs::path normal = inTrash.lexically_normal();
    return normal.parent_path().parent_path() / "info" / (normal.filename().string() + ".trashinfo");
}

std::optional<TrashInfo> FreedesktopTrash::readTrashInfo(const fs::path& infoFile)
{
    std::ifstream in(infoFile);
    if (!in) return std::nullopt;
    bool inGroup = false;
    std::optional<std::string> path;
    std::optional<std::string> date;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inGroup = line == "[Trash Info]";
            continue;
        }
        if (!inGroup) continue;
        if (line.rfind("Path=", 0) == 0 && !path) path = line.substr(5);
        if (line.rfind("DeletionDate=", 0) == 0 && !date) date = line.substr(13);
    }
    if (!path || path->empty()) return std::nullopt;
    // The path is percent-encoded as a URL path is.
    fs::path original(percentDecoded(*path));
    if (original.is_relative()) original = infoFile.parent_path().parent_path().parent_path() / original;
    TrashInfo info{.originalPath = original.lexically_normal()};
    if (date) {
        // Local time, without a zone, as the freedesktop format writes it.
        const QDateTime when = QDateTime::fromString(QString::fromStdString(*date), Qt::ISODate);
        if (when.isValid()) info.deletionDate = Date::fromUnix(static_cast<double>(when.toSecsSinceEpoch()));
    }
    return info;
}
