/*
 * Reads single facts from the host helpers and shapes them into French display text. Most readers
 * are thin: they fetch an optional value, pass its absence on, and hand the rest to a pure
 * formatter that can also be called with a given value. The system roots are passed down to the
 * file-based sources, so another tree can stand in for the real one. No call depends on an earlier
 * one.
 */
#include "MacIdentityCard.h"

#include "OrvanelBuild.h"
#include "Proc/MemInfo.h"
#include "System/HostFacts.h"

#include <QStringList>

#include <unicode/uloc.h>

#include <array>
#include <cmath>
#include <utility>

namespace MacIdentityCard {

namespace {
using namespace Qt::StringLiterals;

// ICU's French display name of a locale id ("und_US", "en"); nothing when ICU only echoes the code back.
std::optional<QString> frenchDisplayName(const QString& localeId, bool isRegion)
{
    std::array<UChar, 128> name{};
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray id = localeId.toLatin1();
    const int32_t length = isRegion ? uloc_getDisplayCountry(id.constData(), "fr", name.data(), name.size(), &status)
                                    : uloc_getDisplayLanguage(id.constData(), "fr", name.data(), name.size(), &status);
    // A name too long for the buffer counts as a failure. The default warning means that ICU had
    // no name and returned the code, so callers choose their own fallback.
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0) return std::nullopt;
    // The length is passed explicitly, as a name that fills the buffer exactly has no terminator.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name.data()), length);
}

// Each space-separated word with an upper-case first letter and the rest in lower case.
QString titleCased(const QString& text)
{
    QString out = text.toLower();
    bool atWordStart = true;
    for (QChar& c : out) {
        if (atWordStart && c.isLetter()) c = c.toUpper();
        // Only white space opens a new word, so a letter after a hyphen or an apostrophe stays in
        // lower case.
        atWordStart = c.isSpace();
    }
    return out;
}
}  // namespace

std::int64_t roundedGB(std::uint64_t bytes)
{
    // Divides by 10^9, not 2^30: a memory of 17 179 869 184 bytes gives 17, not 16.
    return static_cast<std::int64_t>(std::round(static_cast<double>(bytes) / 1e9));
}

std::optional<std::uint64_t> memoryBytes(const SystemRoots& roots)
{
    const Result<MemInfo> info = readMemInfo(roots);
    // Two absences end the same way: a file that cannot be read and a file without the MemTotal
    // entry.
    if (!info || !info->memTotal) return std::nullopt;
    return *info->memTotal;
}

std::optional<std::int64_t> diskGB(const SystemRoots& roots)
{
    const std::optional<std::uint64_t> bytes = HostFacts::volumeCapacityBytes(roots.rootVolume);
    if (!bytes) return std::nullopt;
    return roundedGB(*bytes);
}

QString codename(int major)
{
    static const std::pair<int, const char16_t*> kNames[] = {
        {11, u"Big Sur"}, {12, u"Monterey"}, {13, u"Ventura"}, {14, u"Sonoma"}, {15, u"Sequoia"}, {26, u"Tahoe"},
    };
    for (const auto& [version, name] : kNames)
        if (version == major) return QString::fromUtf16(name);
    return {};
}

QString osVersion(const PlatformFacts::OsRelease& release)
{
    QString text = QString::fromStdString(release.name);
    const QStringList numbers = QString::fromStdString(release.versionId).split(u'.');
    // "24.04.1" gives "24.04" and "12" stays "12". An empty version splits into one empty piece,
    // which joins back to empty text and adds no stray space.
    const QString version = numbers.mid(0, 2).join(u'.');
    if (!version.isEmpty()) text += u' ' + version;
    if (!release.codename.empty()) text += u' ' + QString::fromStdString(release.codename);
    return text;
}

QString osVersion(const SystemRoots& roots)
{
    return osVersion(PlatformFacts::osRelease(roots).value_or(PlatformFacts::OsRelease{}));
}

QString hostname(const QDBusConnection& systemBus)
{
    // The order goes from the name chosen for people to the technical one; the first source that
    // answers wins.
    if (const auto pretty = HostFacts::prettyHostname(systemBus)) return QString::fromStdString(*pretty);
    if (const auto name = HostFacts::kernelHostname()) return QString::fromStdString(*name);
    return u"Cet ordinateur"_s;
}

QString appVersion()
{
    // The version the build was made as, the one the settings page shows too.
    const QString version = QString::fromUtf8(OrvanelBuild::kBuild);
    return version.isEmpty() ? u"1.0"_s : version;
}

