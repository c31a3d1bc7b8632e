/*
 * Collects what can redirect or watch the user's traffic: the DNS servers in use, the hosts file's
 * overrides and the installed browser extensions. scan() gathers all three for a set of places;
 * the parsers take plain text, and the extension search takes a home folder, so each can be run on
 * made-up input. File contents come in through size-limited readers that give nothing on failure,
 * and callers then go on with empty text or the next candidate. No state is kept between calls.
 */
#include "Security/SecurityVectorsScanner.h"

#include "Files/FileContents.h"
#include "Protections/ProtectionServices.h"
#include "System/PlatformFacts.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cstddef>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// A carriage return followed by a line feed counts as two newlines; lines() drops the empty piece
// between them.
bool isNewline(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
    }
}

// Lines at any newline character, the empty ones left out.
QStringList lines(const QString& text)
{
    QStringList out;
    qsizetype from = 0;
    // Runs one step past the end so that a last line without a newline is still added. For
    // "a\n\nb", index 1 yields "a", index 2 yields nothing, and index 4, the end, yields "b".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isNewline(text[i])) continue;
        if (i > from) out.append(text.mid(from, i - from));
        from = i + 1;
    }
    return out;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Strips spaces and tabs only, unlike QString::trimmed(), which removes all whitespace.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

// A run of blanks counts as one separator, so no field is ever empty and callers can index fields
// by position.
QStringList blankSeparatedFields(const QString& line)
{
    QStringList fields;
    QString field;
    for (const QChar c : line) {
        if (!isBlank(c)) {
            field.append(c);
        } else if (!field.isEmpty()) {
            fields.append(std::exchange(field, QString()));
        }
    }
    if (!field.isEmpty()) fields.append(field);
    return fields;
}

// Keeps the order of first appearance, which a set would lose; the empty text is never added.
void appendDistinct(QStringList& list, const QString& value)
{
    if (!value.isEmpty() && !list.contains(value)) list.append(value);
}

// Caps per kind of file: a hosts file may carry a long block list, a resolver's configuration a few lines; an
// extension's manifest and its messages are the browser's small JSON files. Another program, or a download
// unpacked in a profile, may have put anything in their place.
constexpr std::size_t kMaxHostsBytes = 16 << 20;
constexpr std::size_t kMaxResolvConfBytes = 1 << 20;
constexpr std::size_t kMaxManifestBytes = 1 << 20;
constexpr std::size_t kMaxMessagesBytes = 4 << 20;

