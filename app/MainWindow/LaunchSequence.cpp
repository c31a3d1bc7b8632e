/*
 * Picks the window's content from five flags, then runs the start steps in a fixed order once the
 * main content is shown, leaving the warm-up to the clock.
 */
#include "LaunchSequence.h"

#include "Clock.h"
#include "OrvanelLog.h"

WindowContent chooseWindowContent(const WindowContentInputs& inputs)
{
    // The first match wins, so order is priority: a refused install hides everything else, and
    // entreeEnCours shows the first view even when onboardingDone is false.
    if (!inputs.installed) return WindowContent::installGuard;
    if (inputs.entreeEnCours) return WindowContent::firstView;
    if (!inputs.onboardingDone)
        return inputs.secondGenerationOnboarding ? WindowContent::onboarding : WindowContent::firstGenerationOnboarding;
    return inputs.secondGeneration ? WindowContent::main : WindowContent::firstGenerationMain;
}

LaunchSequence::LaunchSequence(Steps steps, const Clock& clock, QObject* parent)
    : QObject(parent), m_steps(std::move(steps)), m_clock(clock)
{}

void LaunchSequence::mainContentShown()
{
    // Off unless debug lines of "com.orvanel.app.launch" are switched on; gives the instant the warm-up counts from.
    static const Logger log = OrvanelLog::app("launch");
    log.debug("contenu principal à l’écran : séquence de démarrage");
    // Any step may be left empty; the test matters because calling an empty std::function throws.
    if (m_steps.attachNotifier) m_steps.attachNotifier();
    if (m_steps.connect) m_steps.connect();
    if (m_steps.refreshAuthorization) m_steps.refreshAuthorization();
    if (m_steps.setupMenuBar) m_steps.setupMenuBar();
    if (m_steps.warmup) m_clock.callAfter(kWarmupDelay, this, m_steps.warmup);
}
