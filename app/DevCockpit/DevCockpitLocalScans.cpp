#include "DevCockpit/DevCockpitLocalScans.h"

#include "Commands/ProcessCommandRunner.h"

#include <QThread>

#include <limits>
#include <optional>
#include <set>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A whole decimal integer: an optional "+" or "-", then ASCII digits only; nothing when it overflows.
std::optional<std::int64_t> decimalInteger(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty()) return std::nullopt;
    std::int64_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        const int digit = c.unicode() - u'0';
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// Spaces and tabs at both ends, nothing else.
QStringView trimmedOfSpacesAndTabs(QStringView text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t')) text = text.mid(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t')) text.chop(1);
    return text;
}

}  // namespace

DevCockpitLocalScans::DevCockpitLocalScans() : DevCockpitLocalScans(Setup{}) {}

DevCockpitLocalScans::DevCockpitLocalScans(Setup setup) : m_setup(setup)
{
    // The scans mostly wait on their commands; a load and a few refreshes at once must not queue behind each other.
    m_pool.setMaxThreadCount(std::max(16, QThread::idealThreadCount()));
}

DevCockpitLocalScans::~DevCockpitLocalScans() { m_pool.waitForDone(); }

CommandRunner& DevCockpitLocalScans::runner() const { return m_setup.runner ? *m_setup.runner : systemCommandRunner(); }

const QString& DevCockpitLocalScans::lsofPath()
{
    static const QString path = u"/usr/sbin/lsof"_s;
    return path;
}

const QStringList& DevCockpitLocalScans::lsofArguments()
{
    static const QStringList arguments = {u"-iTCP"_s, u"-sTCP:LISTEN"_s, u"-n"_s, u"-P"_s};
    return arguments;
}

DevCockpitSectionScans::Ports DevCockpitLocalScans::readPorts(const DevCockpitViewModel::ShellResult& lsof)
{
    // lsof exits 1 and writes nothing at all when no program it may see listens: that is an empty list, not a
    // failure (a retry would never help). Any other silent failure, a missing lsof's -1 included, is one.
    if (lsof.exitCode == 1 && lsof.output.isEmpty()) return {};
    if (lsof.exitCode != 0 && trimmedOfSpacesAndTabs(lsof.output).isEmpty())
        return {.error = u"lsof a échoué (exit "_s + QString::number(lsof.exitCode) + u")"_s};

    Ports ports;
    std::set<std::pair<std::int64_t, QString>> seen;  // port and exact process name of each entry
    const QList<QStringView> lines = QStringView(lsof.output).split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QStringView> fields = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 9) continue;
        const QStringView address = fields[8];
        const std::optional<std::int64_t> port = decimalInteger(address.mid(address.lastIndexOf(u':') + 1));
        if (!port) continue;
        QString name = fields[0].toString();
        if (!seen.emplace(*port, name).second) continue;
        ports.entries.push_back(
            DevCockpitViewModel::portEntry(*port, std::move(name), decimalInteger(fields[1]).value_or(0), u"TCP"_s));
    }
    DevCockpitViewModel::orderPorts(ports.entries);
    return ports;
}

void DevCockpitLocalScans::scanPorts(std::function<void(Ports)> done)
{
    m_pool.start([&runner = runner(), done = std::move(done)] {
        done(readPorts(
            DevCockpitViewModel::shellStaticWithStatus(lsofPath(), lsofArguments(), kLsofTimeoutSeconds, runner)));
    });
}

// Filled by the tools, containers and Git scans.
void DevCockpitLocalScans::scanServices(std::function<void(QList<ServiceEntry>)> done) { done({}); }
void DevCockpitLocalScans::scanDocker(std::function<void(Docker)> done) { done({}); }
void DevCockpitLocalScans::scanGit(std::function<void(QStringList)> searched, std::function<void(QList<GitRepo>)> done)
{
    searched({});
    done({});
}
bool DevCockpitLocalScans::hasDockerTool() { return false; }
