#include "AutostartEntries.h"

#include "DesktopEntry.h"
#include "Files/FileContents.h"
#include "System/PlatformFacts.h"

#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";

QString trimmedOfBlanks(const QString& text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t')) ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
    return text.sliced(start, end - start);
}

std::vector<fs::path> splitPaths(const char* value)
{
    std::vector<fs::path> paths;
    if (!value) return paths;
    for (const QString& part : QString::fromLocal8Bit(value).split(u':', Qt::SkipEmptyParts))
        paths.emplace_back(part.toStdString());
    return paths;
}

std::optional<QByteArray> readFile(const fs::path& file)
{
    const std::optional<std::string> bytes = smallFileBytes(file, DesktopEntryFile::kMaxBytes);
    if (!bytes) return std::nullopt;
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

// The text with every Hidden key of the [Desktop Entry] group dropped, and "Hidden=true" right after the group's
// header when `hidden`. Other lines, comments and groups are kept byte for byte.
QByteArray withHidden(const QByteArray& text, bool hidden)
{
    QByteArray out;
    bool inGroup = false;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const QByteArray trimmed = line.trimmed();
        const bool last = i + 1 == lines.size();
        if (trimmed.startsWith('[')) {
            inGroup = trimmed == QByteArrayView(kGroup.data(), static_cast<qsizetype>(kGroup.size()));
            out += line;
            if (!last) out += '\n';
            if (inGroup && hidden) out += "Hidden=true\n";
            continue;
        }
        if (inGroup) {
            const qsizetype equals = trimmed.indexOf('=');
            if (equals > 0 && trimmed.first(equals).trimmed() == "Hidden") continue;
        }
        out += line;
        if (!last) out += '\n';
    }
    return out;
}

bool writeAtomically(const fs::path& file, const QByteArray& text)
{
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    QSaveFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(text) != text.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

// Reserved characters of the Exec key: an argument holding one is quoted.
bool needsQuoting(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

QString escapedString(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

}  // namespace

struct AutostartEntries::Candidate {
    fs::path file;
    bool isUserFile = false;
    QByteArray text;
    QString name;
    QString program;
    bool wouldStart = false;
    bool isSessionPiece = false;
    bool hidesSystemFile = false;  // a user file of the same name as a system one
    QString icon;
};

namespace {

bool startsSessionPieceOf(const DesktopEntryFile& entry, const QString& program)
{
    const QString file = program.section(u'/', -1).toLower();
    if (!file.isEmpty() && PlatformFacts::isSessionProcessName(file.toStdString())) return true;
    if (entry.boolean("X-GNOME-AutoRestart").value_or(false)) return true;
    const QString gnomePhase = trimmedOfBlanks(entry.string("X-GNOME-Autostart-Phase").value_or(QString()));
    if (!gnomePhase.isEmpty() && gnomePhase != u"Applications") return true;
    const QString kdePhase = trimmedOfBlanks(entry.string("X-KDE-autostart-phase").value_or(QString()));
    if (kdePhase == u"0" || kdePhase == u"1") return true;
    return !entry.string("OnlyShowIn").value_or(QString()).split(u';', Qt::SkipEmptyParts).isEmpty();
}

}  // namespace

bool AutostartEntries::startsSessionPiece(const QByteArray& text, const QString& program)
{
    const auto entry = DesktopEntryFile::parse(std::string_view(text.constData(), text.size()));
    return entry && startsSessionPieceOf(*entry, program);
}

AutostartEntries::Places AutostartEntries::Places::ofThisSession()
{
    Places places;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (configHome && *configHome == '/')
        places.userFolder = fs::path(configHome) / "autostart";
    else if (home && *home)
        places.userFolder = fs::path(home) / ".config" / "autostart";
    const char* configDirs = std::getenv("XDG_CONFIG_DIRS");
    for (const fs::path& folder : splitPaths(configDirs && *configDirs ? configDirs : "/etc/xdg"))
        if (folder.is_absolute()) places.systemFolders.push_back(folder / "autostart");
    if (const char* desktops = std::getenv("XDG_CURRENT_DESKTOP"))
        places.currentDesktops = QString::fromLocal8Bit(desktops).split(u':', Qt::SkipEmptyParts);
    places.searchPath = splitPaths(std::getenv("PATH"));
    return places;
}

AutostartEntries::AutostartEntries(Places places) : m_places(std::move(places)) {}

std::optional<QString> AutostartEntries::programOfExec(const QString& exec)
{
    qsizetype i = 0;
    while (i < exec.size() && (exec[i] == u' ' || exec[i] == u'\t')) ++i;
    if (i == exec.size()) return std::nullopt;
    QString program;
    if (exec[i] == u'"') {
        bool closed = false;
        for (++i; i < exec.size(); ++i) {
            if (exec[i] == u'\\' && i + 1 < exec.size()) {
                program += exec[++i];
            } else if (exec[i] == u'"') {
                closed = true;
                break;
            } else {
                program += exec[i];
            }
        }
        if (!closed) return std::nullopt;
    } else {
        while (i < exec.size() && exec[i] != u' ' && exec[i] != u'\t') program += exec[i++];
    }
    program.replace(QStringLiteral("%%"), QStringLiteral("%"));
    if (program.isEmpty()) return std::nullopt;
    return program;
}

std::optional<QByteArray> AutostartEntries::entryText(const QString& name, const QString& program)
{
    const auto isControl = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; };
    if (program.isEmpty() || std::any_of(program.begin(), program.end(), isControl) ||
        std::any_of(name.begin(), name.end(), isControl))
        return std::nullopt;
    QString argument = program;
    argument.replace(u'%', QStringLiteral("%%"));
    if (std::any_of(argument.begin(), argument.end(), needsQuoting)) {
        QString quoted = QStringLiteral("\"");
        for (const QChar c : argument) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
            quoted += c;
        }
        argument = quoted + u'"';
    }
    // TryExec: once the program is gone (its package removed, its folder deleted) the entry starts nothing.
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + escapedString(name) +
                         QStringLiteral("\nTryExec=") + escapedString(program) + QStringLiteral("\nExec=") +
                         escapedString(argument) + u'\n';
    return text.toUtf8();
}

