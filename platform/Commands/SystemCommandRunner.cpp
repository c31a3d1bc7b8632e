#include "Commands/SystemCommandRunner.h"

#include "Commands/ProcessCommandRunner.h"

#include <QStringDecoder>

SystemCommandRunner::SystemCommandRunner() : m_runner(&systemCommandRunner()) {}

SystemCommandRunner::SystemCommandRunner(CommandRunner& runner) : m_runner(&runner) {}

CommandOutput SystemCommandRunner::run(const std::string& path, const std::vector<std::string>& arguments) const
{
    std::vector<std::string> argv;
    argv.reserve(arguments.size() + 1);
    argv.push_back(path);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const CommandResult result = m_runner->run(argv, kDefaultToolTimeout, OutputStreams::merged);

    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(result.out.data(), static_cast<qsizetype>(result.out.size())));
    if (decoder.hasError()) text.clear();
    return CommandOutput{.text = std::move(text), .status = result.exitStatus};
}
