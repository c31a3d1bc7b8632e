#pragma once
// What the window shows, and what starts once the main content is on screen.
//
// The content is a pure choice over five values, re-made whenever one of them changes. The start sequence runs each
// time the main content comes on screen (once per window in practice); the store's warm-up follows 5 seconds later
// on the steady clock, and a repeated sequence finds it already done.

#include <QObject>

#include <chrono>
#include <functional>

class Clock;

enum class WindowContent {
    installGuard,  // the bundle does not run from an applications folder
    firstView,     // right after the second-generation onboarding, until a first sample
    onboarding,    // second generation
    firstGenerationOnboarding,
    main,  // second generation
    firstGenerationMain,
};

struct WindowContentInputs {
    bool installed = true;
    bool entreeEnCours = false;
    bool onboardingDone = true;
    bool secondGeneration = true;            // "orvanel.ui.v5"
    bool secondGenerationOnboarding = true;  // "orvanel.ui.v5.onboarding" (false also when the above is false)
};

WindowContent chooseWindowContent(const WindowContentInputs& inputs);

class LaunchSequence final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kWarmupDelay{5000};

    struct Steps {
        std::function<void()> attachNotifier;
        std::function<void()> connect;
        std::function<void()> refreshAuthorization;
        std::function<void()> setupMenuBar;  // empty while there is no menu-bar presence
        std::function<void()> warmup;
    };

    LaunchSequence(Steps steps, const Clock& clock, QObject* parent = nullptr);

    // The main window content has come on screen.
    Q_INVOKABLE void mainContentShown();

private:
    Steps m_steps;
    const Clock& m_clock;
};
