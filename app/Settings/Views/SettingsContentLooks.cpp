/*
 * Asks the stored callable for fresh sources at each request and gives them to a new page state.
 */
#include "Settings/Views/SettingsContentLooks.h"

SettingsContentModels::SettingsContentModels(std::function<SettingsContentState::Sources()> sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources))
{}

SettingsContentState* SettingsContentModels::makePage(QObject* owner) const
{
    return new SettingsContentState(m_sources(), owner);
}
