#include "ProgramHome.h"

#include <utility>

ProgramHome::ProgramHome(std::function<void()> resolve, std::function<void()> settle)
    : m_resolve(std::move(resolve)), m_settle(std::move(settle))
{}

const ProgramHome* ProgramHome::install(std::function<void()> resolve, std::function<void()> settle)
{
    // GoogleTest owns its environments.
    return static_cast<const ProgramHome*>(
        testing::AddGlobalTestEnvironment(new ProgramHome(std::move(resolve), std::move(settle))));
}

void ProgramHome::SetUp()
{
    m_home.emplace();
    if (m_resolve) m_resolve();
}

void ProgramHome::TearDown()
{
    if (m_settle) m_settle();
    // Here rather than at the process's exit, where GoogleTest destroys its environments after the application.
    m_home.reset();
}
