// The window-snapping and devices modules on the offscreen window: the snapping states, a row then a zone tap,
// disabled zones; the device cases, the gauge, the long name, and the Bluetooth settings opened through a fixture
// settings program. Pictures go to ORVANEL_SHOTS_DIR when it is set.

#include "HUD/Panel/Views/Pieces/V5HudLooks.h"
#include "HUD/Panel/Views/Modules/V5ModelesDesModules.h"

#include "V5ModuleScenes.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using E = V5EmplacementDeBatterie;

namespace {

// Both fixtures below derive from this class and keep their own model; it only completes the QML
// source before the base opens it.
class ModuleScene : public V5SceneDeModule {
protected:
    void ouvrir(const QByteArray& source, const QVariantMap& proprietes)
    {
        ouvrirLaScene("import QtQuick\nimport Orvanel\n" + source, u"scene.qml"_s, proprietes);
    }
};

// The scene turns the module's signals into readable strings in appels. The handlers assign a new
// array made by concat, because changing a var array in place emits no change signal. The
// properties etat and appareils of these scenes are required, so they must be passed as initial
// properties or creation fails.
const QByteArray kAccrochage = R"(
Window {
    id: fenetre
    required property V5ModeleDAccrochage etat
    property bool sombre: true
    property var appels: []
    width: 800; height: 200; color: "black"
    V5Env.v5IsDark: fenetre.sombre
    V5ModuleAccrochage {
        objectName: "module"
        x: 16; y: 10; width: 768; height: 180
        etat: fenetre.etat
        onSurAccrocher: (zone) => fenetre.appels = fenetre.appels.concat(["zone " + zone])
        onSurAccrocherApplication: (zone, pid) => fenetre.appels = fenetre.appels.concat(["zone " + zone + " pid " + pid])
        onSurDemander: fenetre.appels = fenetre.appels.concat(["demander"])
    }
}
)";

// The three rows have ranks 0, 1 and 2, and the boolean marks 4101 as the frontmost. The second
// name is long enough to need eliding, and the third carries markup that must come through as
// plain characters.
std::vector<V5ApplicationRangeable> applications()
{
    return {{4101, u"Fichiers"_s, true},
            {4102, u"Éditeur de texte avec un nom beaucoup trop long pour sa colonne"_s, false},
            {4103, u"Terminal <b>gras</b>"_s, false}};
}

class SnappingModule : public ModuleScene {
protected:
    // The model is filled before the scene opens, so the first bindings already see the wanted
    // state. A call opens a new Window, whose appels starts empty: taps recorded earlier in the
    // same test are gone.
    void creer(V5EtatDAccrochage etat, std::vector<V5ApplicationRangeable> liste, bool sombre = true)
    {
        modele.setEtat(std::move(etat), std::move(liste));
        ouvrir(kAccrochage, {{u"etat"_s, QVariant::fromValue(&modele)}, {u"sombre"_s, sombre}});
    }
    QStringList appels() { return fenetre->property("appels").toStringList(); }
    QQuickItem* zone(const char* nom) { return trouverDansLaScene(module, u"zone_"_s + QString::fromLatin1(nom)); }
    // Looks for zoneEclairee inside the named zone and not in the whole module, where the same
    // object name would match another zone first.
    QColor couleurDe(const char* nom)
    {
        return trouverDansLaScene(zone(nom), u"zoneEclairee"_s)->property("fill").value<QColor>();
    }
    // The scene gets a pointer to this member, so a test can call setEtat on it later and change
    // the open view without losing the view's own pick.
    V5ModeleDAccrochage modele;
};

}  // namespace