QString AutostartEntries::resolved(const QString& program) const
{
    const QString trimmed = trimmedOfBlanks(program);
    if (trimmed.isEmpty()) return QString::fromUtf16(kMissingValue);
    if (trimmed.contains(u'/')) return trimmed;
    for (const fs::path& folder : m_places.searchPath) {
        const fs::path candidate = folder / trimmed.toStdString();
        std::error_code error;
        if (fs::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
            return QString::fromStdString(candidate.string());
    }
    return QString::fromUtf16(kMissingValue);
}

std::vector<AutostartEntries::Candidate> AutostartEntries::candidates(std::vector<fs::path>* unreadable) const
{
    std::vector<Candidate> found;
    std::set<std::string> seenFileNames;  // a user file hides a system file of the same name
    std::vector<std::pair<fs::path, bool>> folders;
    if (!m_places.userFolder.empty()) folders.emplace_back(m_places.userFolder, true);
    for (const fs::path& folder : m_places.systemFolders) folders.emplace_back(folder, false);

    std::set<std::string> systemFileNames;  // whatever their contents: a user file of one of these names is a setting
    for (const fs::path& folder : m_places.systemFolders) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->path().extension() == ".desktop") systemFileNames.insert(it->path().filename().string());
    }

    for (const auto& [folder, isUser] : folders) {
        std::error_code error;
        if (!fs::exists(folder, error)) continue;
        std::vector<fs::path> files;
        fs::directory_iterator it(folder, error);
        if (error) {
            if (unreadable) unreadable->push_back(folder);
            continue;
        }
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error) break;
            if (it->path().extension() == ".desktop") files.push_back(it->path());
        }
        if (error) {
            if (unreadable) unreadable->push_back(folder);
            continue;
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            if (!seenFileNames.insert(file.filename().string()).second) continue;
            const std::optional<QByteArray> text = readFile(file);
            if (!text || !isUtf8(*text)) continue;
            const auto entry = DesktopEntryFile::parse(std::string_view(text->constData(), text->size()));
            if (!entry) continue;
            const QString name = trimmedOfBlanks(entry->localeString("Name").value_or(QString()));
            if (name.isEmpty()) continue;
            const std::optional<QString> exec = entry->string("Exec");
            std::optional<QString> program = exec ? programOfExec(*exec) : std::nullopt;
            if (exec && !program && !trimmedOfBlanks(*exec).isEmpty()) continue;  // a quote left open
            if (const auto tryExec = entry->string("TryExec"); tryExec && !trimmedOfBlanks(*tryExec).isEmpty())
                program = tryExec;

            bool wouldStart =
                !entry->boolean("Hidden").value_or(false) && entry->boolean("X-GNOME-Autostart-enabled").value_or(true);
            const auto listed = [&](const char* key) {
                return entry->string(key).value_or(QString()).split(u';', Qt::SkipEmptyParts);
            };
            const QStringList onlyShowIn = listed("OnlyShowIn"), notShowIn = listed("NotShowIn");
            const auto current = [&](const QString& desktop) { return m_places.currentDesktops.contains(desktop); };
            if (!onlyShowIn.isEmpty() && std::none_of(onlyShowIn.begin(), onlyShowIn.end(), current))
                wouldStart = false;
            if (std::any_of(notShowIn.begin(), notShowIn.end(), current)) wouldStart = false;

            const QString resolvedProgram = resolved(program.value_or(QString()));
            // A program not found on this machine is still named by its Exec.
            const QString named =
                resolvedProgram == QString::fromUtf16(kMissingValue) ? program.value_or(QString()) : resolvedProgram;
            found.push_back({file, isUser, *text, name, resolvedProgram, wouldStart,
                             startsSessionPieceOf(*entry, named),
                             isUser && systemFileNames.contains(file.filename().string()),
                             trimmedOfBlanks(entry->string("Icon").value_or(QString()))});
        }
    }
    return found;
}

