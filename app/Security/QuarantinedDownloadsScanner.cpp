/*
 * Lists the visible regular files lying directly in the given folders that carry a download mark
 * in an extended attribute. For each file scan() gets the text from quarantineValue() and has
 * parseQuarantineAttr() decide whether it is a mark, then sorts and cuts the list. marksReadable()
 * tells whether the folders could hold marks at all, so that an empty list can be told from a
 * blind one. The overloads without a reader pass the system's own.
 */
#include "Security/QuarantinedDownloadsScanner.h"

#include "Files/ExtendedAttributes.h"
#include "Files/FileMetadata.h"

#include <QStringDecoder>

#include <algorithm>
#include <system_error>

using namespace Qt::StringLiterals;

namespace QuarantinedDownloadsScanner {

namespace {

// Spaces (any Unicode space separator) and tabs.
bool isSpaceOrTab(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

// Needed beside isSpaceOrTab(), since the line and paragraph separators belong to Unicode
// categories of their own and the others are control characters.
bool isLineEnd(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// begin and end bound a half-open range: " ab\n" ends with begin 1 and end 3, giving "ab". Text
// made only of dropped characters leaves both equal and gives an empty string.
template <class Predicate> QString trimmed(const QString& text, Predicate drop)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && drop(text.at(begin))) ++begin;
    while (end > begin && drop(text.at(end - 1))) --end;
    return text.mid(begin, end - begin);
}

}  // namespace

QuarantineMark parseQuarantineAttr(const QString& value)
{
    const QString kept = trimmed(value, [](QChar c) { return isSpaceOrTab(c) || isLineEnd(c); });
    if (kept.isEmpty()) return {};
    return QuarantineMark{.agent = kept, .hasMark = true};
}

std::optional<QString> quarantineValue(const std::filesystem::path& path)
{
    return quarantineValue(path, systemExtendedAttributeReader());
}

std::optional<QString> quarantineValue(const std::filesystem::path& path, const ExtendedAttributeReader& attributes)
{
    // The order is the preference: the second attribute is read only when the first is absent,
    // empty or not valid UTF-8.
    for (const char* name : {kAttributeName, kReferrerAttributeName}) {
        const std::optional<std::string> bytes = attributes.read(path, name);
        if (!bytes || bytes->empty()) continue;
        // A fresh decoder for each attribute keeps an error in the first from condemning the
        // second. Stateless makes a sequence cut off at the end count as an error instead of
        // waiting for more bytes.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // The type must be spelled out: the decoder returns a lazy result that converts on
        // becoming a QString, and hasError() is meaningful only after that.
        QString text = decoder(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())));
        if (!decoder.hasError()) return text;
    }
    return std::nullopt;
}

bool marksReadable(const std::vector<std::filesystem::path>& roots)
{
    return marksReadable(roots, systemExtendedAttributeReader());
}

// One folder that keeps attributes is enough for true. With no existing folder the answer is also
// true, since no mark could have been missed; false means folders exist but none keeps attributes.
bool marksReadable(const std::vector<std::filesystem::path>& roots, const ExtendedAttributeReader& attributes)
{
    bool anyFolder = false;
    for (const std::filesystem::path& root : roots) {
        std::error_code error;
        if (!std::filesystem::is_directory(root, error)) continue;
        anyFolder = true;
        if (attributes.keepsUserAttributes(root)) return true;
    }
    return !anyFolder;
}

QuarantineSweep scan(const std::vector<std::filesystem::path>& roots, int limit)
{
    return scan(roots, limit, systemExtendedAttributeReader());
}

QuarantineSweep scan(const std::vector<std::filesystem::path>& roots, int limit,
                     const ExtendedAttributeReader& attributes)
{
    std::vector<QuarantinedFile> found;
    std::vector<FolderEntry> entries;
    for (const std::filesystem::path& root : roots) {
        std::error_code error;
        if (!std::filesystem::is_directory(root, error)) continue;  // follows a linked folder, as a user expects
        if (!attributes.keepsUserAttributes(root)) continue;
        // The trailing separator lets a root that is a link to a folder be listed; its entries are not followed.
        if (!readFolderEntries(root / "", entries)) continue;
        for (const FolderEntry& entry : entries) {
            if (isHiddenName(entry.name)) continue;
            if (!entry.metadata || !entry.metadata->isRegularFile) continue;  // folders, bundles and links
            const std::filesystem::path path = root / entry.name;
            const auto value = quarantineValue(path, attributes);
            if (!value) continue;
            const QuarantineMark mark = parseQuarantineAttr(*value);
            if (!mark.hasMark) continue;
            const QString fullPath = QString::fromStdString(path.string());
            found.push_back(QuarantinedFile{
                .id = fullPath,
                .name = QString::fromStdString(entry.name),
                .path = fullPath,
                .agentName = mark.agent.isEmpty() ? u"—"_s : mark.agent,
                .date = entry.metadata->modified,
                .sizeBytes = entry.metadata->logicalBytes,
                .identity = entry.metadata->identity,
            });
        }
    }
    // Newest first, undated files last. Two undated files compare as equal, as do equal dates, so
    // they stay in the order they were found.
    std::stable_sort(found.begin(), found.end(), [](const QuarantinedFile& a, const QuarantinedFile& b) {
        if (!b.date) return a.date.has_value();
        return a.date && *a.date > *b.date;
    });
    QuarantineSweep sweep;
    sweep.readable = marksReadable(roots, attributes);
    // Counted before the cut: 120 marked files with a limit of 50 give a total of 120 and 50
    // files.
    sweep.total = static_cast<int>(found.size());
    // A negative limit is raised to 0 before the cast, which would otherwise turn -1 into a huge
    // number and keep everything.
    const std::size_t kept = std::min(found.size(), static_cast<std::size_t>(std::max(limit, 0)));
    sweep.files.assign(std::make_move_iterator(found.begin()), std::make_move_iterator(found.begin() + kept));
    return sweep;
}

}  // namespace QuarantinedDownloadsScanner