std::optional<QByteArray> readBounded(const QString& path, std::size_t limit, SmallFileLinks links)
{
    const std::optional<std::string> bytes = smallFileBytes(QFile::encodeName(path).toStdString(), limit, links);
    if (!bytes) return std::nullopt;
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

// The contents of a file as strict UTF-8; nothing when it cannot be read, is no plain file of at most `limit`
// bytes, or is not UTF-8.
std::optional<QString> readUtf8(const QString& path, std::size_t limit)
{
    const std::optional<QByteArray> bytes = readBounded(path, limit, SmallFileLinks::ofUserOrRootOnly);
    if (!bytes) return std::nullopt;
    // Stateless makes a sequence cut off at the end of the input an error, instead of being held
    // back for a next call that never comes.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() returns a lazy object, and the bytes are only converted by the assignment to a
    // QString. Declaring `text` as auto would leave hasError() below with nothing to report.
    QString text = decoder.decode(*bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// An extension's file is never a link itself: the browser writes plain files.
std::optional<QJsonObject> readJsonObject(const QString& path, std::size_t limit)
{
    const std::optional<QByteArray> bytes = readBounded(path, limit, SmallFileLinks::foldersOfUserOrRoot);
    if (!bytes) return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    // Valid JSON whose top level is an array is refused too, as callers look up members by name.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
}

// Entry names of a folder, hidden ones included, in plain text order; none when it cannot be listed.
QStringList entries(const QString& folder, QDir::Filters kind = QDir::AllEntries)
{
    QStringList names =
        QDir(folder).entryList(kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Compares code units and not by locale, so the search order, which later decides between
    // duplicates, does not depend on the user's language.
    std::sort(names.begin(), names.end());
    return names;
}

// A locale named by a manifest is joined to a path: only one plain folder name may stay inside _locales.
bool isPlainFolderName(const QString& name)
{
    // An empty name or a dot would point back at _locales itself, ".." or a slash could lead out
    // of it, and a null character would cut the path short where the system reads it as a C
    // string.
    return !name.isEmpty() && name != u"."_s && name != u".."_s && !name.contains(u'/') && !name.contains(QChar(0));
}

constexpr auto kMessagePrefix = u"__MSG_";

// Walks base/profile/Extensions/extension/version. Every entry of `base` is tried as a profile:
// one without an Extensions folder lists as empty and adds nothing, so the browser's own list of
// profiles is not needed.
std::vector<BrowserExtension> chromiumExtensions(const QString& browser, const QString& base)
{
    std::vector<BrowserExtension> found;
    for (const QString& profile : entries(base)) {
        const QString extensionsFolder = base + u'/' + profile + u"/Extensions"_s;
        for (const QString& extension : entries(extensionsFolder)) {
            if (extension == u"Temp"_s) continue;  // the browser's unpacking area, not an extension
            const QString extensionFolder = extensionsFolder + u'/' + extension;
            QStringList versions = entries(extensionFolder, QDir::Dirs);
            // entries() also returns hidden folders, and one of those must not be taken for a
            // version.
            versions.removeIf([](const QString& name) { return name.startsWith(u'.'); });
            if (versions.isEmpty()) continue;
            const QString version = versions.last();
            const auto name =
                SecurityVectorsScanner::manifestName(extensionFolder + u'/' + version + u"/manifest.json"_s);
            // The id holds no profile, so the same extension in two profiles gets the same id.
            // When the manifest yields no name, the folder's name stands in and isNamed is false.
            found.push_back(BrowserExtension{.id = browser + u'|' + extension,
                                             .browser = browser,
                                             .name = name.value_or(extension),
                                             .isNamed = name.has_value(),
                                             .version = version});
        }
    }
    return found;
}

std::vector<BrowserExtension> firefoxExtensions(const QString& base)
{
    std::vector<BrowserExtension> found;
    for (const QString& profile : entries(base)) {
        const QString extensionsFolder = base + u'/' + profile + u"/extensions"_s;
        for (const QString& file : entries(extensionsFolder, QDir::Files)) {
            if (!file.endsWith(u".xpi"_s)) continue;
            found.push_back(BrowserExtension{.id = u"Firefox|"_s + file,
                                             .browser = u"Firefox"_s,
                                             .name = file.chopped(4),
                                             .isNamed = true,
                                             .version = QString()});
        }
    }
    return found;
}

}  // namespace

namespace SecurityVectorsScanner {

Places Places::system()
{
    // When it cannot be told whether the resolver's bus name has an owner, value_or(false) counts
    // it as absent, and scan() then reads resolv.conf.
    return Places{.home = QDir::homePath(),
                  .hostsFile = u"/etc/hosts"_s,
                  .hostName = QString::fromStdString(PlatformFacts::hostName()),
                  .resolvConf = u"/etc/resolv.conf"_s,
                  .resolverAnswers = ProtectionServices().hasOwner(u"org.freedesktop.resolve1"_s).value_or(false)};
}

VectorsReport scan(const SecurityCommandRunning& runner) { return scan(runner, Places::system()); }

VectorsReport scan(const SecurityCommandRunning& runner, const Places& places)
{
    VectorsReport report;  // no configuration profiles on this system: their count stays unknown

    // With systemd-resolved, resolv.conf names only its local stub; the servers it forwards to are its own.
    std::optional<QStringList> servers;
    if (places.resolverAnswers) {
        const CommandOutput resolved = runner.run("/usr/bin/resolvectl", {"dns"});
        // `servers` is set only when the tool succeeds. A successful answer naming no server stays
        // an empty list, while a failed run leaves nothing and falls back to resolv.conf below.
        if (resolved.status == 0) servers = parseResolvectlDNS(resolved.text);
    }
    report.dnsServers =
        servers ? *servers : parseResolvConf(readUtf8(places.resolvConf, kMaxResolvConfBytes).value_or(QString()));

    report.hostsTargets =
        hostsOverrideTargets(readUtf8(places.hostsFile, kMaxHostsBytes).value_or(QString()), places.hostName);
    // Derived from the list, so the count and the targets shown always agree; it counts lines of
    // the hosts file, not names.
    report.hostsOverrides = static_cast<int>(report.hostsTargets.size());

    BrowserScan browsers = scanBrowserExtensions(places.home);
    report.extensions = std::move(browsers.exts);
    report.extensionsReadable = browsers.readable;
    return report;
}

// Takes servers from the "Global:" line and from each "Link" line, and merges them without
// duplicates. For "Link 2 (eth0): A B", the "):" is found at 12, so the fields are read from 14 on
// and give A and B.
QStringList parseResolvectlDNS(const QString& text)
{
    QStringList servers;
    for (const QString& raw : lines(text)) {
        const QString line = trimBlanks(raw);
        // Stays -1 for a line with neither heading, which is then skipped.
        qsizetype from = -1;
        if (line.startsWith(u"Global:"_s)) {
            from = 7;
        } else if (line.startsWith(u"Link "_s)) {
            // Searching for "):" rather than a bare colon keeps a colon inside the parentheses
            // from ending the heading early.
            const qsizetype close = line.indexOf(u"):"_s);
            if (close >= 0) from = close + 2;
        }
        if (from < 0) continue;
        for (const QString& server : blankSeparatedFields(line.mid(from))) appendDistinct(servers, server);
    }
    return servers;
}

QStringList parseResolvConf(const QString& text)
{
    QStringList servers;
    for (const QString& raw : lines(text)) {
        const QStringList fields = blankSeparatedFields(trimBlanks(raw));
        // The first field must be exactly "nameserver", which also drops commented lines, whose
        // first field begins with the comment mark. Only the second field is taken, so anything
        // after the address is ignored.
        if (fields.size() >= 2 && fields[0] == u"nameserver"_s) appendDistinct(servers, fields[1]);
    }
    return servers;
}

// Gives one text per line that is not a standard entry: a line with address A and names x and y
// becomes "x y → A", a single target.
QStringList hostsOverrideTargets(const QString& text, const QString& hostName)
{
    QStringList targets;
    const std::string host = hostName.toStdString();
    for (const QString& raw : lines(text)) {
        const QString line = trimBlanks(raw);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        QStringList fields = blankSeparatedFields(line);
        // takeFirst() needs a non-empty list; the line is trimmed and not empty, so it has at
        // least one field.
        const QString address = fields.takeFirst();
        // Words of a trailing comment count as names, as a resolver that ignored the comment mark would read them.
        QStringList names;
        std::vector<std::string> plainNames;
        for (const QString& field : std::as_const(fields)) {
            if (field == u"localhost"_s || field == u"broadcasthost"_s) continue;
            names.append(field);
            plainNames.push_back(field.toStdString());
        }
        // Both lists hold the same names; the plain one exists because the standard-entry test
        // takes UTF-8 strings. A line left without names, such as an address with only localhost,
        // is no override.
        if (names.isEmpty() || PlatformFacts::isStandardHostsEntry(address.toStdString(), plainNames, host)) continue;
        targets.append(names.join(u' ') + u" → "_s + address);
    }
    return targets;
}

QStringList hostsOverrideTargets(const QString& text)
{
    return hostsOverrideTargets(text, QString::fromStdString(PlatformFacts::hostName()));
}

// The order of the places matters: of duplicates, the first found is kept, so a browser's own
// package comes before its Flatpak or snap. `readable` becomes true as soon as one profile folder
// exists, which tells a browser without extensions from no browser found.
BrowserScan scanBrowserExtensions(const QString& home)
{
    struct Place {
        QString browser;
        QString folder;
    };
    // Each browser's profiles where its own package keeps them, then in its Flatpak and snap homes.
    const Place chromiumPlaces[] = {
        {u"Chrome"_s, u"/.config/google-chrome"_s},
        {u"Chrome"_s, u"/.var/app/com.google.Chrome/config/google-chrome"_s},
        {u"Chromium"_s, u"/.config/chromium"_s},
        {u"Chromium"_s, u"/.var/app/org.chromium.Chromium/config/chromium"_s},
        {u"Chromium"_s, u"/snap/chromium/common/chromium"_s},
        {u"Brave"_s, u"/.config/BraveSoftware/Brave-Browser"_s},
        {u"Brave"_s, u"/.var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser"_s},
        {u"Edge"_s, u"/.config/microsoft-edge"_s},
        {u"Edge"_s, u"/.var/app/com.microsoft.Edge/config/microsoft-edge"_s},
    };
    const QString firefoxPlaces[] = {
        u"/.mozilla/firefox"_s,
        u"/.var/app/org.mozilla.firefox/.mozilla/firefox"_s,
        u"/snap/firefox/common/.mozilla/firefox"_s,
    };
    BrowserScan result;
    std::vector<BrowserExtension> all;
    for (const Place& place : chromiumPlaces) {
        const QString base = home + place.folder;
        if (!QFileInfo(base).isDir()) continue;
        std::ranges::move(chromiumExtensions(place.browser, base), std::back_inserter(all));
        result.readable = true;
    }
    for (const QString& place : firefoxPlaces) {
        const QString firefox = home + place;
        if (!QFileInfo(firefox).isDir()) continue;
        std::ranges::move(firefoxExtensions(firefox), std::back_inserter(all));
        result.readable = true;
    }

    // One line per browser and name: the same extension in several profiles, or two that show the same name.
    QSet<QString> seen;
    for (BrowserExtension& extension : all)
        if (!seen.contains(extension.browser + u'|' + extension.name)) {
            // The key is stored before the move below, which may leave the extension's texts
            // empty.
            seen.insert(extension.browser + u'|' + extension.name);
            result.exts.push_back(std::move(extension));
        }

    // French collation places accented letters beside their plain ones, where code-unit order
    // would put them after z.
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so extensions with equal names, for example in two browsers, keep the order in which
    // they were found.
    std::ranges::stable_sort(result.exts, [&collator](const BrowserExtension& a, const BrowserExtension& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return result;
}

BrowserScan scanBrowserExtensions() { return scanBrowserExtensions(QDir::homePath()); }

// Tries a literal name first, then the translated message a placeholder refers to, then the short
// name. Returns nothing when all fail or the manifest cannot be read, and the caller picks a
// substitute.
std::optional<QString> manifestName(const QString& manifestPath)
{
    const auto manifest = readJsonObject(manifestPath, kMaxManifestBytes);
    if (!manifest) return std::nullopt;

    const QJsonValue name = manifest->value(u"name"_s);
    if (name.isString() && !name.toString().startsWith(kMessagePrefix)) return name.toString();
    if (name.isString()) {
        // "__MSG_appName__" loses its six-character prefix, then the closing underscores, which
        // leaves the key "appName".
        const QString key = name.toString().mid(QStringView(kMessagePrefix).size()).remove(u"__"_s);
        const QString localesFolder = QFileInfo(manifestPath).path() + u"/_locales"_s;
        QStringList candidates;
        const QJsonValue defaultLocale = manifest->value(u"default_locale"_s);
        // The manifest's text is checked before it becomes part of a path; when refused, the
        // search simply goes on with the other locales.
        if (defaultLocale.isString() && isPlainFolderName(defaultLocale.toString()))
            candidates.append(defaultLocale.toString());
        // The first locale with a usable message wins, so these come before whatever else the
        // folder holds. A locale listed twice is harmless: it is only read again after having
        // given nothing.
        candidates << u"fr"_s << u"en"_s << u"en_US"_s;
        for (const QString& entry : entries(localesFolder))
            if (!entry.startsWith(u'.')) candidates.append(entry);
        for (const QString& locale : std::as_const(candidates)) {
            const auto messages =
                readJsonObject(localesFolder + u'/' + locale + u"/messages.json"_s, kMaxMessagesBytes);
            if (!messages) continue;
            // A missing key or a value of the wrong type turns into an empty object and then an
            // empty text, so no separate checks are needed and the next locale is tried.
            const QString message = messages->value(key).toObject().value(u"message"_s).toString();
            if (!message.isEmpty()) return message;
        }
    }

    // Reached when the name is missing, is not a text, or refers to a message that no locale
    // provides. A short name that is itself a placeholder is not looked up.
    const QJsonValue shortName = manifest->value(u"short_name"_s);
    if (shortName.isString() && !shortName.toString().startsWith(kMessagePrefix)) return shortName.toString();
    return std::nullopt;
}

}  // namespace SecurityVectorsScanner