AutostartListing AutostartEntries::list() const
{
    AutostartListing listing;
    for (const Candidate& c : candidates(&listing.unreadableFolders))
        if (c.wouldStart)
            listing.items.push_back(
                {c.name, c.program, c.file, c.isSessionPiece, c.isUserFile && !c.hidesSystemFile, c.icon});
    return listing;
}

bool AutostartEntries::hide(const QString& name, const std::optional<QString>& program) const
{
    if (m_places.userFolder.empty()) return false;
    for (const Candidate& c : candidates(nullptr)) {
        if (!c.wouldStart || c.name != name || (program && c.program != *program)) continue;
        const fs::path target = c.isUserFile ? c.file : m_places.userFolder / c.file.filename();
        return writeAtomically(target, withHidden(c.text, true));
    }
    return false;
}

bool AutostartEntries::show(const QString& name, const QString& program) const
{
    if (m_places.userFolder.empty()) return false;
    for (const Candidate& c : candidates(nullptr)) {
        if (!c.isUserFile || c.name != name || c.program != program) continue;
        if (c.wouldStart) return true;
        return writeAtomically(c.file, withHidden(c.text, false));
    }
    const std::optional<QByteArray> text = entryText(name, program);
    if (!text) return false;
    // The file is named after the program; only plain characters reach the file name.
    QString stem;
    for (const QChar c : QString::fromStdString(fs::path(program.toStdString()).filename().string()))
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            stem += c;
        else if (c == u'-' || c == u'_' || c == u'.')
            stem += c;
    while (stem.startsWith(u'.')) stem.remove(0, 1);
    if (stem.isEmpty()) stem = QStringLiteral("programme");
    fs::path target;
    for (int n = 1;; ++n) {
        const QString fileName =
            stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".desktop");
        target = m_places.userFolder / fileName.toStdString();
        std::error_code error;
        if (!fs::exists(fs::symlink_status(target, error))) break;
    }
    return writeAtomically(target, *text);
}

bool AutostartEntries::keepOnly(const QString& fileName, const QString& name, const QString& program) const
{
    if (m_places.userFolder.empty() || !fileName.endsWith(QStringLiteral(".desktop")) || fileName.contains(u'/') ||
        fileName.startsWith(u'.'))
        return false;
    const std::optional<QByteArray> text = entryText(name, program);
    if (!text) return false;
    const fs::path target = m_places.userFolder / fileName.toStdString();
    const QString programFile = program.section(u'/', -1);
    bool done = true;
    // Earlier copies first: should the write fail, no copy for a folder that is gone is left to start.
    for (const Candidate& c : candidates(nullptr)) {
        if (!c.isUserFile || c.file == target || c.name != name || c.program.section(u'/', -1) != programFile) continue;
        std::error_code error;
        if (!fs::remove(c.file, error) || error) done = false;
    }
    return writeAtomically(target, *text) && done;
}
