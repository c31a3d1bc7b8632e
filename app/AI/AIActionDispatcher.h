#pragma once
// The hand-over of the assistant's actions to the window that hosts it, and the three checks around them: reading
// action lines out of a reply, judging a path before it is revealed, and asking chosen processes to end.
// The instance lives on the main thread; the static operations keep no state.

#include "AIAction.h"
#include "Signals/ProcessSignals.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThreadPool;

class AIActionDispatcher final {
public:
    using Handler = std::function<void(const AIAction&)>;

    // Set by the hosting window when its assistant view is shown; a later call replaces the handler. Absent until
    // then: the actions of replies are read but go nowhere. The pipeline calls it once per action, in reply order.
    const Handler& onResolvedAction() const { return m_onResolvedAction; }
    void setOnResolvedAction(Handler handler) { m_onResolvedAction = std::move(handler); }

    struct ParsedReply {
        QString cleanText;  // the reply without its action lines, trimmed at both ends
        std::vector<AIAction> actions;
        friend bool operator==(const ParsedReply&, const ParsedReply&) = default;
    };
    // Every line of `reply` that holds exactly one action object becomes an action and leaves the text; the other
    // lines stay as written, joined by line feeds. Pure; never fails.
    static ParsedReply parseActions(QStringView reply);

    // The file URL of the path once "." and ".." are removed and every link is resolved, when something exists there
    // and lies in one of the allowed roots (a root itself, or below it); nothing otherwise. Reads the file system.
    // The allowed roots are revealRoots() of the home folder and runtime folder as they are at the first call.
    static std::optional<QUrl> validatedRevealURL(const QString& path);
    // The same judgement against `roots` (absolute paths, compared as plain text).
    static std::optional<QUrl> validatedRevealURL(const QString& path, const QStringList& roots);
    // This system's places the assistant may show: where applications are installed (the system Flatpak
    // installation, /opt, /snap), the machine's own additions (/usr/local), the temporary folders (/tmp, /var/tmp,
    // then the user's runtime folder when it is an absolute path), last the home folder. Pure.
    static QStringList revealRoots(const QString& home, const QString& runtimeFolder);

    // Asks each process to end (SIGTERM) from one background task, in order, and returns at once. Identifiers below
    // 1 are dropped; each other process is re-identified and signalled through a pin on it, so a process that has
    // ended or whose pid now names another program gets nothing. Failures are ignored and nothing waits for the
    // processes to exit. Returns whether a task was started (not when no process is left).
    static bool terminate(std::vector<ProcessIdentity> processes,
                          std::shared_ptr<ProcessSignals> processSignals = std::make_shared<PidFdSignals>(),
                          QThreadPool* pool = nullptr);

private:
    static std::optional<AIAction> parseActionLine(QStringView line);
    static const QStringList& allowedRevealRoots();

    Handler m_onResolvedAction;
};
