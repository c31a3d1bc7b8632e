#include "UpdaterService.h"

UpdaterService::UpdaterService(UpdaterSettings settings, UpdateUserDriver& userDriver, V5SortiesDeclarees* ledger,
                               QObject* parent)
    : QObject(parent), m_delegate(std::make_unique<UpdaterDelegate>(ledger))
{
    m_controller = std::make_unique<UpdaterController>(true, std::move(settings), m_delegate.get(), userDriver);
    setCanCheck(m_controller->updater().canCheck());
    // New values only; the context object ends the observation with the service, and a change from another
    // thread arrives here on the service's thread.
    m_observation = connect(&m_controller->updater(), &FeedUpdater::canCheckChanged, this,
                            [this](bool canCheck) { setCanCheck(canCheck); });
}

void UpdaterService::setCanCheck(bool value)
{
    if (m_canCheck == value) return;
    m_canCheck = value;
    emit canCheckChanged();
}
