#include "AIActionDispatcher.h"

#include "Json/JsonCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <string>

// The members an action line is read through. Each is decoded on its own, so that a member another action word
// would use, of whatever type, never spoils the line.
namespace {
struct ActionWordLine {
    std::string action;
};
struct NavigateLine {
    std::string module;
};
struct CleanLine {
    std::string kind;
};
struct KillLine {
    std::string process;
};
struct RevealLine {
    std::string path;
};
}  // namespace

namespace StrictJson {
template <Record<ActionWordLine> R, class V> void describe(R& r, V& v) { v("action", r.action); }
template <Record<NavigateLine> R, class V> void describe(R& r, V& v) { v("module", r.module); }
template <Record<CleanLine> R, class V> void describe(R& r, V& v) { v("kind", r.kind); }
template <Record<KillLine> R, class V> void describe(R& r, V& v) { v("process", r.process); }
template <Record<RevealLine> R, class V> void describe(R& r, V& v) { v("path", r.path); }
}  // namespace StrictJson

ORVANEL_JSON_CODEC(ActionWordLine)
ORVANEL_JSON_CODEC(NavigateLine)
ORVANEL_JSON_CODEC(CleanLine)
ORVANEL_JSON_CODEC(KillLine)
ORVANEL_JSON_CODEC(RevealLine)

namespace {
// Line ends: LF, VT, FF, CR, NEL and the Unicode line and paragraph separators, each on its own (CR LF is two).
bool endsLine(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Spaces and tabs: white space that does not end a line.
bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QStringView trimmedBlanks(QStringView line)
{
    while (!line.isEmpty() && isBlank(line.front())) line = line.sliced(1);
    while (!line.isEmpty() && isBlank(line.back())) line.chop(1);
    return line;
}
}  // namespace

AIActionDispatcher::ParsedReply AIActionDispatcher::parseActions(QStringView reply)
{
    ParsedReply parsed;
    QStringList kept;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= reply.size(); ++i) {
        if (i < reply.size() && !endsLine(reply[i])) continue;
        const QStringView line = reply.sliced(start, i - start);
        if (std::optional<AIAction> action = parseActionLine(trimmedBlanks(line)))
            parsed.actions.push_back(std::move(*action));
        else
            kept.append(line.toString());
        start = i + 1;
    }
    parsed.cleanText = kept.join(u'\n').trimmed();
    return parsed;
}

std::optional<AIAction> AIActionDispatcher::parseActionLine(QStringView line)
{
    if (!line.startsWith(u'{') || !line.endsWith(u'}')) return std::nullopt;
    const QByteArray bytes = line.toUtf8();
    const std::string_view json(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::optional<ActionWordLine> word = StrictJson::decode<ActionWordLine>(json);
    if (!word) return std::nullopt;
    if (word->action == "navigate") {
        const auto payload = StrictJson::decode<NavigateLine>(json);
        if (payload) return AIAction::navigate(QString::fromStdString(payload->module));
    } else if (word->action == "clean") {
        const auto payload = StrictJson::decode<CleanLine>(json);
        if (payload) return AIAction::clean(QString::fromStdString(payload->kind));
    } else if (word->action == "kill") {
        const auto payload = StrictJson::decode<KillLine>(json);
        if (!payload) return std::nullopt;
        const QString process = QString::fromStdString(payload->process).trimmed();
        if (!process.isEmpty()) return AIAction::kill(process);
    } else if (word->action == "reveal") {
        const auto payload = StrictJson::decode<RevealLine>(json);
        if (payload) return AIAction::reveal(QString::fromStdString(payload->path));
    }
    return std::nullopt;
}

QStringList AIActionDispatcher::revealRoots(const QString& home, const QString& runtimeFolder)
{
    QStringList roots = {
        QStringLiteral("/var/lib/flatpak"),  // where applications are installed for every user
        QStringLiteral("/opt"),
        QStringLiteral("/snap"),
        QStringLiteral("/usr/local"),  // what the machine's owner added outside the packages
        QStringLiteral("/tmp"),
        QStringLiteral("/var/tmp"),
    };
    if (QDir::isAbsolutePath(runtimeFolder)) roots << QDir::cleanPath(runtimeFolder);
    roots << home;
    return roots;
}

const QStringList& AIActionDispatcher::allowedRevealRoots()
{
    // Built once, on first use, even when two threads get here together; a later change of home is not seen.
    static const QStringList roots = revealRoots(QDir::homePath(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    return roots;
}

std::optional<QUrl> AIActionDispatcher::validatedRevealURL(const QString& path)
{
    return validatedRevealURL(path, allowedRevealRoots());
}

std::optional<QUrl> AIActionDispatcher::validatedRevealURL(const QString& path, const QStringList& roots)
{
    if (path.isEmpty()) return std::nullopt;
    // "." and ".." go first, as text; then the links: a link inside a root that points outside is judged by its
    // target. The canonical path is empty when nothing exists there (a dangling link included).
    const QString standardized = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString resolved = QFileInfo(standardized).canonicalFilePath();
    if (resolved.isEmpty()) return std::nullopt;
    for (const QString& root : roots) {
        if (resolved == root || resolved.startsWith(root + u'/')) return QUrl::fromLocalFile(resolved);
    }
    return std::nullopt;
}

bool AIActionDispatcher::terminate(std::vector<ProcessIdentity> processes,
                                   std::shared_ptr<ProcessSignals> processSignals, QThreadPool* pool)
{
    std::erase_if(processes, [](const ProcessIdentity& process) { return process.pid <= 0; });
    if (processes.empty() || !processSignals) return false;
    if (!pool) pool = QThreadPool::globalInstance();
    pool->start([processes = std::move(processes), processSignals = std::move(processSignals)] {
        for (const ProcessIdentity& process : processes) {
            // Ended since it was chosen, or its pid now names another program: nothing is sent to it.
            const Result<std::unique_ptr<PinnedProcess>> pinned = processSignals->pin(process);
            if (pinned) (void)(*pinned)->terminate();
        }
    });
    return true;
}
