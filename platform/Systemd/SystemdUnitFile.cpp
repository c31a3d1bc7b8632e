/*
 * Turns the text of a unit file and its drop-ins into a few facts, and checks on disk whether the
 * unit's program exists. Text is joined into logical lines, then parsed into assignments; each
 * drop-in is parsed over the result so far, so it can replace, extend or clear earlier values, and
 * the caller's order of drop-ins decides the outcome. Specifiers are expanded and the program
 * looked up only after the last drop-in. Failures come back as values: a kind of reading, an empty
 * optional or an unknown presence.
 */
#include "Systemd/SystemdUnitFile.h"

#include "Files/FileContents.h"

#include <QList>
#include <QStringDecoder>

#include <cerrno>
#include <cstddef>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace SystemdUnitFile {

namespace {

// A unit file is a few kilobytes; anything past this is refused.
constexpr qsizetype kMaxUnitBytes = 1 << 20;

// The carriage return is included, so a file with CRLF line ends reads like one without.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

QByteArray trimmed(const QByteArray& line)
{
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && isBlank(line[first])) ++first;
    while (last > first && isBlank(line[last - 1])) --last;
    return line.mid(first, last - first);
}

std::optional<QString> utf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would keep it
    // for a next call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The conversion runs when the result becomes a QString, so the type must stay spelled out:
    // with auto, hasError() would be asked before anything was decoded.
    QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// Lines with their continuations joined: a line ending in a backslash goes on with the next one.
std::vector<QByteArray> logicalLines(const QByteArray& text)
{
    std::vector<QByteArray> lines;
    QByteArray pending;
    bool continuing = false;
    for (const QByteArray& raw : text.split('\n')) {
        QByteArray line = trimmed(raw);
        // The skipped comment leaves continuing set, so the value goes on after it:
        // "ExecStart=/bin/a \", "# note" and "--x" give the one line "ExecStart=/bin/a --x".
        if (continuing && (line.startsWith('#') || line.startsWith(';'))) continue;  // comments inside are skipped
        const bool continues = line.endsWith('\\');
        if (continues) line = trimmed(line.chopped(1));
        pending += continuing ? (pending.isEmpty() ? line : ' ' + line) : line;
        continuing = continues;
        if (!continuing) {
            lines.push_back(pending);
            pending.clear();
        }
    }
    // A text that ends on a backslash still hands over what was gathered.
    if (continuing) lines.push_back(pending);
    return lines;
}

// stat() follows links, so a link to nothing is missing. Other errors, such as EACCES on a folder
// of the path, prove nothing either way and give unknown.
UnitProgram::Presence presenceOf(const QString& path)
{
    struct stat info {};
    if (::stat(path.toUtf8().constData(), &info) == 0) return UnitProgram::Presence::present;
    return errno == ENOENT || errno == ENOTDIR ? UnitProgram::Presence::missing : UnitProgram::Presence::unknown;
}

std::optional<UnitProgram> programOf(const Assignments& assignments, const QString& unitName,
                                     const UnitSpecifiers& values)
{
    if (assignments.execStart.empty()) return std::nullopt;
    const std::optional<QString> word = programWord(assignments.execStart.front());
    if (!word) return std::nullopt;
    const std::optional<QString> expanded = expandSpecifiers(*word, unitName, values);
    // The word is kept as written and not looked up, since part of the path cannot be told.
    if (!expanded) return UnitProgram{.path = *word, .presence = UnitProgram::Presence::unknown};
    if (expanded->startsWith(u'/')) return UnitProgram{.path = *expanded, .presence = presenceOf(*expanded)};
    // A relative path is refused by the manager; a bare name runs from its program folders.
    if (expanded->contains(u'/')) return UnitProgram{.path = *expanded, .presence = UnitProgram::Presence::missing};
    bool unsure = false;
    // The first folder that holds the name wins, even if an earlier one could not be searched.
    // Unknown is the answer only when no folder is seen to hold it and at least one could not be
    // checked, because the program may be there.
    for (const fs::path& folder : programFolders()) {
        const QString candidate = QString::fromStdString(folder.string()) + u'/' + *expanded;
        switch (presenceOf(candidate)) {
        case UnitProgram::Presence::present:
            return UnitProgram{.path = candidate, .presence = UnitProgram::Presence::present};
        case UnitProgram::Presence::unknown: unsure = true; break;
        case UnitProgram::Presence::missing: break;
        }
    }
    return UnitProgram{.path = *expanded,
                       .presence = unsure ? UnitProgram::Presence::unknown : UnitProgram::Presence::missing};
}

enum class Opened { ok, gone, refused };

