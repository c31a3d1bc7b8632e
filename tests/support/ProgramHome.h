#pragma once
// A throw-away home for the whole test program, for the objects a run resolves once and keeps (the run's disk
// cache, the notch's shared profile): made before the first case, it holds them, not the home of whichever case
// used them first, which is gone when a later case, or a write finishing late, reaches them again. `resolve` runs
// under it before the first case; `settle`, after the last one, lets their last writes land before the home goes.
// Each case still makes its own TempHome for what it reads and writes itself.
//
//   const ProgramHome* const kProgramHome = ProgramHome::install([] { (void)DiskCache::shared(); },
//                                                               [] { DiskCache::waitForPendingSaves(); });

#include "TempHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

class ProgramHome : public testing::Environment {
public:
    ProgramHome(std::function<void()> resolve, std::function<void()> settle);

    // Registers a program home with the test program: one per program, before its cases run.
    static const ProgramHome* install(std::function<void()> resolve, std::function<void()> settle = {});

    void SetUp() override;
    void TearDown() override;

    // The home while the program's cases run, nothing before and after.
    const TempHome* home() const { return m_home ? &*m_home : nullptr; }

private:
    std::function<void()> m_resolve;
    std::function<void()> m_settle;
    std::optional<TempHome> m_home;
};
