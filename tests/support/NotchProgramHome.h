#pragma once
// The program home of the notch controller's tests: every surface the controller places names the program's shared
// profile, which keeps the settings folder of the moment it was made and seeds the account's name there later, from
// the event loop. Made and seeded here before the first case, it writes in the program's home, never in a case's
// home that is already gone.

#include "HUD/Panel/V5ProfilOrvanel.h"
#include "ProgramHome.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

inline const ProgramHome* installNotchProgramHome()
{
    return ProgramHome::install([] {
        V5ProfilOrvanel& profile = V5ProfilOrvanel::partage();
        QSignalSpy ready(&profile, &V5ProfilOrvanel::pret);
        EXPECT_TRUE(ready.wait(30'000)) << "the shared profile was never seeded";
    });
}
