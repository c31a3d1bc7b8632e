// What one frame of the expanded notch costs: the surface installed in a window on the offscreen platform with the
// software renderer, the module shell opened on each of the fifteen modules in turn over one fixture placement,
// then for each module the median over 20 rounds of a new placement (the content rebuilt) and of a whole paint of
// the window. Target: both within a 16 ms frame. The scale is the process's; run it at 1 and at 2:
//
//   build/bin/NotchShellBench
//   QT_SCALE_FACTOR=2 build/bin/NotchShellBench

#include "Defaults/Defaults.h"
#include "Fonts/OrvanelFonts.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Panel/Views/V5HudSurface.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(OrvanelPlugin)

namespace {

double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

V5HudSurfaceView fixture(V5ActionsDeLEncoche& actions, Date maintenant)
{
    V5HudSurfaceView v;
    v.actions = &actions;
    v.presentation.geste = V5HudGeste::ouvert;
    v.presentation.processeur = V5HudMesure{QStringLiteral("23"), QStringLiteral("%"), V5Status::ok};
    v.presentation.memoire = V5HudMesure{QStringLiteral("6,1"), QStringLiteral("Go"), V5Status::ok};
    v.tailleRepos = {200, 32};
    v.tailleDeploye = {760, 420};
    v.hauteurBarre = 32;
    v.vitaux = {{QStringLiteral("Processeur"), QStringLiteral("23"), QStringLiteral("%"), 0.23, V5Status::ok,
                 V5Icon::measureCPU},
                {QStringLiteral("Mémoire"), QStringLiteral("6,1"), QStringLiteral("Go"), 0.6, V5Status::warning,
                 V5Icon::measureMemory}};
    V5Media media;
    media.titre = QStringLiteral("Un morceau assez long pour défiler");
    media.artiste = QStringLiteral("Un artiste");
    media.duree = 240;
    media.vitesse = 1;
    v.media = media;
    v.volume = 0.5;
    v.minuteur = V5Minuteur::demarrer(1500, maintenant);
    for (int i = 0; i < 6; ++i) v.fichiers.append({QStringLiteral("/tmp/fichier-%1.txt").arg(i), maintenant});
    v.agendaCalendrier.acces = V5AccesAgenda::accorde;
    for (int i = 0; i < 5; ++i)
        v.agendaCalendrier.evenements.push_back({QStringLiteral("e%1").arg(i),
                                                 QStringLiteral("Réunion %1").arg(i),
                                                 Date::fromUnix(maintenant.toUnix() + 3600 * (i + 1)),
                                                 Date::fromUnix(maintenant.toUnix() + 3600 * (i + 2)),
                                                 false,
                                                 {},
                                                 {}});
    v.agendaTaches.acces = V5AccesAgenda::accorde;
    for (int i = 0; i < 5; ++i)
        v.agendaTaches.taches.push_back(
            {QStringLiteral("t%1").arg(i), QStringLiteral("Tâche %1").arg(i), {}, false, {}});
    V5ReleveMeteo releve;
    releve.ville = QStringLiteral("Lyon");
    releve.temperature = 18.4;
    releve.codeCiel = 2;
    v.meteoEtat = V5EtatMeteo::avecReleve(releve);
    v.appareilsBluetooth = {V5Appareil(QStringLiteral("Clavier"), true, {{V5EmplacementDeBatterie::principal, 80}})};
    v.tempsDEcran = {{{"org.example.editeur", "Éditeur", 3600, 3}}, 3600, 3};
    v.bienEtre = std::nullopt;
    return v;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication application(argc, argv);
    OrvanelFonts::install();

    QTemporaryDir dossier;
    Defaults reglages(Defaults::kStandardSuite, dossier.path().toStdString());
    reglages.setBool("orvanel.ui.v5.coquille", true);
    V5ActionsDeLEncoche actions;
    const V5HudSurfaceView base = fixture(actions, systemClock().wallNow());

    QQmlEngine moteur;
    moteur.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow fenetre;
    fenetre.setColor(Qt::black);
    fenetre.resize(int(base.tailleDeploye.width() + 22), int(base.tailleDeploye.height()));
    V5HudSurface surface(reglages);
    surface.placer(base);
    if (!surface.installerDans(fenetre, moteur)) {
        std::fprintf(stderr, "the surface did not load\n");
        return 1;
    }
    fenetre.show();
    fenetre.grabWindow();

    const double echelle = fenetre.devicePixelRatio();
    std::printf("scale %.0f, %d x %d points\n", echelle, fenetre.width(), fenetre.height());
    std::printf("%-16s %12s %12s\n", "module", "rebuild ms", "paint ms");
    bool tenu = true;
    for (const V5ModuleDeLEncoche module : V5ModulesDeLEncoche::tous) {
        V5HudSurfaceView valeur = base;
        valeur.moduleCourant = module;
        std::vector<double> reconstructions;
        std::vector<double> peintures;
        for (int tour = 0; tour < 21; ++tour) {
            // Every round a placement that differs from the last, as the controller's are.
            valeur.volume = tour % 2 ? 0.5 : 0.4;
            QElapsedTimer chrono;
            chrono.start();
            surface.placer(valeur);
            const double reconstruction = chrono.nsecsElapsed() / 1e6;
            chrono.restart();
            const QImage image = fenetre.grabWindow();
            const double peinture = chrono.nsecsElapsed() / 1e6;
            if (image.isNull()) {
                std::fprintf(stderr, "nothing was painted\n");
                return 1;
            }
            if (tour == 0) continue;  // the module's first load
            reconstructions.push_back(reconstruction);
            peintures.push_back(peinture);
        }
        const double r = mediane(reconstructions);
        const double p = mediane(peintures);
        tenu = tenu && r <= 16 && p <= 16;
        std::printf("%-16s %12.2f %12.2f\n", qPrintable(V5ModulesDeLEncoche::rawValue(module)), r, p);
    }
    std::printf("target (16 ms each): %s\n", tenu ? "met" : "missed");
    return tenu ? 0 : 1;
}