TEST_F(SnappingModule, EachStateDrawsItsContent)
{
    // liste says whether the three applications are given, amorce whether the permission prompt
    // replaces the columns, and active whether the zones can be tapped. With no window but a list,
    // the zones are active, since a row can still be aimed at.
    struct Case {
        const char* nom;
        V5EtatDAccrochage etat;
        bool liste;
        bool amorce;
        bool active;
        const char* texte;
    } const cases[] = {
        {"not-allowed", V5EtatDAccrochage::nonAutorise(), true, true, false,
         "Pour ranger vos fenêtres, Linux demandera l’accès à l’Accessibilité."},
        {"no-window-empty", V5EtatDAccrochage::aucuneFenetre(), false, false, false, "Ouvrez une fenêtre à ranger."},
        {"no-window-list", V5EtatDAccrochage::aucuneFenetre(), true, false, true, "Fichiers"},
        {"ready-unnamed", V5EtatDAccrochage::pret(std::nullopt), false, false, true, "La fenêtre au premier plan."},
        {"ready-named", V5EtatDAccrochage::pret(u"Fichiers"_s), false, false, true, "Range la fenêtre de Fichiers."},
    };
    // Five cases in two themes give ten scenes, and the theme is part of both the trace and the
    // picture name.
    for (const bool sombre : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.nom) + (sombre ? " dark" : " light"));
            creer(c.etat, c.liste ? applications() : std::vector<V5ApplicationRangeable>{}, sombre);
            EXPECT_EQ(trouverDansLaScene(module, u"amorce"_s)->isVisible(), c.amorce);
            EXPECT_EQ(trouverDansLaScene(module, u"colonnes"_s)->isVisible(), !c.amorce);
            EXPECT_TRUE(textesVisibles(module).contains(QString::fromUtf8(c.texte)));
            // While the prompt is up the columns are hidden, so the zone looks are left out for
            // "not-allowed".
            if (!c.amorce) {
                EXPECT_EQ(zone("gauche")->isEnabled(), c.active);
                // Three outcomes: disabled zones are muted, active zones with a list take the hue
                // of the aimed row, and active zones without a list are the strong ink at 0.86
                // opacity. In "no-window-list" nothing is picked, so the aim is the frontmost row,
                // rank 0.
                const QColor attendue = c.active ? (c.liste ? V5AccrochageVue::couleurDeRang(0) : [] {
                    QColor blanc = V5HudLooks().forte();
                    blanc.setAlphaF(0.86f);
                    return blanc;
                }())
                                                 : V5HudLooks().muette();
                // Compared through rgba() because QColor's own equality also looks at the colour
                // model, and a hue built as HSV would differ from the same colour held as RGB. It
                // also rounds the opacity to 8 bits, 0.86 giving 219.
                EXPECT_EQ(couleurDe("centre").rgba(), attendue.rgba());
                EXPECT_EQ(trouverDansLaScene(zone("plein"), u"motCourt"_s)->property("color").value<QColor>().rgba(),
                          (c.active ? V5HudLooks().moyenne() : V5HudLooks().faible()).rgba());
            }
            photo(std::string("accrochage-") + c.nom + (sombre ? "-dark" : "-light"));
        }
    }
    sansAvertissement();
}

TEST_F(SnappingModule, ARowThenAZoneMovesThatApplicationOnce)
{
    creer(V5EtatDAccrochage::pret(u"Fichiers"_s), applications());
    // No pick: the frontmost row is the chosen one.
    EXPECT_TRUE(qml.evaluate(trouverDansLaScene(module, u"application_4101"_s), u"Accessible.selected"_s).toBool());
    cliquer(trouverDansLaScene(module, u"application_4103"_s));
    EXPECT_TRUE(appels().isEmpty());  // picking moves nothing
    // A pick draws the rows anew: look them up again.
    QQuickItem* terminal = trouverDansLaScene(module, u"application_4103"_s);
    EXPECT_TRUE(qml.evaluate(terminal, u"Accessible.selected"_s).toBool());
    EXPECT_FALSE(qml.evaluate(trouverDansLaScene(module, u"application_4101"_s), u"Accessible.selected"_s).toBool());
    // The chosen row has a light background, so its name turns black.
    EXPECT_EQ(trouverDansLaScene(terminal, u"nom"_s)->property("color").value<QColor>().rgba(),
              QColor(Qt::black).rgba());
    // 4103 is the third row, so a zone nobody has tapped yet already shows the hue of rank 2.
    EXPECT_EQ(couleurDe("hautDroit").rgba(), V5AccrochageVue::couleurDeRang(2).rgba());
    EXPECT_EQ(trouverDansLaScene(terminal, u"nom"_s)->property("text").toString(), u"Terminal <b>gras</b>"_s);
    // Eliding in the middle keeps both the start and the end of a long name readable.
    EXPECT_EQ(
        trouverDansLaScene(trouverDansLaScene(module, u"application_4102"_s), u"nom"_s)->property("elide").toInt(),
        int(Qt::ElideMiddle));
    photo("accrochage-pick");
    cliquer(zone("hautDroit"));
    // The zone crosses QML as its integer value, so the expected text is built from the enum and
    // not from a name.
    EXPECT_EQ(appels(), QStringList({u"zone %1 pid 4103"_s.arg(int(V5ZoneDAccrochage::hautDroit))}));

    // The picked application leaves the list: the aim falls back to the frontmost, and returns with it.
    modele.setEtat(V5EtatDAccrochage::pret(u"Fichiers"_s), {applications()[0], applications()[1]});
    // The same scene stays open here; the events are processed so that the rows follow the new
    // list before the next tap.
    QCoreApplication::processEvents();
    cliquer(zone("gauche"));
    modele.setEtat(V5EtatDAccrochage::pret(u"Fichiers"_s), applications());
    QCoreApplication::processEvents();
    cliquer(zone("droite"));
    // The record covers the whole life of the scene: the first tap went to 4103, the second to the
    // frontmost 4101 while 4103 was absent, the third to 4103 again, because the pick was kept
    // while its row was gone.
    EXPECT_EQ(appels(), QStringList({u"zone %1 pid 4103"_s.arg(int(V5ZoneDAccrochage::hautDroit)),
                                     u"zone %1 pid 4101"_s.arg(int(V5ZoneDAccrochage::gauche)),
                                     u"zone %1 pid 4103"_s.arg(int(V5ZoneDAccrochage::droite))}));
    sansAvertissement();
}

