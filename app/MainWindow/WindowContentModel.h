#pragma once
// What the window shows, kept as the content choice of its inputs: whether the program runs from an install
// folder, the first-view flag (true only between the end of the second-generation onboarding and the first view's
// end), "orvanel.onboardingDone" and the two interface switches. The two onboarding ends and the first view's end
// change those inputs; a defaults change or a new reading of the location chooses again. Main thread only.
//
// The first view ends when the first sample arrives, at once when one is already there or motion is reduced, and
// otherwise 1.86 s after it came on screen; "at once" is the next turn of the event loop, so the window takes the
// new content in after the change that showed the first view, never inside it.

#include "MainWindow/LaunchSequence.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

class AgentConnection;
class Clock;
class Defaults;

class WindowContentModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString content READ contentName NOTIFY contentChanged)
    Q_PROPERTY(bool mesureRecue READ mesureRecue NOTIFY mesureRecueChanged)
public:
    static constexpr std::chrono::milliseconds kFirstViewDuration{1860};
    static constexpr char kOnboardingDoneKey[] = "orvanel.onboardingDone";

    struct Setup {
        Defaults* defaults = nullptr;
        const Clock* clock = nullptr;
        bool installed = true;
        bool secondGeneration = true;        // the generation of the main content this process made
        std::function<bool()> hasSample;     // the agent client holds a sample
        std::function<bool()> reduceMotion;  // null: motion is not reduced
        std::function<void()> connect;       // the agent client's connect()
    };

    explicit WindowContentModel(Setup setup, QObject* parent = nullptr);

    WindowContent content() const { return m_content; }
    // The case name of the content, for the views.
    QString contentName() const;
    bool mesureRecue() const { return m_mesureRecue; }

    // The location was classified again.
    void setInstalled(bool installed);
    // The agent client published a sample, or lost it.
    void sampleChanged();

    // The onboarding shown has reached its end.
    Q_INVOKABLE void finishOnboarding();
    // The second-generation onboarding or the first view came on screen: the client connects.
    Q_INVOKABLE void onboardingShown();
    Q_INVOKABLE void firstViewShown();
    // The first view's `fini`; may come more than once.
    Q_INVOKABLE void finishFirstView();

    // The plain screens' colours.
    Q_INVOKABLE static QColor canvas(bool isDark);
    Q_INVOKABLE static QColor ink(bool isDark);

signals:
    void contentChanged();
    void mesureRecueChanged();

private:
    void choose();
    // Ends the first view of the current showing `delay` from now on the clock.
    void endFirstViewAfter(std::chrono::milliseconds delay);

    Setup m_setup;
    bool m_entreeEnCours = false;
    bool m_mesureRecue = false;
    WindowContent m_content = WindowContent::main;
    quint64 m_firstViewShowing = 0;  // counts showings, so a wait from an earlier one does nothing
};