std::optional<QString> region(const QLocale& locale)
{
    // The C locale names no real place or language, so it is refused here and in language().
    if (locale.territory() == QLocale::AnyTerritory || locale.language() == QLocale::C) return std::nullopt;
    const QString code = QLocale::territoryToCode(locale.territory());
    if (code.isEmpty()) return std::nullopt;
    // "und" leaves the language undefined, so that ICU reads the code as a region: "US" is looked
    // up as "und_US".
    return frenchDisplayName(u"und_"_s + code, true).value_or(code);
}

std::optional<QString> language(const QLocale& locale)
{
    if (locale.language() == QLocale::AnyLanguage || locale.language() == QLocale::C) return std::nullopt;
    const QString code = QLocale::languageToCode(locale.language());
    if (code.isEmpty()) return std::nullopt;
    // French writes language names in lower case, hence the recasing. It also applies to the
    // fallback, where a bare code "xx" would become "Xx"; region() leaves its text as it comes.
    return titleCased(frenchDisplayName(code, false).value_or(code));
}

std::optional<QString> sysctl(const std::string& name, const SystemRoots& roots)
{
    std::optional<std::string> value;
    if (name == "hw.model")
        value = HostFacts::productName(roots);
    else if (name == "machdep.cpu.brand_string")
        value = HostFacts::processorBrand(roots);
    else if (name == "hw.physicalcpu") {
        // An unknown core count leaves the value empty, and the function then ends as it does for
        // an unsupported name.
        if (const std::optional<int> cores = HostFacts::physicalCores(roots)) value = std::to_string(*cores);
    }
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

QString modelName(const SystemRoots& roots) { return modelName(sysctl("hw.model", roots)); }

QString modelName(const std::optional<QString>& model)
{
    if (!model) return QStringLiteral("Ordinateur");
    const QString lower = model->toLower();
    // The first marker found wins, so the longer "macbookpro" and "macbookair" must stay ahead of
    // "macbook", which both contain. "MacBookPro18,3" is lowered, matches the first entry and
    // gives "MacBook Pro".
    static const std::pair<const char*, const char*> kFamilies[] = {
        {"macbookpro", "MacBook Pro"}, {"macbookair", "MacBook Air"}, {"macbook", "MacBook"}, {"imac", "iMac"},
        {"macmini", "Mac mini"},       {"macstudio", "Mac Studio"},   {"macpro", "Mac Pro"},
    };
    for (const auto& [marker, family] : kFamilies)
        if (lower.contains(QLatin1String(marker))) return QString::fromLatin1(family);
    return *model;
}

std::optional<QString> serialNumber(const SystemRoots& roots)
{
    const auto serial = HostFacts::productSerial(roots);
    if (!serial) return std::nullopt;
    return QString::fromStdString(*serial);
}

QString uptimeText(std::int64_t seconds)
{
    // Divisions drop the remainder: 172 799 seconds is still "1 jour" and 172 800 is "2 jours".
    // Below a day, 86 399 seconds gives "23 heures".
    if (seconds >= 86'400) return seconds < 172'800 ? u"1 jour"_s : QString::number(seconds / 86'400) + u" jours"_s;
    if (seconds < 3'600) return u"moins d'une heure"_s;
    if (seconds < 7'200) return u"1 heure"_s;
    return QString::number(seconds / 3'600) + u" heures"_s;
}

std::optional<QString> uptime(const SystemRoots& roots)
{
    const std::optional<double> seconds = HostFacts::uptimeSeconds(roots);
    if (!seconds) return std::nullopt;
    return uptimeText(static_cast<std::int64_t>(*seconds));
}

std::optional<QString> capitalisedFullName(const QString& fullName)
{
    QStringList words = fullName.split(u' ', Qt::SkipEmptyParts);
    // word[0] exists because empty pieces were skipped at the split. The other letters keep their
    // case, so "ab  cD" becomes "Ab CD".
    for (QString& word : words) word[0] = word[0].toUpper();
    const QString joined = words.join(u' ');
    if (joined.isEmpty()) return std::nullopt;
    return joined;
}

std::optional<QString> accountFullName()
{
    const auto gecos = HostFacts::accountFullName();
    if (!gecos) return std::nullopt;
    return capitalisedFullName(QString::fromStdString(*gecos));
}

}  // namespace MacIdentityCard
