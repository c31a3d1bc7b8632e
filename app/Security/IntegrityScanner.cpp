#include "Security/IntegrityScanner.h"

#include "Bundles/BundleInfo.h"
#include "Database/SqlConnection.h"
#include "Database/SqlError.h"

#include <QUrl>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace IntegrityScanner {

namespace {

constexpr const char* kXProtectLists[] = {
    "/Library/Apple/System/Library/CoreServices/XProtect.bundle/Contents/Info.plist",
    "/System/Library/CoreServices/XProtect.bundle/Contents/Info.plist",
};

// The host part of a URL text as it is spelt there, when the text has an authority ("scheme://...").
QString spelledHost(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0 || !text.mid(colon + 1).startsWith(u"//"_s)) return {};
    QString authority = text.mid(colon + 3);
    for (const QChar stop : {u'/', u'?', u'#'}) {
        const qsizetype at = authority.indexOf(stop);
        if (at >= 0) authority.truncate(at);
    }
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0) authority = authority.mid(at + 1);
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        return close > 0 ? authority.mid(1, close - 1) : QString();
    }
    const qsizetype port = authority.lastIndexOf(u':');
    if (port >= 0) authority.truncate(port);
    return authority;
}

// The source's host, or nothing when the text is not a URL or names no host. QUrl lower-cases host names; the
// host keeps the letters the text gives it, so that only a lower-case "www." is taken for the usual prefix.
std::optional<QString> hostOf(const QString& text)
{
    const QUrl url(text);
    if (!url.isValid()) return std::nullopt;
    const QString host = url.host();
    if (host.isEmpty()) return std::nullopt;
    const QString spelled = spelledHost(text);
    if (spelled.compare(host, Qt::CaseInsensitive) == 0) return spelled;
    return host;
}

QString originDomain(const QuarantineRow& row)
{
    const QString& source = row.originURL.isEmpty() ? row.dataURL : row.originURL;
    if (const auto host = hostOf(source)) return host->startsWith(u"www."_s) ? host->mid(4) : *host;
    return source.isEmpty() ? u"origine inconnue"_s : u"fichier local"_s;
}

std::string selectEvents(int limit)
{
    // A fixed text: the only variable part is our own integer.
    return "SELECT LSQuarantineAgentName, LSQuarantineDataURLString, LSQuarantineOriginURLString, "
           "LSQuarantineTimeStamp\nFROM LSQuarantineEvent ORDER BY LSQuarantineTimeStamp DESC LIMIT " +
           std::to_string(std::max(limit, 1)) + ";";
}

}  // namespace

QString shortestDecimal(double value)
{
    if (std::isnan(value)) return u"nan"_s;
    if (std::isinf(value)) return value > 0 ? u"inf"_s : u"-inf"_s;
    char buffer[400];
    const double magnitude = std::fabs(value);
    // Plain digits from 1e-4 up to 2^53, beyond which whole numbers stop being exact; exponent form outside.
    if (magnitude == 0 || (magnitude >= 1e-4 && magnitude < 9007199254740992.0)) {
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        std::string text(buffer, ec == std::errc() ? end : buffer);
        if (text.find('.') == std::string::npos) text += ".0";
        return QString::fromStdString(text);
    }
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return QString::fromLatin1(buffer, ec == std::errc() ? end - buffer : 0);
}

// This system ships no built-in signature set of that kind: the reading is not available, whatever file a user
// might leave at the other system's place.
std::optional<QString> readXProtectVersion() { return std::nullopt; }

std::optional<QString> readXProtectVersion(const std::filesystem::path& systemRoot)
{
    for (const char* list : kXProtectLists) {
        const auto info = BundleInfo::readList(systemRoot / std::filesystem::path(list).relative_path());
        if (!info) continue;
        if (const auto version = info->string("CFBundleShortVersionString")) return QString::fromStdString(*version);
    }
    return std::nullopt;
}

// No download history of that kind is kept here: an unreadable history, never an empty one.
QuarantineReading readQuarantine(int) { return QuarantineReading{}; }

QuarantineReading readQuarantine(int limit, const std::filesystem::path& home)
{
    const std::filesystem::path database = home / "Library/Preferences/com.apple.LaunchServices.QuarantineEventsV2";
    std::vector<QuarantineRow> rows;
    try {
        // Read-only, no creation, no connection mutex: the connection lives within this call on this thread. No
        // busy wait: a history another program holds locked reads as unreadable now.
        Connection connection = Connection::open(database, OpenMode::readOnly, std::chrono::milliseconds(0));
        Statement statement = connection.prepare(selectEvents(limit));
        try {
            while (statement.step()) {
                QuarantineRow row;
                row.timeStamp = statement.optionalDouble(3);
                row.agentName = QString::fromUtf8(statement.columnText(0));
                row.dataURL = QString::fromUtf8(statement.columnText(1));
                row.originURL = QString::fromUtf8(statement.columnText(2));
                rows.push_back(std::move(row));
            }
        } catch (const DbError&) {
            // A step error or a busy database midway ends the reading; the rows read so far stand.
        }
    } catch (const DbError&) {
        return QuarantineReading{};
    }
    return QuarantineReading{.events = parseQuarantine(rows), .readable = true};
}

std::vector<QuarantineEvent> parseQuarantine(const std::vector<QuarantineRow>& rows)
{
    std::vector<QuarantineEvent> events;
    events.reserve(rows.size());
    for (const QuarantineRow& row : rows) {
        const QString stamp = row.timeStamp ? shortestDecimal(*row.timeStamp) : u"0.0"_s;
        events.push_back(QuarantineEvent{
            .id = row.agentName + u'|' + row.dataURL + u'|' + stamp,
            .agentName = row.agentName.isEmpty() ? u"—"_s : row.agentName,
            .originDomain = originDomain(row),
            .date = row.timeStamp ? std::optional<Date>(Date(*row.timeStamp)) : std::nullopt,
        });
    }
    std::stable_sort(events.begin(), events.end(), [](const QuarantineEvent& a, const QuarantineEvent& b) {
        if (!b.date) return a.date.has_value();
        return a.date && *a.date > *b.date;
    });
    return events;
}

}  // namespace IntegrityScanner
