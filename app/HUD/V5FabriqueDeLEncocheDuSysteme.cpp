/*
 * Builds the sources this system has and hands out plain pointers to them, which stay owned here.
 */
#include "V5FabriqueDeLEncocheDuSysteme.h"

#include "Desktop/ActiveApplicationWatch.h"
#include "Screens/DesktopScreens.h"

V5FabriqueDeLEncocheDuSysteme::V5FabriqueDeLEncocheDuSysteme() : m_ecrans(std::make_unique<QtDesktopScreens>())
{
    if (X11ActiveApplicationWatch::isAvailable())
        m_premierPlan = std::make_unique<X11ActiveApplicationWatch>(DesktopEntries::ofThisSession());
}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them.
V5FabriqueDeLEncocheDuSysteme::~V5FabriqueDeLEncocheDuSysteme() = default;

DesktopScreens* V5FabriqueDeLEncocheDuSysteme::ecrans() { return m_ecrans.get(); }

ActiveApplicationWatch* V5FabriqueDeLEncocheDuSysteme::premierPlan() { return m_premierPlan.get(); }
