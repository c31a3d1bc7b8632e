// What the notch's rest band costs while it ticks: the surface installed in a window on the offscreen platform
// with the software renderer, the activity band redrawn 50 ms after each second for 60 s (ORVANEL_BENCH_SECONDS
// changes it), then the process's processor time over that span. Runs twice: the processor figure, then the waiting
// loader animating. Targets: at most 1 % of a core, 3 % with the loader.
//
//   build/bin/NotchRestBandBench

#include "Defaults/Defaults.h"
#include "Fonts/OrvanelFonts.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Panel/Views/Notch/V5HudSurface.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

Q_IMPORT_QML_PLUGIN(OrvanelPlugin)

namespace {

double processeur()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double horlogeMurale()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The share of one core the band takes over `secondes` with `valeur` placed.
double mesurer(const char* nom, const V5HudSurfaceView& valeur, Defaults& reglages, int secondes)
{
    QQmlEngine moteur;
    moteur.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow fenetre;
    fenetre.setColor(Qt::black);
    fenetre.resize(int(valeur.tailleRepos.width() + 22), int(valeur.tailleRepos.height()));
    V5HudSurface surface(reglages);
    surface.placer(valeur);
    if (!surface.installerDans(fenetre, moteur)) {
        std::fprintf(stderr, "%s: the surface did not load\n", nom);
        std::exit(1);
    }
    fenetre.show();
    // Settle the first frames, then measure.
    QEventLoop attente;
    QTimer::singleShot(2000, &attente, &QEventLoop::quit);
    attente.exec();
    const double cpu0 = processeur();
    const double t0 = horlogeMurale();
    QEventLoop boucle;
    QTimer::singleShot(secondes * 1000, &boucle, &QEventLoop::quit);
    boucle.exec();
    const double part = (processeur() - cpu0) / (horlogeMurale() - t0) * 100;
    std::printf("%-34s %6.2f %% of a core over %d s\n", nom, part, secondes);
    std::fflush(stdout);
    return part;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication application(argc, argv);
    OrvanelFonts::install();
    const int secondes = std::max(1, qEnvironmentVariableIntValue("ORVANEL_BENCH_SECONDS"));
    const int duree = qEnvironmentVariableIsSet("ORVANEL_BENCH_SECONDS") ? secondes : 60;

    QTemporaryDir dossier;
    Defaults reglages(Defaults::kStandardSuite, dossier.path().toStdString());
    reglages.setBool("orvanel.ui.v5.coquille", true);
    V5ActionsDeLEncoche actions;

    V5HudSurfaceView mesure;
    mesure.actions = &actions;
    mesure.tailleRepos = {200, 32};
    mesure.flancGauche = 89;
    mesure.flancDroit = 89;
    mesure.presentation.processeur = V5HudMesure{QStringLiteral("23"), QStringLiteral("%"), V5Status::ok};
    const double figure = mesurer("activity band, processor figure", mesure, reglages, duree);

    V5HudSurfaceView attente = mesure;
    attente.presentation.processeur.reset();
    reglages.setBool("orvanel.ui.v5.coquille", false);  // the history band's loader animates on both flanks
    const double chargement = mesurer("history band, waiting loader", attente, reglages, duree);

    const bool tenu = figure <= 1.0 && chargement <= 3.0;
    std::printf("targets (1 %%, 3 %%): %s\n", tenu ? "met" : "missed");
    return tenu ? 0 : 1;
}
