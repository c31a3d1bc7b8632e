// The cockpit's one way of running a tool, over the system's command runner. The runner already does what a
// cockpit scan needs of a child: argv only, both streams drained while it runs, and past the time-out SIGTERM,
// then SIGKILL after a grace, then reaping, so a tool that ignores SIGTERM never lingers after a refresh. Here the
// runner's result becomes the cockpit's text and status.

#include "DevCockpit/DevCockpitViewModel.h"

#include "Commands/ProcessCommandRunner.h"

#include <QStringDecoder>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A stream that is not valid UTF-8 as a whole reads "".
QString strictUtf8(const std::string& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) return {};
    return text;
}

}  // namespace

DevCockpitViewModel::ShellResult
DevCockpitViewModel::shellStaticWithStatus(const QString& path, const QStringList& arguments, double timeoutSeconds,
                                           CommandRunner& runner, const EnvironmentAdditions& environment)
{
    std::vector<std::string> argv;
    argv.reserve(static_cast<std::size_t>(arguments.size()) + 1);
    argv.push_back(path.toStdString());
    for (const QString& argument : arguments) argv.push_back(argument.toStdString());
    const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(std::chrono::duration<double>(timeoutSeconds));

    const CommandResult result = runner.run(argv, timeout, OutputStreams::separate, environment);
    if (result.timedOut)
        return {u"Timeout après "_s + QString::number(static_cast<long long>(std::trunc(timeoutSeconds))) + u"s"_s, -1};
    if (result.exitStatus < 0) return {QString(), -1};  // the launch was refused
    QString output = strictUtf8(result.out);
    if (const QString error = strictUtf8(result.err); !error.isEmpty()) output += u'\n' + error;
    return {std::move(output), result.exitStatus};
}

DevCockpitViewModel::ShellResult
DevCockpitViewModel::shellStaticWithStatus(const QString& path, const QStringList& arguments, double timeoutSeconds)
{
    return shellStaticWithStatus(path, arguments, timeoutSeconds, systemCommandRunner());
}