TEST_F(SnappingModule, WithoutRowsAZoneMovesTheFrontmostAndDisabledZonesCallNothing)
{
    // With no row there is no pid to name, so the module emits the signal that carries the zone
    // alone.
    creer(V5EtatDAccrochage::pret(std::nullopt), {});
    cliquer(zone("centre"));
    EXPECT_EQ(appels(), QStringList({u"zone %1"_s.arg(int(V5ZoneDAccrochage::centre))}));
    // With neither a window nor a row there is nothing to move, so the tap on the disabled zone
    // must leave the new scene's record empty.
    creer(V5EtatDAccrochage::aucuneFenetre(), {});
    cliquer(zone("centre"));
    EXPECT_TRUE(appels().isEmpty());
    // A full list does not matter without permission: the prompt is shown, and its button asks
    // once and names no zone.
    creer(V5EtatDAccrochage::nonAutorise(), applications());
    cliquer(trouverDansLaScene(module, u"geste_autoriser"_s));
    EXPECT_EQ(appels(), QStringList({u"demander"_s}));
    sansAvertissement();
}

// ---- Devices ----

namespace {

// This scene records no signal, because the Bluetooth buttons act through the model, which holds
// the settings panes.
const QByteArray kAppareils = R"(
Window {
    id: fenetre
    required property V5ModeleDAppareils appareils
    property bool sombre: true
    width: 720; height: 260; color: "black"
    V5Env.v5IsDark: fenetre.sombre
    V5ModuleAppareils {
        objectName: "module"
        x: 16; y: 10; width: 688; height: 240
        appareils: fenetre.appareils
    }
}
)";

class DevicesModule : public ModuleScene {
protected:
    void creer(std::vector<V5Appareil> liste, bool sombre = true)
    {
        modele.setAppareils(std::move(liste));
        ouvrir(kAppareils, {{u"appareils"_s, QVariant::fromValue(&modele)}, {u"sombre"_s, sombre}});
    }
    // Panes given with setReglages stay in this model across several calls of creer, so they must
    // be set before the scene that should use them.
    V5ModeleDAppareils modele;
};

}  // namespace

TEST_F(DevicesModule, DeviceCases)
{
    // textes lists what must be visible, not everything that is. In "headphones-and-case" the
    // headphones read 75 %, the lower earpiece, and their case at 10 is only a detail; the lowest
    // reading is therefore the 30 % of the device that has just a case.
    struct Case {
        const char* nom;
        std::vector<V5Appareil> liste;
        QStringList textes;
    } const cases[] = {
        {"empty", {}, {u"Rien à recharger."_s}},
        {"mouse-15",
         {V5Appareil(u"Souris MX"_s, true, {{E::principal, 15}})},
         {u"1"_s, u"connectés"_s, u"tous connectés"_s, u"Le plus bas"_s, u"15 %"_s, u"Souris MX"_s}},
        {"headphones-and-case",
         {V5Appareil(u"Casque"_s, true, {{E::gauche, 80}, {E::droite, 75}, {E::boitier, 10}}),
          V5Appareil(u"Pods"_s, true, {{E::boitier, 30}})},
         {u"30 %"_s, u"gauche 80 · droite 75 · boîtier 10"_s, u"75 %"_s}},
        {"no-level-and-disconnected",
         {V5Appareil(u"Clavier"_s, true, {}), V5Appareil(u"Vieille souris"_s, false, {{E::principal, 50}}),
          V5Appareil(u"Trackpad"_s, false, {})},
         {u"Connecté"_s, u"Déconnecté"_s, u"2 déconnectés"_s, u"aucun niveau publié"_s}},
    };
    for (const bool sombre : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.nom) + (sombre ? " dark" : " light"));
            creer(c.liste, sombre);
            const QStringList montres = textesVisibles(module);
            // contains compares whole texts, so the figure "1" is not satisfied by a "15 %"
            // elsewhere in the module.
            for (const QString& t : c.textes) EXPECT_TRUE(montres.contains(t)) << t.toStdString();
            photo(std::string("appareils-") + c.nom + (sombre ? "-dark" : "-light"));
        }
    }
    sansAvertissement();
}

