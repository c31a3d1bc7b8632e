#include "MotionPreference.h"

#include "Commands/ProcessCommandRunner.h"

#include <QThreadPool>

#include <utility>

namespace MotionPreference {
namespace {
// Carries the worker's answer to the thread of the asking object: 1 reduce, 0 animate, -1 not available.
class AnswerRelay : public QObject {
    Q_OBJECT
signals:
    void answered(int reduce);
};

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
    askDesktop(context, systemCommandRunner(), std::move(done));
}

void askDesktop(QObject* context, CommandRunner& runner, std::function<void(std::optional<bool>)> done)
{
    // The relay has no parent: it outlives `context` if need be, and its connection to `context` is cut when
    // `context` goes, so a late answer goes nowhere. It is made here, on the thread of `context`, and only
    // signalled and released from the worker.
    auto* relay = new AnswerRelay;
    QObject::connect(
        relay, &AnswerRelay::answered, context,
        [done = std::move(done)](int reduce) { done(reduce < 0 ? std::nullopt : std::optional<bool>(reduce == 1)); },
        Qt::QueuedConnection);
    QThreadPool::globalInstance()->start([relay, &runner] {
        const CommandResult result =
            runner.run({"gsettings", "get", "org.gnome.desktop.interface", "enable-animations"});
        const std::optional<bool> reduce =
            result.exitStatus == 0 && !result.timedOut ? parseEnableAnimations(result.out) : std::nullopt;
        emit relay->answered(reduce ? int(*reduce) : -1);
        relay->deleteLater();
    });
}
}  // namespace MotionPreference

#include "MotionPreference.moc"
