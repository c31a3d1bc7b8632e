// What the gallery's session section shows: the running-session module eight minutes into a pomodoro and the
// eye-rest module at rest and in its work and break states, all on a clock that never moves.
#include "../V5GalleryContent.h"

#include "Design/OrvanelControls.h"
#include "ManualClock.h"
#include "HUD/Panel/Views/Modules/V5ModelesDesModules.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace V5GalleryContent {
QVariantMap sessionSection()
{
    // Live as long as the program: the gallery is a test tool that shows one window.
    static const Date maintenant(800'000'000);
    static ManualClock clock(maintenant);
    auto* horloge = new OrvanelClockHandle(clock, QCoreApplication::instance());
    const auto avant = [](double secondes) { return Date(maintenant.secondsSinceReference() - secondes); };
    auto* seance = new V5ModeleDeSeance(QCoreApplication::instance());
    seance->setPomodoro(V5Pomodoro{avant(480), {}, std::nullopt});
    auto* repos = new V5ModeleDeSeance(QCoreApplication::instance());
    auto* travail = new V5ModeleDeSeance(QCoreApplication::instance());
    travail->setBienEtre(V5BienEtre{avant(1150), {}, std::nullopt});
    auto* pause = new V5ModeleDeSeance(QCoreApplication::instance());
    pause->setBienEtre(V5BienEtre{avant(1205), {}, std::nullopt});
    return {{"horloge", QVariant::fromValue<QObject*>(horloge)},
            {"seance", QVariant::fromValue<QObject*>(seance)},
            {"repos", QVariant::fromValue<QObject*>(repos)},
            {"travail", QVariant::fromValue<QObject*>(travail)},
            {"pause", QVariant::fromValue<QObject*>(pause)}};
}
}  // namespace V5GalleryContent
