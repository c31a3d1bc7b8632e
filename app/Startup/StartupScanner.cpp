#include "Startup/StartupScanner.h"

#include <QStringDecoder>

#include <unistd.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace StartupScanner {

std::vector<StartupEntry> sortedForDisplay(std::vector<StartupEntry> entries)
{
    const auto rank = [](StartupEntry::Risk risk) {
        switch (risk) {
        case StartupEntry::Risk::safe: return 0;
        case StartupEntry::Risk::caution: return 1;
        case StartupEntry::Risk::never: return 2;
        }
        return 2;
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const StartupEntry& x, const StartupEntry& y) {
        if (x.orphan != y.orphan) return x.orphan;
        return rank(x.risk) < rank(y.risk);
    });
    return entries;
}

std::optional<QString> run(const QString& executable, const QStringList& arguments, CommandRunner& runner)
{
    std::vector<std::string> argv{executable.toStdString()};
    for (const QString& argument : arguments) argv.push_back(argument.toStdString());
    const CommandResult result = runner.run(argv, kDefaultToolTimeout, OutputStreams::separate);
    // A tool stopped at the time-out answered nothing: what it wrote so far may be cut anywhere.
    if (result.exitStatus == -1 || result.timedOut) return std::nullopt;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(QByteArrayView(result.out.data(), static_cast<qsizetype>(result.out.size())));
    if (decoder.hasError()) return std::nullopt;
    return text;
}

QString userDomain() { return u"gui/"_s + QString::number(::getuid()); }

bool isDisabledRoot(const QString& label, bool daemon, CommandRunner& runner, const QString& launchctl)
{
    const QString domain = daemon ? u"system"_s : userDomain();
    const auto output = run(launchctl, {u"print-disabled"_s, domain}, runner);
    return output && listsDisabled(*output, label);
}

bool listsDisabled(const QString& printDisabledOutput, const QString& label)
{
    const QString quoted = u'"' + label + u'"';
    return printDisabledOutput.contains(quoted + u" => disabled"_s) ||
           printDisabledOutput.contains(quoted + u" => true"_s);
}

}  // namespace StartupScanner
