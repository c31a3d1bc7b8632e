#include "DesktopEntry.h"

#include "Files/FileContents.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <system_error>

namespace {
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

QString unescaped(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        switch (raw[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default:  // not an escape of string values (";" belongs to lists): kept as written
            out += '\\';
            out += raw[i];
        }
    }
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

// The arguments of an Exec value (its string escapes already undone), with the format's double quotes; nothing when
// a quote is left open.
std::optional<QStringList> execArguments(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size()) {
                current += exec[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == u' ' || c == u'\t') {
            if (inArgument) arguments << current;
            current.clear();
            inArgument = false;
        } else {
            inArgument = true;
            if (c == u'"')
                quoted = true;
            else
                current += c;
        }
    }
    if (quoted) return std::nullopt;
    if (inArgument) arguments << current;
    return arguments;
}

// The file name of the program an entry starts, when the entry stands for that program: after "env" and its
// assignments, nothing follows it but options and field codes. An entry that hands its program a script or a file
// ("java -jar tool.jar", "python3 tool.py") stands for that, not for every window of the program.
std::optional<QString> ownProgramOf(const QString& exec)
{
    const std::optional<QStringList> arguments = execArguments(exec);
    if (!arguments || arguments->isEmpty()) return std::nullopt;
    const auto fileName = [](const QString& path) { return path.section(u'/', -1); };
    qsizetype i = 0;
    if (fileName(arguments->front()) == u"env")
        for (++i; i < arguments->size() && (*arguments)[i].contains(u'=') && !(*arguments)[i].startsWith(u'-');) ++i;
    if (i >= arguments->size()) return std::nullopt;
    for (qsizetype j = i + 1; j < arguments->size(); ++j) {
        const QString& argument = (*arguments)[j];
        const bool fieldCode = argument.size() == 2 && argument[0] == u'%';
        if (!fieldCode && !argument.startsWith(u'-')) return std::nullopt;
    }
    const QString program = fileName((*arguments)[i]);
    if (program.isEmpty()) return std::nullopt;
    return program;
}

}  // namespace

std::optional<DesktopEntryFile> DesktopEntryFile::parse(std::string_view text)
{
    DesktopEntryFile file;
    bool inEntry = false;
    bool sawEntry = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
            // Only the first group may be the entry; a second one of the same name is malformed and ignored.
            if (inEntry && sawEntry) inEntry = false;
            sawEntry = sawEntry || inEntry;
            continue;
        }
        if (!inEntry) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        if (key.empty()) continue;
        file.m_values.try_emplace(std::string(key), std::string(trimmed(line.substr(equals + 1))));
    }
    if (!sawEntry) return std::nullopt;
    return file;
}

std::optional<DesktopEntryFile> DesktopEntryFile::read(const std::filesystem::path& path)
{
    const std::optional<std::string> text = smallFileBytes(path, kMaxBytes);
    if (!text) return std::nullopt;
    return parse(*text);
}

std::optional<QString> DesktopEntryFile::string(std::string_view key) const
{
    const auto found = m_values.find(std::string(key));
    if (found == m_values.end()) return std::nullopt;
    return unescaped(found->second);
}

std::optional<QString> DesktopEntryFile::localeString(std::string_view key, std::string_view locale) const
{
    // lang_COUNTRY@MODIFIER tries lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang, then the plain key.
    const std::size_t at = locale.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view{} : locale.substr(at);
    const std::string_view withoutModifier = locale.substr(0, at);
    const std::string_view lang = withoutModifier.substr(0, withoutModifier.find('_'));
    std::vector<std::string> tries;
    if (!modifier.empty()) tries.push_back(std::string(withoutModifier) + std::string(modifier));
    if (withoutModifier != lang) tries.push_back(std::string(withoutModifier));
    if (!modifier.empty()) tries.push_back(std::string(lang) + std::string(modifier));
    if (!lang.empty()) tries.push_back(std::string(lang));
    for (const std::string& suffix : tries)
        if (auto value = string(std::string(key) + "[" + suffix + "]")) return value;
    return string(key);
}

std::optional<bool> DesktopEntryFile::boolean(std::string_view key) const
{
    const auto found = m_values.find(std::string(key));
    if (found == m_values.end()) return std::nullopt;
    if (found->second == "true") return true;
    if (found->second == "false") return false;
    return std::nullopt;
}

std::optional<DesktopEntry> DesktopEntry::read(const std::filesystem::path& file, const QString& fileId)
{
    const auto parsed = DesktopEntryFile::read(file);
    if (!parsed) return std::nullopt;
    return DesktopEntry{.fileId = fileId,
                        .file = file,
                        .type = parsed->string("Type").value_or(QString()),
                        .name = parsed->localeString("Name").value_or(QString()),
                        .icon = parsed->string("Icon").value_or(QString()),
                        .exec = parsed->string("Exec").value_or(QString()),
                        .isShownInMenus = !parsed->boolean("NoDisplay").value_or(false),
                        .isHidden = parsed->boolean("Hidden").value_or(false),
                        .startupWMClass = parsed->string("StartupWMClass").value_or(QString()),
                        .inTerminal = parsed->boolean("Terminal").value_or(false)};
}