// Only a regular file is read, through the bounded reader: a pipe or a device under a unit's name would otherwise
// hold the reader. A link of the user's or root's is followed (enabled and masked units are links); a unit past the
// cap is refused rather than read in part.
Opened readAll(const fs::path& file, QByteArray& text)
{
    using Outcome = SmallFileReading::Outcome;
    const SmallFileReading reading = readSmallFile(file, static_cast<std::size_t>(kMaxUnitBytes));
    switch (reading.outcome) {
    case Outcome::read: text = QByteArray::fromStdString(reading.bytes); return Opened::ok;
    case Outcome::absent: return Opened::gone;
    // A path through something that is not a folder, or a loop of links, leads to no file, so it
    // counts as gone like a missing one.
    case Outcome::failed: return reading.error == ENOTDIR || reading.error == ELOOP ? Opened::gone : Opened::refused;
    case Outcome::notRegular:
    case Outcome::tooLarge:
    case Outcome::refusedLink: return Opened::refused;
    }
    return Opened::refused;
}

}  // namespace

Assignments parse(const QByteArray& text, Assignments base)
{
    // Starting from base keeps the earlier value of whatever this text does not assign, and
    // cleanUtf8 once false stays false through later drop-ins.
    Assignments result = std::move(base);
    QByteArray section;
    for (const QByteArray& line : logicalLines(text)) {
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';')) continue;
        if (line.startsWith('[')) {
            // A header without its closing bracket leaves the section empty, so the assignments
            // under it match nothing until the next header.
            section = line.endsWith(']') ? line.mid(1, line.size() - 2) : QByteArray();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) continue;
        const QByteArray key = trimmed(line.left(equals));
        const std::optional<QString> value = utf8(trimmed(line.mid(equals + 1)));
        // Tested before the section and key are looked at, so a bad line marks the unit even where
        // its key would not have mattered; stateOf() then calls the unit bad.
        if (!value || !utf8(key)) {
            result.cleanUtf8 = false;
            continue;
        }
        if (section == "Unit" && key == "Description") {
            result.description = *value;
        } else if (section == "Service" && key == "ExecStart") {
            // Commands add up until an empty one clears them. With /bin/a from the main file, a
            // drop-in holding "ExecStart=" then "ExecStart=/bin/b" leaves /bin/b alone; the second
            // line by itself would leave /bin/a first, and programOf() takes the first.
            if (value->isEmpty())
                result.execStart.clear();
            else
                result.execStart.push_back(*value);
        } else if (section == "Service" && (key == "Restart" || key == "Type" || key == "BusName")) {
            std::optional<QString>& field = key == "Restart" ? result.restart
                                            : key == "Type"  ? result.type
                                                             : result.busName;
            field = value->isEmpty() ? std::nullopt : std::optional<QString>(*value);
        } else if (section == "Install") {
            // Another key gives a null pointer and is passed over, so an [Install] holding only
            // Also= does not make the unit installable.
            bool* list = key == "WantedBy"     ? &result.wantedBy
                         : key == "RequiredBy" ? &result.requiredBy
                         : key == "UpheldBy"   ? &result.upheldBy
                         : key == "Alias"      ? &result.alias
                                               : nullptr;
            if (list) *list = !value->isEmpty();  // an empty assignment clears the list
        }
    }
    // Worked out afresh from the four lists, so a drop-in that empties the last of them makes the
    // unit not installable again.
    result.installable = result.wantedBy || result.requiredBy || result.upheldBy || result.alias;
    return result;
}

// One index moves over blanks, any number of prefixes, blanks again, then the word: "-/usr/bin/foo
// --bar" gives /usr/bin/foo, and a quoted "/opt/my app/run" keeps its space.
std::optional<QString> programWord(const QString& execStart)
{
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < execStart.size() && (execStart[at] == u' ' || execStart[at] == u'\t')) ++at;
    };
    skipBlanks();
    while (at < execStart.size() && QStringView(u"@-:+!").contains(execStart[at])) ++at;
    skipBlanks();
    if (at == execStart.size()) return std::nullopt;
    QString word;
    const QChar quote = execStart[at];
    if (quote == u'"' || quote == u'\'') {
        for (++at; at < execStart.size() && execStart[at] != quote; ++at) {
            // Inside quotes a backslash hands over the next character as it is, so an escaped
            // quote does not end the word. A quote that is not closed runs to the end of the text.
            if (execStart[at] == u'\\' && at + 1 < execStart.size()) ++at;
            word += execStart[at];
        }
    } else {
        for (; at < execStart.size() && execStart[at] != u' ' && execStart[at] != u'\t'; ++at) word += execStart[at];
    }
    if (word.isEmpty()) return std::nullopt;
    return word;
}

