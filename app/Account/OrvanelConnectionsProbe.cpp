/*
 * Measures remote connections by running lsof and turning its text into a list. The queued and the
 * blocking entry points share the same two static steps, runLsof then parse, and differ only in
 * the thread they use and how they deliver the result. A failed run stays distinct from a run that
 * found nothing: the first gives an unavailable result, the second an available one with an empty
 * list.
 */
#include "Account/OrvanelConnectionsProbe.h"

#include "Commands/ProcessCommandRunner.h"
#include "Threads/SerialQueue.h"

#include <QCoreApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// lsof's columns: COMMAND PID USER FD TYPE DEVICE SIZE/OFF NODE NAME...
constexpr qsizetype kColumns = 9;

QStringView trimmedOfSpacesAndTabs(QStringView text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t')) text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t')) text.chop(1);
    return text;
}

// The host of a remote end, for the loopback test only.
QStringView hostOf(QStringView remote)
{
    // IPv6 addresses contain colons themselves, so the bracket decides first: "[::1]:443" is cut
    // at "]" to "[::1", then loses its first character to give "::1". Without brackets, the text
    // before the first colon is the host.
    if (remote.contains(u']')) {
        for (const QStringView piece : remote.tokenize(u']', Qt::SkipEmptyParts)) return piece.sliced(1);
        return {};
    }
    for (const QStringView piece : remote.tokenize(u':', Qt::SkipEmptyParts)) return piece;
    return {};
}

// An empty host counts as local, so an entry whose remote end can't be read is left out of the
// count.
bool isLocal(QStringView host) { return host.isEmpty() || host.startsWith(u"127."_s) || host == u"::1"_s; }

}  // namespace

OrvanelConnectionsProbe::OrvanelConnectionsProbe(std::string tool, Limits limits)
    : m_tool(std::move(tool)), m_limits(limits)
{}

OrvanelConnectionsProbe::~OrvanelConnectionsProbe() = default;

void OrvanelConnectionsProbe::sample(QObject* context, std::function<void(OrvanelConnectionsResult)> done)
{
    if (!m_queue) m_queue = std::make_unique<SerialQueue>("com.orvanel.account.connections");
    // The job captures copies of the tool and limits and calls only static functions, so it never
    // touches the probe's members from the queue's thread.
    m_queue->async([tool = m_tool, limits = m_limits, context = QPointer<QObject>(context), done = std::move(done)] {
        OrvanelConnectionsResult result;
        if (const auto output = runLsof(tool, limits)) result = {parse(*output), true};
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [context, done, result = std::move(result)] {
                // Checked here on the main thread, just before the call, because the context may
                // have gone while lsof ran.
                if (context) done(result);
            },
            Qt::QueuedConnection);
    });
}

OrvanelConnectionsResult OrvanelConnectionsProbe::sampleNow() const
{
    const auto output = runLsof(m_tool, m_limits);
    if (!output) return OrvanelConnectionsResult::unavailable();
    return {parse(*output), true};
}

std::optional<QString> OrvanelConnectionsProbe::runLsof(const std::string& tool, Limits limits)
{
    ProcessCommandRunner runner(limits.killGrace);
    // Internet sockets only, numeric hosts and ports, both selections together, our own command names.
    const CommandResult ran =
        runner.run({tool, "-i", "-nP", "-a", "-c", "Orvanel"}, limits.timeout, OutputStreams::separate);
    // lsof also exits with 1 when nothing matches the selection, so 1 is accepted and empty output
    // becomes a measured zero.
    if (ran.timedOut || ran.exitStatus < 0 || ran.exitStatus > 1) return std::nullopt;
    // Lines that are well formed still count when another one holds a stray byte.
    return QString::fromUtf8(ran.out);
}

std::vector<OrvanelConnection> OrvanelConnectionsProbe::parse(QStringView output)
{
    std::vector<OrvanelConnection> connections;
    for (const QStringView line : output.tokenize(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"COMMAND"_s)) continue;
        QList<QStringView> columns;
        for (const QStringView column : line.tokenize(u' ', Qt::SkipEmptyParts)) columns.append(column);
        if (columns.size() < kColumns) continue;
        QString name = columns[kColumns - 1].toString();
        // The name column may itself contain spaces, as in "a:5000->b:443 (ESTABLISHED)", which
        // arrives as two pieces and is joined again here. The code below then yields remote
        // "b:443" and state "ESTABLISHED".
        for (qsizetype i = kColumns; i < columns.size(); ++i) name += u' ' + columns[i].toString();

        const qsizetype arrow = name.indexOf(u"->"_s);
        // Without an arrow there is no remote end, as with a listening socket.
        if (arrow < 0) continue;
        const QStringView after = QStringView(name).sliced(arrow + 2);
        QStringView remote = after;
        QString state;
        if (const qsizetype open = after.indexOf(u" ("_s); open >= 0) {
            state = after.sliced(open + 2).toString().remove(u')');
            remote = after.first(open);
        }
        remote = trimmedOfSpacesAndTabs(remote);
        if (isLocal(hostOf(remote))) continue;
        // For internet sockets the eighth column, NODE, holds the protocol name.
        connections.push_back({columns[0].toString(), columns[7].toString(), remote.toString(), state});
    }
    return connections;
}