DesktopEntries::DesktopEntries(std::vector<std::filesystem::path> applicationFolders)
{
    QSet<QString> known;
    for (const std::filesystem::path& folder : applicationFolders) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator walk(folder, error), end;
        for (; !error && walk != end; walk.increment(error)) {
            if (walk->path().extension() != ".desktop" || walk->is_directory(error)) continue;
            const QString id = fileIdOf(walk->path().lexically_relative(folder));
            if (known.contains(id)) continue;
            known.insert(id);
            m_files.emplace_back(id, walk->path());
        }
    }
    std::sort(m_files.begin(), m_files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::vector<std::filesystem::path> DesktopEntries::applicationFoldersOfThisSession()
{
    std::vector<std::filesystem::path> folders;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    if (!dataHome.isEmpty())
        folders.emplace_back(dataHome.toStdString());
    else if (const QByteArray home = qgetenv("HOME"); !home.isEmpty())
        folders.emplace_back(home.toStdString() + "/.local/share");
    QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) dataDirs = "/usr/local/share/:/usr/share/";
    for (const QByteArray& dir : dataDirs.split(':'))
        if (!dir.isEmpty()) folders.emplace_back(dir.toStdString());
    for (std::filesystem::path& folder : folders) folder /= "applications";
    return folders;
}

DesktopEntries DesktopEntries::ofThisSession() { return DesktopEntries(applicationFoldersOfThisSession()); }

QString DesktopEntries::fileIdOf(const std::filesystem::path& relativeFile)
{
    QString id;
    for (const std::filesystem::path& part : relativeFile) {
        if (!id.isEmpty()) id += u'-';
        id += QString::fromStdString(part.string());
    }
    return id;
}

std::optional<DesktopEntry> DesktopEntries::find(const QString& fileId) const
{
    const QString id = fileId.endsWith(QLatin1String(".desktop")) ? fileId : fileId + QLatin1String(".desktop");
    const auto found = std::lower_bound(m_files.begin(), m_files.end(), id,
                                        [](const auto& file, const QString& key) { return file.first < key; });
    if (found == m_files.end() || found->first != id) return std::nullopt;
    auto entry = DesktopEntry::read(found->second, id);
    if (!entry || entry->isHidden || entry->type != QLatin1String("Application")) return std::nullopt;
    return entry;
}

std::optional<DesktopEntry> DesktopEntries::findForSender(const QString& name) const
{
    if (name.isEmpty()) return std::nullopt;
    if (std::optional<DesktopEntry> entry = find(name)) return entry;
    return findByWindowClass({name}, name);
}

std::vector<DesktopEntry> DesktopEntries::all() const
{
    std::vector<DesktopEntry> entries;
    for (const auto& [id, file] : m_files)
        if (auto entry = find(id)) entries.push_back(std::move(*entry));
    return entries;
}

std::optional<DesktopEntry> DesktopEntries::findByWindowClass(const std::vector<QString>& wmClass,
                                                              const QString& programName) const
{
    if (std::all_of(wmClass.begin(), wmClass.end(), [](const QString& name) { return name.isEmpty(); }) &&
        programName.isEmpty())
        return std::nullopt;
    return ofWindowClass(all(), wmClass, programName);
}

std::optional<DesktopEntry> DesktopEntries::ofWindowClass(const std::vector<DesktopEntry>& entries,
                                                          const std::vector<QString>& wmClass,
                                                          const QString& programName)
{
    QStringList keys;
    for (const QString& name : wmClass)
        if (!name.isEmpty()) keys << name;
    const qsizetype classNames = keys.size();
    if (!programName.isEmpty()) keys << programName;
    for (qsizetype k = 0; k < classNames; ++k)
        for (const DesktopEntry& entry : entries)
            if (entry.startupWMClass == keys[k]) return entry;
    const auto idOf = [](const DesktopEntry& entry) {
        return entry.fileId.endsWith(QLatin1String(".desktop")) ? entry.fileId.chopped(8) : entry.fileId;
    };
    // A program started in a terminal owns none of its windows: the terminal does.
    for (const QString& key : keys) {
        for (const DesktopEntry& entry : entries)
            if (!entry.inTerminal && idOf(entry).compare(key, Qt::CaseInsensitive) == 0) return entry;
        for (const DesktopEntry& entry : entries) {
            if (entry.inTerminal) continue;
            const std::optional<QString> program = ownProgramOf(entry.exec);
            if (program && program->compare(key, Qt::CaseInsensitive) == 0) return entry;
        }
    }
    return std::nullopt;
}
