#include "MotionPreference.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>
#include <memory>
#include <utility>

namespace MotionPreference {
namespace {
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}
}  // namespace

std::optional<bool> parseEnableAnimations(std::string_view output)
{
    const std::string_view value = trimmed(output);
    if (value == "true") return false;
    if (value == "false") return true;
    return std::nullopt;
}

std::optional<bool> parseOverride(const char* value)
{
    if (value == nullptr) return std::nullopt;
    const std::string_view text(value);
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

void askDesktop(QObject* context, std::function<void(std::optional<bool>)> done)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (tool.isEmpty()) {
        QTimer::singleShot(0, context, [done] { done(std::nullopt); });
        return;
    }
    // Not owned by `context`: a QProcess destroyed while its child runs complains. It deletes itself once it has
    // answered; an answer that comes after `context` is gone goes nowhere.
    auto* process = new QProcess;
    auto finish = std::make_shared<std::function<void(std::optional<bool>)>>(std::move(done));
    const auto answer = [process, finish](std::optional<bool> reduce) {
        if (!*finish) return;  // the first of finished, error and time-out answers
        const auto callback = std::exchange(*finish, nullptr);
        process->deleteLater();
        callback(reduce);
    };
    QObject::connect(process, &QProcess::finished, context, [process, answer](int code, QProcess::ExitStatus status) {
        const bool ok = status == QProcess::NormalExit && code == 0;
        answer(ok ? parseEnableAnimations(process->readAllStandardOutput().toStdString()) : std::nullopt);
    });
    QObject::connect(process, &QProcess::errorOccurred, context, [answer](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) answer(std::nullopt);
    });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) process->deleteLater();
    });
    QTimer::singleShot(std::chrono::seconds(10), process, [process, answer] {
        process->kill();
        answer(std::nullopt);
    });
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start(tool, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                          QStringLiteral("enable-animations")});
}
}  // namespace MotionPreference
