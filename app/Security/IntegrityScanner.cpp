#include "Security/IntegrityScanner.h"

#include "Files/FileContents.h"

#include <QDateTime>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace IntegrityScanner {

namespace {

constexpr const char* kClamAVFolder = "var/lib/clamav";
constexpr std::size_t kHeaderSize = 512;

std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < 0) return std::nullopt;
    return value;
}

std::optional<IntegrityScanner::SignatureHeader> headerOfFile(const std::filesystem::path& file)
{
    // The scanner's own account keeps these files: only a plain file is opened, without waiting, and no link.
    const std::unique_ptr<OpenedFile> opened = systemFileContents().open(file);
    if (!opened) return std::nullopt;
    std::string bytes(kHeaderSize, '\0');
    const std::int64_t got = opened->readAt(0, bytes);
    if (got < 0) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(got));
    return IntegrityScanner::parseSignatureHeader(bytes);
}

// The newer of a set's two forms: the downloaded whole (".cvd") or the one kept up to date in place (".cld").
std::optional<IntegrityScanner::SignatureHeader> newestOf(const std::filesystem::path& folder, const char* name)
{
    std::optional<IntegrityScanner::SignatureHeader> newest;
    for (const char* extension : {".cld", ".cvd"}) {
        const auto header = headerOfFile(folder / (std::string(name) + extension));
        if (header && (!newest || header->version > newest->version)) newest = header;
    }
    return newest;
}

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

std::optional<SignatureHeader> parseSignatureHeader(std::string_view bytes)
{
    if (bytes.size() > kHeaderSize) bytes = bytes.substr(0, kHeaderSize);
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0')) bytes.remove_suffix(1);
    constexpr std::string_view kMagic = "ClamAV-VDB:";
    if (!bytes.starts_with(kMagic)) return std::nullopt;
    std::vector<std::string_view> fields;
    for (std::string_view rest = bytes;;) {
        const std::size_t colon = rest.find(':');
        fields.push_back(rest.substr(0, colon));
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    if (fields.size() < 3) return std::nullopt;
    const std::optional<std::int64_t> version = wholeNumber(fields[2]);
    if (!version) return std::nullopt;
    SignatureHeader header{.version = *version, .built = std::nullopt};
    if (fields.size() >= 9)
        if (const std::optional<std::int64_t> seconds = wholeNumber(fields[8]); seconds && *seconds > 0)
            header.built = Date::fromUnix(static_cast<double>(*seconds));
    return header;
}

std::optional<QString> readXProtectVersion() { return readXProtectVersion("/"); }

std::optional<QString> readXProtectVersion(const std::filesystem::path& systemRoot)
{
    const std::filesystem::path folder = systemRoot / kClamAVFolder;
    std::optional<SignatureHeader> header = newestOf(folder, "daily");
    if (!header) header = newestOf(folder, "main");
    if (!header) return std::nullopt;
    QString text = QString::number(header->version);
    if (header->built) {
        const QDateTime when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(header->built->toUnix()));
        text += u" du "_s + QLocale(QLocale::French, QLocale::France).toString(when.date(), u"d MMMM yyyy"_s);
    }
    return text;
}

// No download history of that kind is kept here: an unreadable history, never an empty one.
QuarantineReading readQuarantine(int) { return QuarantineReading{}; }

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