TEST_F(DevicesModule, GaugeSpokenValueAndALongName)
{
    creer({V5Appareil(u"Souris MX"_s, true, {{E::principal, 15}}),
           V5Appareil(u"Clavier sans fil au nom vraiment interminable, rangé dans le tiroir du bureau"_s, true,
                      {{E::principal, 0}})});
    QQuickItem* souris = trouverDansLaScene(module, u"appareil_Souris MX"_s);
    // Stops the test here when the row is missing, because the next lines search inside it.
    ASSERT_TRUE(souris);
    // The full gauge is 40 wide, so 15 % gives 15 × 40 / 100 = 6. The keyboard at 0 % would give 0
    // and gets the minimum of 4, which keeps a visible mark.
    EXPECT_DOUBLE_EQ(trouverDansLaScene(souris, u"remplissage"_s)->width(), 6);
    EXPECT_EQ(qml.evaluate(souris, u"Accessible.description"_s).toString(), u"15 %, niveau critique"_s);
    // The object name holds the full device name, even where the label on screen is shortened.
    QQuickItem* clavier = trouverDansLaScene(
        module, u"appareil_Clavier sans fil au nom vraiment interminable, rangé dans le tiroir du bureau"_s);
    ASSERT_TRUE(clavier);
    EXPECT_DOUBLE_EQ(trouverDansLaScene(clavier, u"remplissage"_s)->width(), 4);
    // The reading keeps its fixed width of 92 beside the long name. Its right edge is then mapped
    // into the row, where it must leave the margin of 12, with half a unit of tolerance.
    QQuickItem* lecture = trouverDansLaScene(clavier, u"lecture"_s);
    EXPECT_DOUBLE_EQ(lecture->width(), 92);
    // The reading stays whole, inside the row.
    EXPECT_LE(lecture->mapToItem(clavier, QPointF(lecture->width(), 0)).x(), clavier->width() - 12 + 0.5);
    photo("appareils-long-name");
    sansAvertissement();
}

TEST_F(DevicesModule, BluetoothSettingsOnlyWhereAPanelIsInstalledStartItOnce)
{
    // This directory plays the root of the file system, so the result does not depend on what the
    // machine has installed. It is removed when the test ends.
    QTemporaryDir racine;
    ASSERT_TRUE(QDir(racine.path()).mkpath(u"usr/bin"_s));
    QList<QStringList> lances;
    // Records the program and its arguments as one list, starts nothing, and reports success. It
    // refers to the local lances, so it may be called only while this test body runs.
    const auto lanceur = [&](const QString& programme, const QStringList& arguments) {
        lances.append(QStringList{programme} + arguments);
        return true;
    };
    // No settings program under the root: no button, in the empty state nor on the summary tile.
    modele.setReglages(SettingsPanes(racine.path(), lanceur, u"GNOME"_s));
    creer({});
    EXPECT_FALSE(textesVisibles(module).contains(u"Paramètres Bluetooth"_s));
    creer({V5Appareil(u"Souris"_s, true, {{E::principal, 60}})});
    EXPECT_FALSE(textesVisibles(module).contains(u"Paramètres Bluetooth"_s));
    EXPECT_TRUE(lances.isEmpty());

    QFile programme(racine.path() + u"/usr/bin/gnome-control-center"_s);
    ASSERT_TRUE(programme.open(QIODevice::WriteOnly));
    // The content is never run, since the launcher only records; the file has to exist and be
    // executable.
    programme.write("#!/bin/sh\n");
    programme.close();
    ASSERT_TRUE(programme.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    // The panes were given to the model before the program existed. A new scene is enough to make
    // the button appear, so its presence is not settled once when the panes are set.
    creer({});
    cliquer(trouverDansLaScene(module, u"geste_bluetooth"_s));
    // Must stop on failure, because the first launch is read next.
    ASSERT_EQ(lances.size(), 1);
    EXPECT_EQ(lances[0], QStringList({racine.path() + u"/usr/bin/gnome-control-center"_s, u"bluetooth"_s}));

    // The summary tile's button opens the same panel.
    creer({V5Appareil(u"Souris"_s, true, {{E::principal, 60}})});
    cliquer(trouverDansLaScene(module, u"reglagesBluetooth"_s));
    // The count includes the launch from the empty state's button, so two means one launch per
    // tap.
    EXPECT_EQ(lances.size(), 2);
    sansAvertissement();
}
