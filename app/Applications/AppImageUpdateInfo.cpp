/*
 * Finds the update text inside an AppImage, turns it into the HTTPS address of a zsync control
 * file, and gets the two SHA-1 values to compare. `read` loads the head of the image and hands it
 * to `parse`; that text goes to `controlFileURL`, and the downloaded body to `controlFileSha1`.
 * Both hashes come out as lower-case text, so they compare directly with `fileSha1`. Every failure
 * along the way is an empty optional, with no reason given.
 */
#include "AppImageUpdateInfo.h"

#include "Files/FileContents.h"

#include <QCryptographicHash>
#include <QFile>

#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace AppImageUpdateInfo {

namespace {

// A little-endian unsigned number of `bytes` bytes at `at`; nothing past the end.
std::optional<std::uint64_t> number(std::string_view data, std::uint64_t at, int bytes)
{
    // Offsets come from the file and can be huge, so the room left is computed by subtraction; `at
    // + bytes` could wrap around.
    if (at > data.size() || data.size() - at < static_cast<std::uint64_t>(bytes)) return std::nullopt;
    std::uint64_t value = 0;
    // Goes from the highest byte down: bytes 34 12 give 0x12, then 0x1234. The unsigned cast stops
    // bytes from 0x80 up from being sign-extended.
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data[at + i]);
    return value;
}

std::string_view slice(std::string_view data, std::uint64_t offset, std::uint64_t size)
{
    if (offset > data.size() || data.size() - offset < size) return {};
    return data.substr(offset, size);
}

std::string_view untilNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

std::optional<std::string> parse(std::string_view elf)
{
    // The literal is split because "\x7fE" would read the E as another hex digit. The size test
    // comes before `elf[5]`, where 1 means little-endian.
    if (!elf.starts_with("\x7f"
                         "ELF") ||
        elf.size() < 6 || elf[5] != 1)
        return std::nullopt;
    // Byte 4 is the ELF class: 2 for 64 bits, 1 for 32. It selects the field offsets and widths
    // used below.
    const bool wide = elf[4] == 2;
    if (!wide && elf[4] != 1) return std::nullopt;
    const auto sectionsAt = number(elf, wide ? 0x28 : 0x20, wide ? 8 : 4);
    const auto entrySize = number(elf, wide ? 0x3A : 0x2E, 2);
    const auto count = number(elf, wide ? 0x3C : 0x30, 2);
    const auto namesIndex = number(elf, wide ? 0x3E : 0x32, 2);
    // A count of 0 fails here too, since no index is below it.
    if (!sectionsAt || !entrySize || !count || !namesIndex || *namesIndex >= *count) return std::nullopt;
    struct Section {
        std::uint64_t name = 0, offset = 0, size = 0;
    };
    const auto section = [&](std::uint64_t index) -> std::optional<Section> {
        // With a table at 0x1000 and entries of 64 bytes, entry 3 starts at 0x10C0.
        const std::uint64_t at = *sectionsAt + index * *entrySize;
        const auto name = number(elf, at, 4);
        const auto offset = number(elf, at + (wide ? 0x18 : 0x10), wide ? 8 : 4);
        const auto size = number(elf, at + (wide ? 0x20 : 0x14), wide ? 8 : 4);
        if (!name || !offset || !size) return std::nullopt;
        return Section{*name, *offset, *size};
    };
    const std::optional<Section> names = section(*namesIndex);
    if (!names) return std::nullopt;
    const std::string_view nameTable = slice(elf, names->offset, names->size);
    for (std::uint64_t i = 0; i < *count; ++i) {
        const std::optional<Section> candidate = section(i);
        // An unreadable entry or a name outside the name table is skipped, so later sections still
        // get their turn.
        if (!candidate || candidate->name >= nameTable.size()) continue;
        if (untilNul(nameTable.substr(candidate->name)) != ".upd_info") continue;
        const std::string_view text = untilNul(slice(elf, candidate->offset, candidate->size));
        // The first section of that name decides; one holding only NULs counts as having no
        // information.
        if (text.empty()) return std::nullopt;
        return std::string(text);
    }
    return std::nullopt;
}

std::optional<std::string> read(const std::filesystem::path& image)
{
    // The section table lies at the end of the runtime, well before the image's file system.
    // Read without moving the image's access date, which is its "last used".
    constexpr std::size_t kRuntimeLimit = 4 * 1024 * 1024;
    // Offsets are checked against this head alone, so a section lying past 4 MiB reads as absent.
    const std::optional<std::string> head = headWithoutAccessTime(image, kRuntimeLimit);
    if (!head) return std::nullopt;
    return parse(*head);
}

std::optional<QUrl> controlFileURL(std::string_view information)
{
    const QString text = QString::fromUtf8(information.data(), static_cast<qsizetype>(information.size())).trimmed();
    const QStringList fields = text.split(u'|');
    QString address;
    if (fields.size() == 2 && fields[0] == u"zsync") {
        address = fields[1];
    } else if (fields.size() == 5 && fields[0] == u"gh-releases-zsync") {
        const QString& file = fields[4];
        if (file.contains(u'*') || file.contains(u'/') || fields[1].contains(u'/') || fields[2].contains(u'/'))
            return std::nullopt;
        // The newest release has its own path: "latest" gives releases/latest/download/, a tag
        // v1.2 gives releases/download/v1.2/.
        const QString release =
            fields[3] == u"latest" ? QStringLiteral("latest/download") : QStringLiteral("download/") + fields[3];
        // The four values are filled in by one `arg` call, so a "%1" inside a field is not
        // replaced in turn.
        address = u"https://github.com/%1/%2/releases/%3/%4"_s.arg(fields[1], fields[2], release, file);
    } else {
        return std::nullopt;
    }
    if (!address.startsWith(u"https://")) return std::nullopt;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) return std::nullopt;
    return url;
}

std::optional<std::string> controlFileSha1(QByteArrayView body)
{
    qsizetype start = 0;
    while (start < body.size()) {
        qsizetype end = body.indexOf('\n', start);
        if (end < 0) end = body.size();
        const QByteArrayView line = body.sliced(start, end - start);
        if (line.isEmpty()) break;  // the header ends; the block checksums follow
        if (line.startsWith("SHA-1:")) {
            // Trimming removes the blank after the colon and a carriage return at the line's end.
            const QByteArray value = line.sliced(6).trimmed().toByteArray().toLower();
            if (value.size() != 40) return std::nullopt;
            return value.toStdString();
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> fileSha1(const std::filesystem::path& file)
{
    // The whole image is read: without O_NOATIME (another user's file) it is not read at all.
    // Without waiting, and only a plain file: a FIFO named as the image never holds the check.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOATIME | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // The check is made on the open descriptor, so it concerns the very file that is hashed.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QFile in;
    // Once this succeeds `in` owns the descriptor and closes it on every return; until then it is
    // closed by hand.
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&in) || !in.atEnd()) return std::nullopt;
    return hash.result().toHex().toStdString();
}

}  // namespace AppImageUpdateInfo
