#pragma once
// The standard controller of the updater: it owns the updater, starts it at creation when asked, and carries the
// check-for-updates action the application's command calls.

#include "FeedUpdater.h"

#include <QObject>

class UpdaterController : public QObject {
    Q_OBJECT
public:
    UpdaterController(bool startingUpdater, UpdaterSettings settings, FeedUpdaterDelegate* updaterDelegate,
                      UpdateUserDriver& userDriver, QObject* parent = nullptr);

    FeedUpdater& updater() { return *m_updater; }
    const FeedUpdater& updater() const { return *m_updater; }

    // The command's action; a check already running makes it do nothing.
    Q_INVOKABLE void checkForUpdates() { m_updater->checkForUpdates(); }

private:
    FeedUpdater* m_updater;
};
