/*
 * Builds the updater and, when asked, starts it from the constructor's body, where m_updater is
 * already set.
 */
#include "UpdaterController.h"

UpdaterController::UpdaterController(bool startingUpdater, UpdaterSettings settings,
                                     FeedUpdaterDelegate* updaterDelegate, UpdateUserDriver& userDriver,
                                     QObject* parent)
    : QObject(parent), m_updater(new FeedUpdater(std::move(settings), updaterDelegate, userDriver, this))
{
    if (startingUpdater) m_updater->start();
}
