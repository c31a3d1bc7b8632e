/*
 * Decides which screen the window shows and times the end of the first view. Setters, defaults
 * changes and the views' calls alter the inputs, then choose() computes the content anew and
 * signals only a difference. The usual path is finishOnboarding(), which raises m_entreeEnCours,
 * then firstViewShown(), which starts the wait, then finishFirstView(), which lowers the flag. A
 * counter of showings ties each wait to the view it was started for.
 */
#include "MainWindow/WindowContentModel.h"

#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Design/V5/State/V5FeatureFlag.h"
#include "Design/V5/V5Tokens.h"

WindowContentModel::WindowContentModel(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup))
{
    m_mesureRecue = m_setup.hasSample && m_setup.hasSample();
    // The slot takes no key, so a change of any setting chooses again; the early return in
    // choose() keeps unrelated ones silent.
    connect(m_setup.defaults, &Defaults::changed, this, &WindowContentModel::choose);
    choose();
}

QString WindowContentModel::contentName() const
{
    switch (m_content) {
    case WindowContent::installGuard: return QStringLiteral("installGuard");
    case WindowContent::firstView: return QStringLiteral("firstView");
    case WindowContent::onboarding: return QStringLiteral("onboarding");
    case WindowContent::firstGenerationOnboarding: return QStringLiteral("firstGenerationOnboarding");
    case WindowContent::main: return QStringLiteral("main");
    case WindowContent::firstGenerationMain: return QStringLiteral("firstGenerationMain");
    }
    return {};
}

void WindowContentModel::choose()
{
    // The generation is the one whose content this process made; the onboarding switch is read as it stands.
    const bool secondGeneration = m_setup.secondGeneration;
    const WindowContent content = chooseWindowContent({
        .installed = m_setup.installed,
        .entreeEnCours = m_entreeEnCours,
        .onboardingDone = m_setup.defaults->boolValue(kOnboardingDoneKey).value_or(false),
        .secondGeneration = secondGeneration,
        .secondGenerationOnboarding = secondGeneration && V5FeatureFlag::onboardingIsEnabled(*m_setup.defaults),
    });
    if (content == m_content) return;
    m_content = content;
    emit contentChanged();
}

void WindowContentModel::setInstalled(bool installed)
{
    // Only the stored input changes here. An onboarding or first view under way keeps its flag
    // while the install guard is considered.
    m_setup.installed = installed;
    choose();
}

void WindowContentModel::sampleChanged()
{
    const bool received = m_setup.hasSample && m_setup.hasSample();
    if (received == m_mesureRecue) return;
    m_mesureRecue = received;
    emit mesureRecueChanged();
    // A lost sample comes through here too, but only an arriving one ends the view.
    if (m_mesureRecue && m_content == WindowContent::firstView) endFirstViewAfter(std::chrono::milliseconds(0));
}

void WindowContentModel::endFirstViewAfter(std::chrono::milliseconds delay)
{
    // Never inside the call that told it: the window may be showing the first view right then, and a content
    // that changes while its own change is being taken in is dropped by the window, which keeps the first view.
    const quint64 showing = m_firstViewShowing;
    const Clock& clock = m_setup.clock ? *m_setup.clock : systemClock();
    clock.callAfter(delay, this, [this, showing] {
        if (showing == m_firstViewShowing) finishFirstView();
    });
}

void WindowContentModel::finishOnboarding()
{
    // The flag is raised before the setting is written, because the write can run choose() through
    // Defaults::changed, and that run must already see the first view as due. The first-generation
    // onboarding sets no flag and so skips the first view; from any other content the call is
    // ignored.
    if (m_content == WindowContent::onboarding)
        m_entreeEnCours = true;
    else if (m_content != WindowContent::firstGenerationOnboarding)
        return;
    m_setup.defaults->setBool(kOnboardingDoneKey, true);
    choose();
}

void WindowContentModel::onboardingShown()
{
    if (m_content == WindowContent::onboarding && m_setup.connect) m_setup.connect();
}

void WindowContentModel::firstViewShown()
{
    if (m_content != WindowContent::firstView) return;
    if (m_setup.connect) m_setup.connect();
    // Raised before the wait is started, so that the wait captures the new number and those of
    // earlier showings lapse.
    ++m_firstViewShowing;
    const bool atOnce = m_mesureRecue || (m_setup.reduceMotion && m_setup.reduceMotion());
    endFirstViewAfter(atOnce ? std::chrono::milliseconds(0) : kFirstViewDuration);
}

void WindowContentModel::finishFirstView()
{
    // Several ends can arrive for one showing, such as a sample and then the full wait. The first
    // lowers the flag and the rest stop here.
    if (!m_entreeEnCours) return;
    m_entreeEnCours = false;
    choose();
}

QColor WindowContentModel::canvas(bool isDark) { return V5Tokens::canvas.resolved(isDark); }

QColor WindowContentModel::ink(bool isDark) { return V5Tokens::ink.resolved(isDark); }
