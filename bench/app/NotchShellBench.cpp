// What one frame of the expanded notch costs: the surface installed in a window on the offscreen platform with the
// software renderer, the module shell opened on each of the fifteen modules in turn over one fixture placement,
// then for each module the opening (the module's view made and painted), and the median over 20 rounds of a new
// placement whose texts and figures differ from the last (the content rebuilt) and of the paint that follows. Each
// median is printed beside its ratio to the 16 ms of a frame at 60 Hz, the reference both are held to (the opening
// is shown, not held to it); the last line gives the worst ratio. The scale is the process's; run it at 1 and at 2:
//
//   build/bin/NotchShellBench
//   QT_SCALE_FACTOR=2 build/bin/NotchShellBench
//
// With ORVANEL_SHOTS_DIR set, each module's shell is also written there as coquille-<module>.png.

#include "Defaults/Defaults.h"
#include "Fonts/OrvanelFonts.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Panel/Views/Notch/V5HudSurface.h"

#include "BenchTiming.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(OrvanelPlugin)

namespace {

// The time of one frame at 60 Hz, which a placement and its paint must each stay within.
constexpr double kBudgetMs = 16;

// Two variants whose every shown text or figure differs.
V5HudSurfaceView fixture(V5ActionsDeLEncoche& actions, Date maintenant, int variante)
{
    const QString n = QString::number(variante);
    V5HudSurfaceView v;
    v.actions = &actions;
    v.presentation.geste = V5HudGeste::ouvert;
    v.presentation.processeur = V5HudMesure{QStringLiteral("2") + n, QStringLiteral("%"), V5Status::ok};
    v.presentation.memoire = V5HudMesure{QStringLiteral("6,1"), QStringLiteral("Go"), V5Status::ok};
    v.tailleRepos = {200, 32};
    v.tailleDeploye = {820, 420};  // the panel's width on any screen of at least 858 points
    v.hauteurBarre = 32;
    v.vitaux = {{QStringLiteral("Processeur"), QStringLiteral("2") + n, QStringLiteral("%"), 0.2 + variante / 100.0,
                 V5Status::ok, V5Icon::measureCPU},
                {QStringLiteral("Mémoire"), QStringLiteral("6,") + n, QStringLiteral("Go"), 0.6, V5Status::warning,
                 V5Icon::measureMemory}};
    V5Media media;
    media.titre = QStringLiteral("Un morceau assez long pour défiler ") + n;
    media.artiste = QStringLiteral("Un artiste");
    media.duree = 240;
    media.vitesse = 1;
    v.media = media;
    v.volume = 0.4 + variante / 10.0;
    v.minuteur = V5Minuteur::demarrer(1500 + 60 * variante, maintenant);
    for (int i = 0; i < 6; ++i) v.fichiers.append({QStringLiteral("/tmp/fichier-%1-%2.txt").arg(i).arg(n), maintenant});
    v.agendaCalendrier.acces = V5AccesAgenda::accorde;
    for (int i = 0; i < 5; ++i)
        v.agendaCalendrier.evenements.push_back({QStringLiteral("e%1").arg(i),
                                                 QStringLiteral("Réunion %1-%2").arg(i).arg(n),
                                                 Date::fromUnix(maintenant.toUnix() + 3600 * (i + 1)),
                                                 Date::fromUnix(maintenant.toUnix() + 3600 * (i + 2)),
                                                 false,
                                                 {},
                                                 {}});
    v.agendaTaches.acces = V5AccesAgenda::accorde;
    for (int i = 0; i < 5; ++i)
        v.agendaTaches.taches.push_back(
            {QStringLiteral("t%1").arg(i), QStringLiteral("Tâche %1-%2").arg(i).arg(n), {}, false, {}});
    V5ReleveMeteo releve;
    releve.ville = QStringLiteral("Lyon");
    releve.temperature = 18.4 + variante;
    releve.codeCiel = 2;
    v.meteoEtat = V5EtatMeteo::avecReleve(releve);
    v.appareilsBluetooth = {V5Appareil(QStringLiteral("Clavier"), true, {{V5EmplacementDeBatterie::principal, 80}})};
    v.tempsDEcran = {{{"org.example.editeur", "Éditeur", 3600.0 + 60 * variante, 3}}, 3600.0 + 60 * variante, 3};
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
    const Date maintenant = systemClock().wallNow();
    const V5HudSurfaceView variantes[2] = {fixture(actions, maintenant, 0), fixture(actions, maintenant, 1)};
    const V5HudSurfaceView& base = variantes[0];

    QQmlEngine moteur;
    moteur.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow fenetre;
    fenetre.setColor(Qt::black);
    fenetre.resize(int(base.tailleDeploye.width() + 22), int(base.tailleDeploye.height()));
    fenetre.show();
    V5HudSurface surface(reglages);
    surface.placer(base);
    QQuickItem* vue = surface.installerDans(fenetre, moteur);
    if (!vue) {
        std::fprintf(stderr, "the surface did not load\n");
        return 1;
    }
    vue->setSize(fenetre.size());
    fenetre.grabWindow();

    const double echelle = fenetre.devicePixelRatio();
    std::printf("scale %.0f, %d x %d points, load average %s\n", echelle, fenetre.width(), fenetre.height(),
                loadAverage().c_str());
    std::printf("%-16s %12s %12s %8s %12s %8s\n", "module", "opening ms", "rebuild ms", "/ 16 ms", "paint ms",
                "/ 16 ms");
    double pire = 0;
    QByteArray lePire;
    const QString dossierDesPhotos = qEnvironmentVariable("ORVANEL_SHOTS_DIR");
    for (const V5ModuleDeLEncoche module : V5ModulesDeLEncoche::tous) {
        std::vector<double> reconstructions;
        std::vector<double> peintures;
        double ouverture = 0;
        for (int tour = 0; tour < 21; ++tour) {
            V5HudSurfaceView valeur = variantes[tour % 2];
            valeur.moduleCourant = module;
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
            if (tour == 0) {
                ouverture = reconstruction + peinture;
                if (!dossierDesPhotos.isEmpty())
                    image.save(dossierDesPhotos + QStringLiteral("/coquille-") + V5ModulesDeLEncoche::rawValue(module) +
                               QStringLiteral(".png"));
                continue;
            }
            reconstructions.push_back(reconstruction);
            peintures.push_back(peinture);
        }
        const double r = median(reconstructions);
        const double p = median(peintures);
        const QByteArray nom = V5ModulesDeLEncoche::rawValue(module).toUtf8();
        if (std::max(r, p) / kBudgetMs > pire) {
            pire = std::max(r, p) / kBudgetMs;
            lePire = nom;
        }
        std::printf("%-16s %12.2f %12.2f %7.2fx %12.2f %7.2fx\n", nom.constData(), ouverture, r, r / kBudgetMs, p,
                    p / kBudgetMs);
    }
    std::printf("worst ratio to the 16 ms frame: %.2fx (%s; target <= 1x): %s\n", pire, lePire.constData(),
                pire <= 1 ? "met" : "missed");
    return pire <= 1 ? 0 : 1;
}