namespace {

// A name part as systemd escapes it ("-" for "/", "\\xNN" for a byte) told back.
QString unescaped(const QString& part)
{
    // Bytes are gathered first and decoded at the end, because one character may be spread over
    // several escapes: \xc3\xa9 is a single é. A part such as dev-sda\x2d1 gives dev/sda-1.
    QByteArray bytes;
    const QByteArray raw = part.toUtf8();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '-') {
            bytes += '/';
        } else if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
            bool ok = false;
            const int value = raw.mid(i + 2, 2).toInt(&ok, 16);
            // Digits that are not hexadecimal bring the whole part back untouched, not half told.
            if (!ok) return part;
            bytes += static_cast<char>(value);
            // With the loop's own step this passes over the four characters of \xNN.
            i += 3;
        } else {
            bytes += raw[i];
        }
    }
    return QString::fromUtf8(bytes);
}

}  // namespace

std::optional<QString> expandSpecifiers(const QString& word, const QString& unitName, const UnitSpecifiers& values)
{
    const qsizetype dot = unitName.lastIndexOf(u'.');
    const QString stem = dot > 0 ? unitName.left(dot) : unitName;
    const qsizetype at = stem.indexOf(u'@');
    const QString prefix = at >= 0 ? stem.left(at) : stem;
    const QString instance = at >= 0 ? stem.mid(at + 1) : QString();

    QString result;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] != u'%') {
            result += word[i];
            continue;
        }
        // Steps onto the letter after the percent sign; a percent sign that ends the word makes
        // the whole expansion fail.
        if (++i == word.size()) return std::nullopt;
        QString value;
        switch (word[i].unicode()) {
        case u'%': value = u"%"_s; break;
        case u'n': value = unitName; break;
        case u'N': value = stem; break;
        case u'p': value = prefix; break;
        case u'i': value = instance; break;
        case u'I': value = unescaped(instance); break;
        case u'P': value = unescaped(prefix); break;
        case u'h': value = values.home; break;
        case u'u': value = values.userName; break;
        case u'U': value = values.uid; break;
        case u'E': value = values.configHome; break;
        case u't': value = values.runtimeDir; break;
        case u'S': value = values.stateDir; break;
        case u'C': value = values.cacheDir; break;
        case u'L': value = values.logsDir; break;
        case u'T': value = u"/tmp"_s; break;
        case u'V': value = u"/var/tmp"_s; break;
        default: return std::nullopt;
        }
        const bool mayBeEmpty = word[i] == u'i' || word[i] == u'I';
        // An empty value means the fact is not known, for instance no runtime folder for %t, and a
        // gap in a path would point elsewhere. An empty instance is legitimate, since a plain unit
        // has none.
        if (value.isEmpty() && !mayBeEmpty) return std::nullopt;
        // The value is not scanned again, so a percent sign inside it stays as it is.
        result += value;
    }
    return result;
}

const std::vector<fs::path>& programFolders()
{
    // The order matters, since programOf() takes the first hit. The list is built on the first
    // call and lives until exit, so the reference stays valid.
    static const std::vector<fs::path> folders{"/usr/local/sbin", "/usr/local/bin", "/usr/sbin",
                                               "/usr/bin",        "/sbin",          "/bin"};
    return folders;
}

UnitFileFacts read(const fs::path& file, const std::vector<fs::path>& dropIns, const QString& unitName,
                   const UnitSpecifiers& values)
{
    UnitFileFacts facts;
    QByteArray text;
    // When the main file cannot be read the other facts keep their defaults, so test reading
    // before using them.
    switch (readAll(file, text)) {
    case Opened::gone: facts.reading = UnitFileFacts::Reading::dangling; return facts;
    case Opened::refused: facts.reading = UnitFileFacts::Reading::unreadable; return facts;
    case Opened::ok: facts.reading = UnitFileFacts::Reading::read; break;
    }
    Assignments assignments = parse(text);
    for (const fs::path& dropIn : dropIns) {
        QByteArray more;
        // A drop-in that cannot be read is passed over and leaves no trace in the facts.
        if (readAll(dropIn, more) == Opened::ok) assignments = parse(more, std::move(assignments));
    }
    facts.cleanUtf8 = assignments.cleanUtf8;
    facts.description = assignments.description;
    // The manager shows a description with its specifiers told ("Getty on tty1").
    if (facts.description)
        if (auto told = expandSpecifiers(*facts.description, unitName, values)) facts.description = std::move(told);
    facts.installable = assignments.installable;
    facts.restarts = assignments.restart && *assignments.restart != u"no";
    // A type that was not set compares unequal to dbus, so BusName alone decides then.
    facts.busActivated = assignments.type == u"dbus" || assignments.busName.has_value();
    facts.program = programOf(assignments, unitName, values);
    return facts;
}

}  // namespace SystemdUnitFile
