/*
 * Builds one argv from a path and its arguments, runs it through the held runner, and turns the
 * captured bytes into text plus exit status.
 */
#include "Commands/SystemCommandRunner.h"

#include "Commands/ProcessCommandRunner.h"

#include <QStringDecoder>

SystemCommandRunner::SystemCommandRunner() : m_runner(&systemCommandRunner()), m_timeout(kDefaultToolTimeout) {}

SystemCommandRunner::SystemCommandRunner(CommandRunner& runner, std::chrono::milliseconds timeout)
    : m_runner(&runner), m_timeout(timeout)
{}

CommandOutput SystemCommandRunner::run(const std::string& path, const std::vector<std::string>& arguments) const
{
    std::vector<std::string> argv;
    argv.reserve(arguments.size() + 1);
    argv.push_back(path);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const CommandResult result = m_runner->run(argv, m_timeout, OutputStreams::merged);
    // Returns before decoding, so partial output is dropped and the status stays -1.
    if (result.timedOut) return CommandOutput{};

    // Stateless makes a character cut off at the end of the output count as an error. Decoding
    // happens on conversion to QString, so hasError() is meaningful only after that.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(result.out.data(), static_cast<qsizetype>(result.out.size())));
    // Only the text is lost: a tool exiting 0 with invalid bytes yields empty text and status 0.
    if (decoder.hasError()) text.clear();
    return CommandOutput{.text = std::move(text), .status = result.exitStatus};
}
